#include "modMain.h"

#include <QLineEdit>

namespace pixmosa {

void SelectAllText(QLineEdit* box) {
    if (!box) return;
    const auto length = static_cast<int>(box->text().size());
    // Selecting from the end back to the start leaves the caret at the start.
    box->setSelection(length, -length);
}

} // namespace pixmosa

#include "VorEditableGridFactory.h"

#include "ctlVorEditableGrid.h"

#include <QString>

namespace {

constexpr char kProgId[] = "VorEditableGrid_v104.ctlVorEditableGrid";

} // namespace

extern "C" QWidget* CreateControl(const char* sProgId, QWidget* parent) {
    // Programmatic identifiers are compared without regard to letter case.
    if (!sProgId ||
        QString::fromUtf8(sProgId).compare(QLatin1String(kProgId), Qt::CaseInsensitive) != 0)
        return nullptr;
    return new vor::ctlVorEditableGrid(parent);
}

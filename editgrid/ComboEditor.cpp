/*
 * A drop-down that cannot be edited, hidden from the start, and that signals each time its list
 * closes.
 */
#include "ComboEditor.h"

namespace vor {

ComboEditor::ComboEditor(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    hide();
}

void ComboEditor::hidePopup() {
    QComboBox::hidePopup();
    emit PopupClosed();
}

} // namespace vor

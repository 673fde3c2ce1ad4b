#pragma once
// Small helpers the property pages share.

class QLineEdit;

namespace pixmosa {

// Puts the caret at the start of the box and selects its whole text, so that
// typing replaces the value.
void SelectAllText(QLineEdit* box);

} // namespace pixmosa

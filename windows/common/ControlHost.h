#pragma once
// Creating the program's two controls by their programmatic identifiers
// ("Pixmosa.ZXScreen", "VorEditableGrid_v104.ctlVorEditableGrid"): the
// library is loaded and asked for the control through its one exported
// factory, so the program depends on the identifier, not on the library's
// insides.

#include <QString>

class QWidget;

namespace varnex {

// The new control, owned by `parent`. Throws AppError 429 "Can't create
// object: ..." when the library cannot be loaded or does not know the
// identifier, with the loader's own reason in the description.
QWidget* CreateHostedControl(const QString& sProgId, QWidget* parent);

} // namespace varnex

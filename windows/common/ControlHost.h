#pragma once
// Creating the program's two controls by their programmatic identifiers
// ("Pixmosa.ZXScreen", "VorEditableGrid_v104.ctlVorEditableGrid"): the
// library is loaded and asked for the control through its one exported
// factory, so the program depends on the identifier, not on the library's
// insides.

#include "AppError.h"

#include <QString>
#include <QWidget>

namespace varnex {

// The new control, owned by `parent`. Throws AppError 429 "Can't create
// object: ..." when the library cannot be loaded or does not know the
// identifier, with the loader's own reason in the description.
QWidget* CreateHostedControl(const QString& sProgId, QWidget* parent);

// The same, as the class T a window drives the control through (from the
// library's public header). A library that hands back another kind of
// control fails as one that does not know the identifier.
template <class T> T* CreateHostedControlAs(const QString& sProgId, QWidget* parent) {
    QWidget* control = CreateHostedControl(sProgId, parent);
    if (auto* typed = qobject_cast<T*>(control)) return typed;
    delete control;
    throw AppError(ErrorNumber::CannotCreateObject,
                   "Can't create object: " + sProgId.toStdString() +
                       " is not the control this program knows");
}

} // namespace varnex

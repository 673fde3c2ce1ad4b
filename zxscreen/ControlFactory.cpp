/*
 * Builds a ZXScreen control for a host that asks by programmatic identifier; any other identifier
 * gets nothing.
 */
#include "ControlFactory.h"

#include "ZXScreen.h"

#include <QString>

extern "C" PIXMOSA_EXPORT QWidget* CreateControl(const char* sProgId, QWidget* parent) {
    // A null identifier returns nullptr before any comparison; the name match ignores case.
    if (sProgId == nullptr || QString::fromLatin1(sProgId).compare(
                                  QStringLiteral("Pixmosa.ZXScreen"), Qt::CaseInsensitive) != 0)
        return nullptr;
    auto* control = new pixmosa::ZXScreen(parent);
    control->InitProperties();
    return control;
}

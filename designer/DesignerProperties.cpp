/*
 * Trims Designer's property editor: one helper lists the properties a class declares itself, read
 * from its meta-object, and the other hides named properties of one placed widget through
 * Designer's property sheet extension.
 */
#include "DesignerProperties.h"

#include <QDesignerFormEditorInterface>
#include <QDesignerPropertySheetExtension>
#include <QExtensionManager>
#include <QMetaObject>
#include <QMetaProperty>
#include <QWidget>

namespace varnex::designer {

void HideProperties(QDesignerFormEditorInterface* core, QWidget* widget, const QStringList& names) {
    // Without a core, a widget, an extension manager or a sheet, nothing is hidden.
    if (!core || !widget || !core->extensionManager()) return;
    auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(core->extensionManager(), widget);
    if (!sheet) return;
    for (const QString& name : names) {
        const int index = sheet->indexOf(name);
        // A name the sheet does not know gives index -1 and is skipped.
        if (index >= 0) sheet->setVisible(index, false);
    }
}

QStringList OwnProperties(const QMetaObject& meta) {
    QStringList names;
    // propertyOffset is where this class's own properties begin, after every inherited one.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        names.append(QString::fromLatin1(meta.property(i).name()));
    return names;
}

} // namespace varnex::designer

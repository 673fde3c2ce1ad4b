#pragma once
// Which of a control's own properties Designer offers in its property editor.

#include <QStringList>

class QDesignerFormEditorInterface;
class QMetaObject;
class QWidget;

namespace varnex::designer {

// Takes the named properties of `widget` out of Designer's property editor;
// a property the editor does not show is never changed there and so never
// written into a form.
void HideProperties(QDesignerFormEditorInterface* core, QWidget* widget, const QStringList& names);

// The properties `meta` itself declares (not those it inherits).
QStringList OwnProperties(const QMetaObject& meta);

} // namespace varnex::designer

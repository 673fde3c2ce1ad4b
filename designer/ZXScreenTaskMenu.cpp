#include "ZXScreenTaskMenu.h"

#include "PropertyPageHost.h"
#include "ZXScreen.h"

#include <QAction>
#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>

#include <memory>

namespace varnex::designer {

ZXScreenTaskMenu::ZXScreenTaskMenu(QWidget* control, QObject* parent)
    : QObject(parent), m_control(control), m_editAction(new QAction(ActionText(), this)) {
    m_editAction->setObjectName(QStringLiteral("actScreenProperties"));
    connect(m_editAction, &QAction::triggered, this, &ZXScreenTaskMenu::EditProperties);
}

QString ZXScreenTaskMenu::ActionText() {
    return QStringLiteral("Screen Properties...");
}

QAction* ZXScreenTaskMenu::preferredEditAction() const {
    return m_editAction;
}

QList<QAction*> ZXScreenTaskMenu::taskActions() const {
    return {m_editAction};
}

void ZXScreenTaskMenu::EditProperties() {
    if (!m_control) return;
    QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(m_control);
    std::unique_ptr<pixmosa::PropertyPageHost> dialog(pixmosa::NewScreenPropertyDialog(
        {m_control.data()}, form ? static_cast<QWidget*>(form) : m_control.data()));
    if (form) {
        // Through the form's cursor the change lands on Designer's undo
        // stack, shows in its property editor and is saved with the form.
        dialog->SetPropertyWriter(
            [form](QObject* control, const char* name, const QVariant& value) {
                // A value written through the cursor counts as set in the
                // form even when the control already had it; only real
                // changes are worth keeping there.
                auto* widget = qobject_cast<QWidget*>(control);
                if (widget && widget->property(name) != value)
                    form->cursor()->setWidgetProperty(widget, QString::fromLatin1(name), value);
            });
    }
    dialog->exec();
}

ZXScreenTaskMenuFactory::ZXScreenTaskMenuFactory(QExtensionManager* parent)
    : QExtensionFactory(parent) {}

QObject* ZXScreenTaskMenuFactory::createExtension(QObject* object, const QString& iid,
                                                  QObject* parent) const {
    if (iid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension))) return nullptr;
    if (auto* control = qobject_cast<pixmosa::ZXScreen*>(object))
        return new ZXScreenTaskMenu(control, parent);
    return nullptr;
}

} // namespace varnex::designer

#pragma once
// "Screen Properties..." in Designer's context menu of a placed screen
// control (and its double-click action): opens the property dialog with the
// control's two pages on that control.

#include <QDesignerTaskMenuExtension>
#include <QExtensionFactory>
#include <QPointer>

class QAction;
class QWidget;

namespace varnex::designer {

class ZXScreenTaskMenu : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    ZXScreenTaskMenu(QWidget* control, QObject* parent);

    QAction* preferredEditAction() const override;
    QList<QAction*> taskActions() const override;

    static QString ActionText();

private:
    void EditProperties();

    QPointer<QWidget> m_control;
    QAction* m_editAction;
};

// Hands Designer a task menu for every screen control it asks about.
class ZXScreenTaskMenuFactory : public QExtensionFactory {
    Q_OBJECT

public:
    explicit ZXScreenTaskMenuFactory(QExtensionManager* parent = nullptr);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};

} // namespace varnex::designer

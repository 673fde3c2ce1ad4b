/*
 * Adds a viewer's closing commands to its File menu: one that brings the disk window back through
 * a hook shared by the whole program, offered only while the hook is set and says that window is
 * hidden, and Close on Ctrl+W. The hook is a function-local static, so every viewer reads the same
 * registration.
 */
#include "ViewerFileMenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace varnex {

DiskWindowHook& RegisteredDiskWindow() {
    static DiskWindowHook hook;
    return hook;
}

void AddViewerFileCommands(QMainWindow* window, QMenu* mnuFile, const ByteString& diskImage) {
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSepClose"));
    QAction* show = mnuFile->addAction(QStringLiteral("Show &Disk Window"));
    show->setObjectName(QStringLiteral("mnuFileShowDiskWindow"));
    const auto offered = [] {
        const DiskWindowHook& hook = RegisteredDiskWindow();
        return hook.isShown && hook.showWithDisk && !hook.isShown();
    };
    show->setVisible(offered());
    QObject::connect(mnuFile, &QMenu::aboutToShow, show,
                     [show, offered] { show->setVisible(offered()); });
    // Only the address of diskImage is captured, so that ByteString must outlive the window's
    // action.
    const ByteString* image = &diskImage;
    QObject::connect(show, &QAction::triggered, window, [image, offered] {
        // The main window may have come back since the menu was shown.
        if (offered()) RegisteredDiskWindow().showWithDisk(*image);
    });

    QAction* close = mnuFile->addAction(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("mnuFileClose"));
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
}

} // namespace varnex

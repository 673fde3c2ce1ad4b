/*
 * Builds the lock-wait callbacks around one progress box that both of them share. OnWaiting
 * creates and shows the box on its first call. On every call it then pumps events and reports
 * whether the wait may go on. OnWaitOver destroys the box.
 */
#include "QtLockWait.h"

#include "FileErrors.h"
#include "QtText.h"

#include <QApplication>
#include <QProgressDialog>

#include <memory>

namespace varnex {

LockWaitRules QtLockWaitRules() {
    // One box for the whole of one wait, shared by the two callbacks.
    auto box = std::make_shared<std::unique_ptr<QProgressDialog>>();
    LockWaitRules rules;
    rules.OnWaiting = [box](const std::string& sPath) {
        if (!*box) {
            *box = std::make_unique<QProgressDialog>(ToQString(WaitingForLockText(sPath)),
                                                     QStringLiteral("Cancel"), 0, 0,
                                                     QApplication::activeWindow());
            (*box)->setWindowTitle(QApplication::applicationName());
            (*box)->setWindowModality(Qt::ApplicationModal);
            (*box)->setMinimumDuration(0);
            (*box)->show();
        }
        QApplication::processEvents();
        // Returns false once Cancel has been pressed, which ends the wait.
        return !(*box)->wasCanceled();
    };
    rules.OnWaitOver = [box] { box->reset(); };
    return rules;
}

} // namespace varnex

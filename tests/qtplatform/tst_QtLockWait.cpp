// The busy message of a save waiting for another program's lock: shown
// once the wait has lasted, its Cancel ending the wait with the file kept,
// and gone once the lock is had.

#include "AppError.h"
#include "LocalFileStore.h"
#include "QtLockWait.h"
#include "TempFolder.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>
#include <QtTest/QtTest>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

using namespace varnex;

namespace {

QProgressDialog* ShownBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible()) return box;
    return nullptr;
}

} // namespace

class TestQtLockWait : public QObject {
    Q_OBJECT

private slots:
    void cancelStopsTheWaitAndTheFileIsKept_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("let go") << false;
    }

    void cancelStopsTheWaitAndTheFileIsKept() {
#ifdef _WIN32
        QSKIP("the lock held here is a POSIX one");
#else
        QFETCH(bool, cancel);
        test::TempFolder dir;
        const std::string path = dir.Write("held.opd", "old");
        const int other = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        QCOMPARE(::flock(other, LOCK_EX), 0);
        LockWaitRules rules = QtLockWaitRules();
        rules.NoticeAfter = std::chrono::milliseconds(50);
        LocalFileStore store;
        store.SetLockWaitRules(rules);

        QString shown;
        // Runs while the box lets events through, that is while the wait
        // is said: then Cancel is pressed, or the other program lets go.
        QTimer::singleShot(100, [&] {
            if (QProgressDialog* box = ShownBox()) shown = box->labelText();
            if (cancel)
                ShownBox()->cancel();
            else
                ::close(other);
        });
        try {
            store.Replace(path, "new");
            QVERIFY(!cancel);
        } catch (const AppError& e) {
            QVERIFY(cancel);
            QCOMPARE(QString::fromStdString(e.Description()),
                     QString::fromStdString("Stopped waiting for another program to finish with " +
                                            path));
        }
        if (cancel) ::close(other);
        QCOMPARE(shown, QString::fromStdString("waiting for another program to finish with " +
                                               path + "..."));
        QCOMPARE(test::ReadFile(path), cancel ? std::string("old") : std::string("new"));
        QVERIFY(ShownBox() == nullptr);
#endif
    }
};

QTEST_MAIN(TestQtLockWait)
#include "tst_QtLockWait.moc"

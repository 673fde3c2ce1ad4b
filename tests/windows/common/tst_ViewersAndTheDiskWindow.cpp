// Started as the program starts: each viewer offers File > Show Disk Window
// once the main window has been closed, and that brings the catalogue back
// with the disk the viewer was opened from, even after another disk had
// replaced it. Ctrl+W closes a viewer, Esc does not.

#include "CoreFakes.h"
#include "OpusImageWriter.h"
#include "ProgramOpeners.h"
#include "WindowTestContext.h"
#include "frmDisk.h"
#include "modMain.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTreeView>

using namespace varnex;
using namespace varnex::test;

class tst_ViewersAndTheDiskWindow : public QObject {
    Q_OBJECT
private slots:
    void showDiskWindowBringsBackTheViewersDisk_data() {
        QTest::addColumn<int>("lRow");
        QTest::newRow("BASIC window") << 0;
        QTest::newRow("bytes window") << 3;
        QTest::newRow("screen window") << 4;
    }
    void showDiskWindowBringsBackTheViewersDisk() {
        QFETCH(int, lRow);
        TempFolder folder;
        FakeEnvironment env;
        env.sExeFolder = folder.Path();
        FakeClock clock;
        ScriptedPrompt prompt;
        LocalFileStore files;
        const std::string sDemo = VARNEX_SOURCE_DIR "/samples/demo.opd";
        ViewerOpeners openers = ProgramOpeners({});
        openers.probeDriver = [](AppContext&, std::uint32_t&) { return true; };
        Program program;
        QVERIFY(program.Main({env, files, clock, prompt, nullptr}, openers,
                             ParseStartOptions({"varnex", sDemo})));
        frmDisk* main = program.MainWindow();
        const QString sDemoCaption = main->windowTitle();

        main->FileList()->setCurrentIndex(main->FileList()->model()->index(lRow, 0));
        QTest::keyClick(main->FileList(), Qt::Key_Return);
        QMainWindow* viewer = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && qobject_cast<QMainWindow*>(w))
                viewer = qobject_cast<QMainWindow*>(w);
        QVERIFY(viewer);
        auto* show = viewer->findChild<QAction*>("mnuFileShowDiskWindow");
        auto* file = viewer->findChild<QMenu*>("mnuFile");
        QVERIFY(show && file);
        emit file->aboutToShow();
        QVERIFY(!show->isVisible()); // the main window is there

        // Another disk in the main window, then the main window closed.
        OpusImageWriter other("Other");
        other.AddFile(3, 32768, 0, "x", "xyz");
        const std::string sOther = (std::filesystem::path(folder.Path()) / "o.opd").string();
        WriteFile(sOther, other.Build());
        QVERIFY(main->OpenImageFile(sOther));
        main->findChild<QAction*>("mnuFileExit")->trigger();
        QVERIFY(!main->isVisible());
        QVERIFY(viewer->isVisible());

        emit file->aboutToShow();
        QVERIFY(show->isVisible());
        show->trigger();
        QVERIFY(main->isVisible());
        QCOMPARE(main->windowTitle(), sDemoCaption);
        QCOMPARE(program.Context()->DiskImage, ReadFile(sDemo));
        QCOMPARE(main->FileList()->model()->rowCount(), 6);
        emit file->aboutToShow();
        QVERIFY(!show->isVisible());

        // Esc leaves the viewer open; Ctrl+W closes it.
        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        QPointer<QMainWindow> guard(viewer);
        QTest::keyClick(viewer, Qt::Key_Escape);
        QVERIFY(viewer->isVisible());
        QTest::keyClick(viewer, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(guard.isNull() || !guard->isVisible());
    }
};

QTEST_MAIN(tst_ViewersAndTheDiskWindow)
#include "tst_ViewersAndTheDiskWindow.moc"

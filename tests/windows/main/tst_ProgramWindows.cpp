// The main window with the real viewers linked in, as the program runs
// them: each file of the demo disk opens in the window its type calls for,
// a viewer keeps its file when another disk is opened and outlives the main
// window, and a screen the screen window refuses leaves no window behind.

#include "AppInfo.h"
#include "OpusImageWriter.h"
#include "ProgramOpeners.h"
#include "WindowTestContext.h"
#include "frmDisk.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTreeView>

#include <map>

using namespace varnex;
using namespace varnex::test;

namespace {

// Maps each visible top-level widget to its class name; this is the snapshot later compared
// against.
std::map<QWidget*, QString> VisibleWindows() {
    std::map<QWidget*, QString> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) out[w] = w->metaObject()->className();
    return out;
}

// The windows that appeared since `before`, by class name.
QStringList NewWindows(const std::map<QWidget*, QString>& before) {
    QStringList out;
    for (const auto& [w, sClass] : VisibleWindows())
        if (!before.count(w)) out << sClass;
    // Sorted, so the result can be compared with an expected list regardless of the order in which
    // windows appear.
    out.sort();
    return out;
}

void CloseAllBut(QWidget* keep) {
    // Closes each visible top-level window except keep; passing nullptr closes them all.
    // Processing events afterwards lets the closes take effect before the next test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != keep && w->isVisible()) w->close();
    QApplication::processEvents();
}

} // namespace

// Qt Test runs each private slot as a test, and eachFileOpensInItsViewer_data supplies the rows
// for the slot of the same name.
class tst_ProgramWindows : public QObject {
    Q_OBJECT
private slots:
    void eachFileOpensInItsViewer_data();
    void eachFileOpensInItsViewer();
    void viewerKeepsItsFileAndOutlivesTheMainWindow();
    void refusedScreenLeavesNoWindow();
    void titleAndVersionFromTheProgramsResource();
};

// Each row is a file of the demo disk by list position, with the viewer class expected to open for
// it. An unknown type opens as bytes in the code viewer.
void tst_ProgramWindows::eachFileOpensInItsViewer_data() {
    QTest::addColumn<int>("lRow");
    QTest::addColumn<QStringList>("windows");
    QTest::newRow("BASIC") << 0 << QStringList{"varnex::frmBasic"};
    QTest::newRow("number array") << 1 << QStringList{"varnex::frmCode"};
    QTest::newRow("character array") << 2 << QStringList{"varnex::frmCode"};
    QTest::newRow("CODE") << 3 << QStringList{"varnex::frmCode"};
    QTest::newRow("SCREEN$") << 4 << QStringList{"varnex::frmScreen"};
    QTest::newRow("unknown type, as bytes") << 5 << QStringList{"varnex::frmCode"};
}

void tst_ProgramWindows::eachFileOpensInItsViewer() {
    QFETCH(int, lRow);
    QFETCH(QStringList, windows);
    WindowTestContext t;
    // ProgramOpeners links in the real viewers, so the windows that open are the program's own.
    frmDisk main(t.ctx, ProgramOpeners({}), ImageFileDialogs{});
    main.StartUp(false);
    QVERIFY(main.OpenImageFile(VARNEX_SOURCE_DIR "/samples/demo.opd"));
    const auto before = VisibleWindows();
    main.FileList()->setCurrentIndex(main.FileList()->model()->index(lRow, 0));
    // Pressing Return on the selected row opens it, with no message shown.
    QTest::keyClick(main.FileList(), Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(NewWindows(before), windows);
    QVERIFY(t.prompt.shown.empty());
    CloseAllBut(nullptr);
}

void tst_ProgramWindows::viewerKeepsItsFileAndOutlivesTheMainWindow() {
    WindowTestContext t;
    auto main = std::make_unique<frmDisk>(t.ctx, ProgramOpeners({}), ImageFileDialogs{});
    main->StartUp(false);
    QVERIFY(main->OpenImageFile(VARNEX_SOURCE_DIR "/samples/demo.opd"));
    const auto before = VisibleWindows();
    main->FileList()->setCurrentIndex(main->FileList()->model()->index(0, 0));
    QTest::keyClick(main->FileList(), Qt::Key_Return);
    QApplication::processEvents();
    QWidget* viewer = nullptr;
    for (const auto& [w, sClass] : VisibleWindows())
        if (!before.count(w)) viewer = w;
    QVERIFY(viewer);
    const QString sCaption = viewer->windowTitle();
    QVERIFY(sCaption.contains("demo"));
    const QImage shown = viewer->grab().toImage();

    // Another disk with a different program at the same index.
    OpusImageWriter other("Other");
    // A different program at the same index 1 the viewer was opened from.
    other.AddFile(0, 0, 3, "another", ByteString("\x00\x0A\x03\x00\xEA\x41\x0D", 7));
    const std::string sOther = t.PathInFolder("other.opd");
    WriteFile(sOther, other.Build());
    QVERIFY(main->OpenImageFile(sOther));
    // The new name is padded to ten characters.
    QCOMPARE(t.ctx.DiskFiles[1].Entry.Name, std::string("another   "));
    QApplication::processEvents();
    QCOMPARE(viewer->windowTitle(), sCaption);
    // Comparing a fresh grab pixel for pixel shows the viewer still draws its first file, not the
    // one now at that index.
    QVERIFY(viewer->grab().toImage() == shown);

    // Destroying the main window must not take the viewer with it.
    main.reset(); // the main window goes; the viewer stays
    QApplication::processEvents();
    QVERIFY(viewer->isVisible());
    CloseAllBut(nullptr);
}

void tst_ProgramWindows::refusedScreenLeavesNoWindow() {
    WindowTestContext t;
    OpusImageWriter w("Short");
    // 6911 bytes is one short of the 6912 that ViewerForFile needs for a screen.
    w.AddFile(3, 16384, 0, "short", ByteString(6911, '\0'));
    const std::string sPath = t.PathInFolder("short.opd");
    WriteFile(sPath, w.Build());
    frmDisk main(t.ctx, ProgramOpeners({}), ImageFileDialogs{});
    main.StartUp(false);
    QVERIFY(main.OpenImageFile(sPath));
    const auto before = VisibleWindows();
    main.FileList()->setCurrentIndex(main.FileList()->model()->index(0, 0));
    // The action is enabled by hand so the trigger reaches the screen window whatever state the
    // menu is in.
    main.findChild<QAction*>("mnuOpusFileViewAsSCREEN")->setEnabled(true);
    main.findChild<QAction*>("mnuOpusFileViewAsSCREEN")->trigger();
    QApplication::processEvents();
    // The refusal leaves no new window behind, only one message naming the file.
    QCOMPARE(NewWindows(before), QStringList{});
    QCOMPARE(t.prompt.shown.size(), std::size_t(1));
    QVERIFY(
        QString::fromStdString(t.prompt.shown[0].sText).contains("] is not a SCREEN$: it holds "));
}

void tst_ProgramWindows::titleAndVersionFromTheProgramsResource() {
#ifdef VARNEX_PROGRAM_FILE
    // The built program carries the title and version of the build; this
    // test program carries no resource and falls back to the same values.
    const std::optional<AppInfo> info = VersionResourceOf(VARNEX_PROGRAM_FILE);
    // The built program carries a version resource; this test program and a missing file give
    // nullopt. ThisProgram then falls back to the same version text as the build.
    QVERIFY(info);
    const AppInfo build = BuildAppInfo();
    QCOMPARE(QString::fromStdString(info->sTitle), QStringLiteral("Varnex"));
    QCOMPARE(AppVersionText(*info), AppVersionText(build));
    QVERIFY(!VersionResourceOf(QCoreApplication::applicationFilePath().toStdString()));
    QCOMPARE(AppVersionText(ThisProgram()), AppVersionText(build));
    QVERIFY(!VersionResourceOf(VARNEX_PROGRAM_FILE ".missing"));
#else
    // Where no program file is defined, the test is skipped rather than passed.
    QSKIP("only a Windows executable carries a version resource");
#endif
}

QTEST_MAIN(tst_ProgramWindows)
#include "tst_ProgramWindows.moc"

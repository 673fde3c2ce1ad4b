// What Save may write over, in the main window offscreen: a disk from a
// flux capture is saved as a new image beside it and the capture is never
// replaced without the user's word; a file changed by another program since
// it was opened is asked about before it is overwritten, and offered for
// reloading; a file that does not look like an Opus disk replaces the disk
// shown only when the user says so.

#include "DiskWindowHarness.h"
#include "FluxContainerWriters.h"
#include "MfmTrackEncoder.h"
#include "OpusDiskEditor.h"

#include <QStatusBar>

#include <random>

using namespace varnex;
using namespace varnex::test;

namespace {

constexpr DiskGeometry kSmall{6, 1, 18, 256};

ByteString SmallDisk() {
    OpusImageWriter writer("captured", kSmall);
    writer.AddFile(3, 32768, 0, "code", ByteString(2000, 'c'));
    return writer.Build();
}

// The disk as another program changes it: a file added behind the
// window's back.
ByteString WithAnotherFile(const ByteString& image, const char* sName = "other") {
    OpusDiskEditor editor(image);
    editor.AddFile({3, 40000, 0, sName, ByteString(300, 'o')});
    return editor.Image();
}

} // namespace

class tst_frmDiskSaving : public QObject {
    Q_OBJECT
private slots:
    void saveNeverWritesOverTheCaptureItCameFrom();
    void saveAsOverACaptureOrAForeignFileAsksFirst();
    void aFileChangedSinceItWasOpenedIsAskedAbout_data();
    void aFileChangedSinceItWasOpenedIsAskedAbout();
    void aChangedFileIsOfferedForReloading();
    void aFileThatIsNoOpusDiskOpensOnlyWhenTheUserSaysSo();
};

void tst_frmDiskSaving::saveNeverWritesOverTheCaptureItCameFrom() {
    Harness h;
    const ByteString capture = WriteScp(ImageToFlux(SmallDisk(), kSmall, 1, FluxShape{}), 1);
    const std::string sCapture = h.t.PathInFolder("disk.scp");
    WriteFile(sCapture, capture);
    h.WriteImage("disk.opd", MixedDisk()); // the obvious name is taken
    QVERIFY(h.OpenThroughDialog(sCapture));

    // Save acts as Save As, proposing a new image beside the capture.
    h.dialogStarts.clear();
    h.sNextSavePath = "";
    h.Action("mnuFileSave")->trigger();
    QCOMPARE(h.dialogStarts, std::vector<std::string>{h.t.PathInFolder("disk-2.opd")});
    QVERIFY(h.t.prompt.shown.empty()); // a cancelled dialog is answer enough
    QVERIFY(ReadFile(sCapture) == capture);

    h.sNextSavePath = h.t.PathInFolder("disk-2.opd");
    h.Action("mnuFileSave")->trigger();
    QVERIFY(ReadFile(sCapture) == capture);
    QVERIFY(ReadFile(h.sNextSavePath) == h.t.ctx.DiskImage);
    QCOMPARE(h.w->statusBar()->currentMessage(),
             QString::fromStdString("Disk image saved as [" + h.sNextSavePath + "]."));
    QVERIFY(h.t.prompt.shown.empty());
    // From now on the disk is that image, and Save writes it in place.
    QCOMPARE(h.w->Logic().SavePath(), h.sNextSavePath);
}

void tst_frmDiskSaving::saveAsOverACaptureOrAForeignFileAsksFirst() {
    Harness h;
    const ByteString capture = WriteScp(ImageToFlux(SmallDisk(), kSmall, 1, FluxShape{}), 1);
    const std::string sCapture = h.t.PathInFolder("disk.scp");
    WriteFile(sCapture, capture);
    const std::string sText = h.WriteImage("notes.opd", ByteString("my notes\n"));
    QVERIFY(h.OpenThroughDialog(sCapture));

    // The default answer keeps the file.
    for (const std::string& sTarget : {sCapture, sText}) {
        h.sNextSavePath = sTarget;
        h.Action("mnuFileSaveCurrentOpusImageAs")->trigger();
        QCOMPARE(h.choices.back().buttons[h.choices.back().lDefault], std::string("Cancel"));
    }
    QCOMPARE(h.choices.size(), std::size_t(2));
    QVERIFY(QString::fromStdString(h.choices[0].sText).contains("is an SCP flux capture"));
    QVERIFY(QString::fromStdString(h.choices[1].sText).contains("not an Opus disk image"));
    QVERIFY(ReadFile(sCapture) == capture);
    QVERIFY(ReadFile(sText) == ByteString("my notes\n"));

    // Replace is the user's to choose.
    h.choiceAnswers = {0};
    h.sNextSavePath = sText;
    h.Action("mnuFileSaveCurrentOpusImageAs")->trigger();
    QVERIFY(ReadFile(sText) == h.t.ctx.DiskImage);
}

void tst_frmDiskSaving::aFileChangedSinceItWasOpenedIsAskedAbout_data() {
    QTest::addColumn<int>("answer");   // -1: the default
    QTest::addColumn<QString>("kept"); // what the file holds afterwards
    QTest::newRow("default: Save As") << -1 << "theirs, and ours beside it";
    QTest::newRow("Overwrite") << 0 << "ours";
    QTest::newRow("Cancel") << 2 << "theirs";
}

void tst_frmDiskSaving::aFileChangedSinceItWasOpenedIsAskedAbout() {
    QFETCH(int, answer);
    QFETCH(QString, kept);
    Harness h;
    const std::string sPath = h.WriteImage("mixed.opd", MixedDisk());
    QVERIFY(h.OpenThroughDialog(sPath));
    h.textAnswers = {std::string("Ours")};
    h.Action("mnuDiskLabel")->trigger();
    const ByteString theirs = WithAnotherFile(MixedDisk());
    WriteFile(sPath, theirs);

    if (answer >= 0) h.choiceAnswers = {static_cast<std::size_t>(answer)};
    h.dialogStarts.clear();
    h.sNextSavePath = h.t.PathInFolder("ours.opd");
    h.Action("mnuFileSave")->trigger();
    QCOMPARE(h.choices.size(), std::size_t(1));
    QCOMPARE(h.choices[0].buttons,
             (std::vector<std::string>{"&Overwrite", "Save &As...", "Cancel"}));
    QCOMPARE(h.choices[0].lDefault, std::size_t(1));
    QVERIFY(QString::fromStdString(h.choices[0].sText).contains("has changed since it was opened"));
    if (kept == "ours") {
        QVERIFY(ReadFile(sPath) == h.t.ctx.DiskImage);
    } else {
        QVERIFY(ReadFile(sPath) == theirs);
    }
    if (kept == "theirs, and ours beside it") {
        // The dialog proposes a new name, not the changed file.
        QCOMPARE(h.dialogStarts, std::vector<std::string>{h.t.PathInFolder("mixed-2.opd")});
        QVERIFY(ReadFile(h.sNextSavePath) == h.t.ctx.DiskImage);
    }
    QCOMPARE(h.w->windowTitle().endsWith('*'), kept == "theirs");
}

void tst_frmDiskSaving::aChangedFileIsOfferedForReloading() {
    Harness h;
    const std::string sPath = h.WriteImage("mixed.opd", MixedDisk());
    QVERIFY(h.OpenThroughDialog(sPath));
    DiskWindowLogic& logic = const_cast<DiskWindowLogic&>(h.w->Logic());
    QVERIFY(!logic.ImageFileChangedOutside());
    WriteFile(sPath, WithAnotherFile(MixedDisk()));
    QVERIFY(logic.ImageFileChangedOutside());

    // Keeping the disk shown is remembered for this change.
    h.choiceAnswers = {1};
    QVERIFY(!logic.AskReloadChangedFile());
    QVERIFY(!logic.ImageFileChangedOutside());

    // Coming back to the window after another change offers the reload.
    WriteFile(sPath, WithAnotherFile(WithAnotherFile(MixedDisk()), "third"));
    h.choiceAnswers = {0};
    h.w->show();
    QApplication::setActiveWindow(h.w.get());
    QVERIFY(QTest::qWaitForWindowActive(h.w.get()));
    QTRY_COMPARE(h.choices.size(), std::size_t(2));
    QVERIFY(QString::fromStdString(h.choices[1].sText).contains("Reload it?"));
    QTRY_VERIFY(h.t.ctx.DiskImage == ReadFile(sPath));
}

void tst_frmDiskSaving::aFileThatIsNoOpusDiskOpensOnlyWhenTheUserSaysSo() {
    Harness h;
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    const ByteString shown = h.t.ctx.DiskImage;
    ByteString noise(184320, '\0');
    std::mt19937 random(35);
    for (char& ch : noise)
        ch = static_cast<char>(random() & 0xFF);
    const std::string sNoise = h.WriteImage("noise.opd", noise);

    // No is the default, and the disk shown before stays.
    QVERIFY(!h.OpenThroughDialog(sNoise));
    QCOMPARE(h.choices.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(h.choices[0].sText)
                .endsWith("does not look like an Opus disk (no boot sector or disk entry): open "
                          "it anyway?"));
    QCOMPARE(h.choices[0].buttons[h.choices[0].lDefault], std::string("&No"));
    QVERIFY(h.t.ctx.DiskImage == shown);
    QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0 - [Mixed     ]"));

    // Yes opens it, and Save will not write over it unasked.
    h.choiceAnswers = {0};
    QVERIFY(h.OpenThroughDialog(sNoise));
    QVERIFY(h.t.ctx.DiskImage == noise);
    QCOMPARE(h.w->Logic().SavePath(), std::string());
}

QTEST_MAIN(tst_frmDiskSaving)
#include "tst_frmDiskSaving.moc"

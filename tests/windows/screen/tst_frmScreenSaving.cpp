// The screen window's copy and every kind of save: the formats by their
// extension, the animated GIF, the pictures the command line writes for the
// same screen, and saves that are cancelled, fail or would replace a file.

#include "ScreenWindowFixture.h"
#include "ZXScreenTestSupport.h"

#include "CliRunner.h"
#include "ControlPalette.h"
#include "DialogFolder.h"
#include "FileWriters.h"
#include "PalettePresets.h"
#include "PathSeparator.h"
#include "SaveExtension.h"
#include "ScreenWindowLogic.h"
#include "frmScreen.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImageReader>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace varnex;
using screentest::Action;
using screentest::OpenScreen;
using screentest::ScreenDisk;

namespace {

// Reads a file's bytes unchanged, in binary mode, into one string so whole files can be compared
// byte for byte; a file that cannot be opened reads as an empty string, which is why callers check
// for emptiness before comparing two files.
std::string ReadWholeFile(const std::string& sPath) {
    std::ifstream in(sPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// QTest runs each private slot as one test; a slot ending in _data supplies the rows that the slot
// of the same name without the suffix runs once each, reading them with QFETCH.
class tst_frmScreenSaving : public QObject {
    Q_OBJECT
private slots:
    void copyPutsThePictureOnTheClipboard();
    void saveAs_data();
    void saveAs();
    void saveAsGifMovesAtTheShownZoomAndPalette();
    void savedPicturesEqualTheCommandLines_data();
    void savedPicturesEqualTheCommandLines();
    void picturesShowTheNormalPhaseWhateverIsOnScreen();
    void saveAsCancelledDoesNothing();
    void saveAsStartsInTheFolderOfTheLastImage();
    void savePictureFailureIsLoggedAndTold();
    void savePictureAsksBeforeReplacing();
};

// Opens the screen at zoom 2, so the 256 × 192 screen is copied as a 512 × 384 picture.
void tst_frmScreenSaving::copyPutsThePictureOnTheClipboard() {
    ScreenDisk disk;
    auto w = OpenScreen(disk, "2");
    QVERIFY(w);
    // Puts text on the clipboard first so the final check can show that the copy replaced it
    // rather than adding the picture beside it.
    QApplication::clipboard()->setText("something else");
    Action(*w, "mnuEditCopySCREEN")->trigger();
    const QImage copied = QApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(512, 384));
    // The copy must match the screen's bytes drawn in the way the window shows them, pixel for
    // pixel in RGB32, not merely match in size.
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             ViewPicture(w->zxsScr()->SCRBytes(), ShownScreenView(*w->zxsScr())));
    QVERIFY(QApplication::clipboard()->text().isEmpty());
}

// Each row pairs a chosen file name with the format expected on disk; an empty kind means the save
// must be refused and no file written.
void tst_frmScreenSaving::saveAs_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // what ends up in the file
    QTest::newRow("bmp in lower case") << "pic.bmp"
                                       << "bmp";
    QTest::newRow("Bmp") << "pic.Bmp"
                         << "bmp";
    QTest::newRow("png") << "pic.PNG"
                         << "png";
    QTest::newRow("scr") << "pic.scr"
                         << "scr";
    QTest::newRow("tap") << "pic.Tap"
                         << "tap";
    // Without a dot there is no extension to recognise, so this row takes the refusal path.
    QTest::newRow("no dot") << "picture"
                            << "";
    QTest::newRow("other extension") << "pic.jpg"
                                     << "";
}

void tst_frmScreenSaving::saveAs() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    ScreenDisk disk;
    auto w = OpenScreen(disk, "2");
    QVERIFY(w);
    const std::string sPath = disk.t.PathInFolder(name.toStdString());
    QString title, fileName;
    QStringList filters;
    // Returning true means the user accepted the dialog, so the window goes on to use the path
    // written into chosen.
    w->SetSaveDialog([&](QWidget*, const SaveDialogRequest& r, QString& chosen) {
        title = r.sTitle;
        fileName = r.sFileName;
        filters = SaveDialogNameFilters(r.sFilter);
        chosen = QString::fromStdString(sPath);
        return true;
    });
    Action(*w, "mnuFileSaveAs")->trigger();
    QCOMPARE(title, QString("Save current SCREEN$ as..."));
    QCOMPARE(fileName, QString("screen"));
    // Five filters are offered, from the tape format first to the animated GIF last, whatever
    // extension is later typed.
    QCOMPARE(filters.size(), 5);
    QCOMPARE(filters.first(), QString("ZX Spectrum Tape Files (*.tap)"));
    QCOMPARE(filters.last(), QString("Animated GIF (*.gif)"));

    // Exactly one message box follows a save: the saved notice on success, or the refusal.
    QCOMPARE(disk.t.prompt.shown.size(), size_t(1));
    const auto& shown = disk.t.prompt.shown[0];
    QCOMPARE(shown.sTitle, std::string("Varnex v2.0.0"));
    // Refused names must leave no file and give an exclamation box that quotes the extension as
    // SaveExtension reads it.
    if (kind.isEmpty()) {
        QVERIFY(!std::filesystem::exists(sPath));
        QCOMPARE(shown.sText,
                 "Extension [" + SaveExtension(sPath) + "] not recognized. " + "Command ignored.");
        QCOMPARE(shown.eStyle, MessageStyle::ExclamationOK);
        return;
    }
    QCOMPARE(shown.sText, SavedMessage(sPath));
    QCOMPARE(shown.eStyle, MessageStyle::InformationOK);
    const std::string bytes = ReadWholeFile(sPath);
    if (kind == "scr") {
        // A .scr file is the screen's raw bytes and nothing more.
        QVERIFY(bytes == screentest::TestScreen());
    } else if (kind == "tap") {
        // A header block and a data block of the screen's bytes.
        QCOMPARE(bytes.size(), size_t(21 + 2 + 1 + 6912 + 1));
        // The screen's 6912 bytes start at offset 24, that is 21 + 2 + 1 bytes into the file, with
        // one byte after them.
        QVERIFY(bytes.compare(24, 6912, screentest::TestScreen()) == 0);
    } else {
        // The picture at its shown size, 200 %, pixel for pixel.
        QImageReader reader(QString::fromStdString(sPath));
        // The reader tells the format from the file's contents, so a .Bmp or .PNG name still has
        // to give real BMP or PNG data.
        QCOMPARE(reader.format(), kind.toLatin1());
        const QImage read = reader.read();
        QCOMPARE(read.size(), QSize(512, 384));
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32),
                 w->zxsScr()->Picture().convertToFormat(QImage::Format_RGB32));
        // A PNG must also be stored with indexed colours, not merely look right once read back.
        if (kind == "png") QCOMPARE(read.format(), QImage::Format_Indexed8);
    }
}

// Opens at zoom 3 and edits colour 2, so the GIF must use both the window's zoom and its edited
// palette for every frame.
void tst_frmScreenSaving::saveAsGifMovesAtTheShownZoomAndPalette() {
#ifndef VARNEX_HAVE_GIF
    // QSKIP ends the test here when GIF support is not compiled in.
    QSKIP("built without giflib");
#endif
    ScreenDisk disk;
    auto w = OpenScreen(disk, "3");
    QVERIFY(w);
    // An edited colour reaches the picture, as it reaches the window.
    QVERIFY(w->zxsScr()->SetColorPaletteColor(2, 10, 20, 30));
    const std::string sPath = disk.t.PathInFolder("pic.gif");
    w->SetSaveDialog([&](QWidget*, const SaveDialogRequest&, QString& chosen) {
        chosen = QString::fromStdString(sPath);
        return true;
    });
    Action(*w, "mnuFileSaveAs")->trigger();
    QCOMPARE(disk.t.prompt.shown.size(), size_t(1));
    QCOMPARE(disk.t.prompt.shown[0].sText, SavedMessage(sPath));

    // Decodes the same test screen into its normal and FLASH frames, one palette index per pixel,
    // to predict each GIF frame independently of the window.
    pixmosa::ScreenFrames frames;
    QVERIFY(pixmosa::DecodeScreen(screentest::TestScreen(), frames));
    QImageReader reader(QString::fromStdString(sPath));
    QCOMPARE(reader.format(), QByteArray("gif"));
    // Two frames are expected because the test screen has FLASH cells, and the GIF must loop for
    // ever.
    QCOMPARE(reader.imageCount(), 2); // the test screen has FLASH cells
    QCOMPARE(reader.loopCount(), -1); // Qt's word for "for ever"
    // Reads the GIF frames in order, checking the normal frame against the first and the FLASH
    // frame against the second.
    for (const pixmosa::Frame* frame : {&frames.normal, &frames.flash}) {
        const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
        // Each frame must carry a 320 ms delay, and at zoom 3 the 256 × 192 screen becomes 768 ×
        // 576.
        QCOMPARE(reader.nextImageDelay(), 320); // of the frame just read
        QCOMPARE(read.size(), QSize(768, 576));
        // Corners, and a pixel of the edited colour.
        const auto edited = static_cast<int>(
            std::find(frame->begin(), frame->end(), std::uint8_t{2}) - frame->begin());
        // Finds the first pixel of colour 2 in this frame; reaching 256 * 192 would mean the
        // edited colour never appears, so the edit could not be checked.
        QVERIFY(edited < 256 * 192);
        // The last point lands inside the 3 × 3 block of the edited pixel: for index 513, x = 1 *
        // 3 + 2 = 5 and y = 2 * 3 + 1 = 7, and mapping back gives 7 / 3 * 256 + 5 / 3 = 513.
        for (const QPoint p : {QPoint(0, 0), QPoint(767, 575), QPoint(12, 400),
                               QPoint(edited % 256 * 3 + 2, edited / 256 * 3 + 1)}) {
            uchar r = 0, g = 0, b = 0;
            // Dividing a picture point by 3 gives its screen pixel, whose palette index is then
            // looked up in the window's current palette.
            QVERIFY(w->zxsScr()->GetColorPaletteColor(
                (*frame)[static_cast<std::size_t>(p.y() / 3 * 256 + p.x() / 3)], r, g, b));
            // Forces the alpha byte to opaque so the read pixel compares equal with qRgb, which
            // always has full alpha.
            QCOMPARE(read.pixel(p) | 0xFF000000u, qRgb(r, g, b));
        }
    }
}

// Each row sets a zoom, an optional palette preset and the ATTR state, then requires the window's
// saved file and the command line's export to be identical.
void tst_frmScreenSaving::savedPicturesEqualTheCommandLines_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QString>("preset"); // empty: the control's own colours
    QTest::addColumn<bool>("attributes");
    QTest::newRow("bmp 100%") << "pic.bmp"
                              << "1"
                              << "" << true;
    QTest::newRow("bmp 300% 0xD7/0xFF") << "pic.bmp"
                                        << "3"
                                        << "0xD7/0xFF" << true;
    QTest::newRow("png 200% grey-scale") << "pic.png"
                                         << "2"
                                         << "Grey-scale" << true;
    QTest::newRow("png 200% attributes off") << "pic.png"
                                             << "2"
                                             << "" << false;
    QTest::newRow("bmp 300% attributes off") << "pic.bmp"
                                             << "3"
                                             << "" << false;
#ifdef VARNEX_HAVE_GIF
    QTest::newRow("gif 200% 0xCD/0xFF") << "pic.gif"
                                        << "2"
                                        << "0xCD/0xFF" << true;
#endif
}

// Saves through the window, runs the command-line program on the same disk image and screen with
// matching options, and compares the two files byte for byte.
void tst_frmScreenSaving::savedPicturesEqualTheCommandLines() {
    QFETCH(QString, name);
    QFETCH(QString, zoom);
    QFETCH(QString, preset);
    QFETCH(bool, attributes);
    // The test skips when the command-line program has not been built, since there is nothing to
    // compare against.
    if (!std::filesystem::exists(test::CliProgram())) QSKIP("varnex-cli not built");
    ScreenDisk disk;
    auto w = OpenScreen(disk, zoom.toStdString());
    QVERIFY(w);
    // A named preset is applied to the window's palette and passed to the command line as
    // --palette; an empty name keeps the control's own colours on both sides.
    if (!preset.isEmpty())
        ApplyColorPreset(w->zxsScr(), *pixmosa::FindPalettePreset(preset.toStdString()));
    // Turning ATTR off in the window corresponds to --mono on the command line.
    if (!attributes) Action(*w, "mnuScreenATTR")->trigger();
    const std::string sWindowPath = disk.t.PathInFolder("window-" + name.toStdString());
    // Records, at the moment the dialog opens, whether FLASH is showing its inverted phase,
    // because the final on-screen comparison only holds in the normal phase.
    bool bFlashPhase = false;
    w->SetSaveDialog([&](QWidget*, const SaveDialogRequest&, QString& chosen) {
        bFlashPhase = w->zxsScr()->ScreenType() == pixmosa::st_2_FlashAttributes;
        chosen = QString::fromStdString(sWindowPath);
        return true;
    });
    Action(*w, "mnuFileSaveAs")->trigger();
    QCOMPARE(disk.t.prompt.shown.size(), size_t(1));
    QCOMPARE(disk.t.prompt.shown[0].sText, SavedMessage(sWindowPath));

    // The command line reads a disk image file, so the in-memory image is written to the test
    // folder first.
    const std::string sImage = disk.t.PathInFolder("screens.opd");
    std::ofstream(sImage, std::ios::binary) << disk.t.ctx.DiskImage;
    const std::string sCliPath = disk.t.PathInFolder("cli-" + name.toStdString());
    std::string sArgs = "export " + test::Quoted(sImage) + " " + std::to_string(disk.iScreen) +
                        " " + test::Quoted(sCliPath) + " --zoom " + zoom.toStdString();
    if (!preset.isEmpty()) sArgs += " --palette " + test::Quoted(preset.toStdString());
    if (!attributes) sArgs += " --mono";
    // The command line must print nothing to its error stream and exit with status 0 before its
    // file can be trusted for comparison.
    const test::CliRun r = test::RunCli(disk.t.folder, sArgs);
    QCOMPARE(QString::fromStdString(r.err), QString());
    QCOMPARE(r.status, 0);
    const std::string windowBytes = ReadWholeFile(sWindowPath);
    QVERIFY(!windowBytes.empty());
    // Byte equality shows that both paths produce the same file, headers included, not merely the
    // same picture.
    QVERIFY(windowBytes == ReadWholeFile(sCliPath));
    // And both are what the window showed, where one picture can show it
    // and FLASH was in its normal phase.
    if (!name.endsWith(".gif") && !bFlashPhase)
        QCOMPARE(QImage(QString::fromStdString(sWindowPath)).convertToFormat(QImage::Format_RGB32),
                 w->zxsScr()->Picture().convertToFormat(QImage::Format_RGB32));
}

// FLASH frozen in its inverted phase: the saved and the copied picture are
// still the normal one, as the command line draws it without --flash.
void tst_frmScreenSaving::picturesShowTheNormalPhaseWhateverIsOnScreen() {
    // Waits up to 1500 ms for FLASH to reach its inverted phase, then triggers the FLASH action
    // and checks that the inverted phase is still on screen, so the save and copy below both
    // happen during it.
    if (!std::filesystem::exists(test::CliProgram())) QSKIP("varnex-cli not built");
    ScreenDisk disk;
    auto w = OpenScreen(disk, "2", false);
    QVERIFY(w);
    QTRY_COMPARE_WITH_TIMEOUT(w->zxsScr()->ScreenType(), pixmosa::st_2_FlashAttributes, 1500);
    Action(*w, "mnuScreenFLASH")->trigger();
    QCOMPARE(w->zxsScr()->ScreenType(), pixmosa::st_2_FlashAttributes);

    const std::string sWindowPath = disk.t.PathInFolder("window.png");
    w->SetSaveDialog([&](QWidget*, const SaveDialogRequest&, QString& chosen) {
        chosen = QString::fromStdString(sWindowPath);
        return true;
    });
    Action(*w, "mnuFileSaveAs")->trigger();
    // The copy is taken in the same phase as the save, so the clipboard is compared with the
    // command line's normal-phase picture below.
    Action(*w, "mnuEditCopySCREEN")->trigger();

    const std::string sImage = disk.t.PathInFolder("screens.opd");
    std::ofstream(sImage, std::ios::binary) << disk.t.ctx.DiskImage;
    const std::string sCliPath = disk.t.PathInFolder("cli.png");
    const test::CliRun r = test::RunCli(disk.t.folder, "export " + test::Quoted(sImage) + " " +
                                                           std::to_string(disk.iScreen) + " " +
                                                           test::Quoted(sCliPath) + " --zoom 2");
    QCOMPARE(r.status, 0);
    // The command line runs without --flash, so equality means the window saved the normal phase
    // even though the inverted phase was on screen.
    QVERIFY(ReadWholeFile(sWindowPath) == ReadWholeFile(sCliPath));
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             QImage(QString::fromStdString(sCliPath)).convertToFormat(QImage::Format_RGB32));
}

void tst_frmScreenSaving::saveAsCancelledDoesNothing() {
    ScreenDisk disk;
    auto w = OpenScreen(disk);
    QVERIFY(w);
    // The dialog writes a path but returns false, so the window must ignore chosen entirely.
    w->SetSaveDialog([](QWidget*, const SaveDialogRequest&, QString& chosen) {
        chosen = "/tmp/should-not-be-used.bmp";
        return false;
    });
    w->mnuFileSaveAs_Click();
    // A cancelled save shows no message, writes no log entry and creates no file.
    QVERIFY(disk.t.prompt.shown.empty());
    QVERIFY(disk.t.log.entries.empty());
    QVERIFY(!std::filesystem::exists("/tmp/should-not-be-used.bmp"));
}

void tst_frmScreenSaving::saveAsStartsInTheFolderOfTheLastImage() {
    ScreenDisk disk;
    auto w = OpenScreen(disk);
    QVERIFY(w);
    // Remembers a disk image inside a disks folder; the save dialog must then suggest the default
    // name in that folder, not in the image's own name.
    const std::string sFolder = disk.t.PathInFolder("disks");
    RememberDialogFolder(disk.t.ctx.Ini, JoinPath(sFolder, "games.opd"));
    QString fileName;
    w->SetSaveDialog([&](QWidget*, const SaveDialogRequest& r, QString&) {
        fileName = r.sFileName;
        return false;
    });
    w->mnuFileSaveAs_Click();
    // The suggested name is the folder joined with screen, showing that the file name of the
    // remembered image was removed.
    QCOMPARE(fileName, QString::fromStdString(JoinPath(sFolder, "screen")));
}

void tst_frmScreenSaving::savePictureFailureIsLoggedAndTold() {
    ScreenDisk disk;
    auto w = OpenScreen(disk);
    QVERIFY(w);
    // The missing subfolder makes the write fail, which forces the error path.
    const std::string sPath = disk.t.PathInFolder("missing/pic.bmp");
    w->SetSaveDialog([&](QWidget*, const SaveDialogRequest&, QString& chosen) {
        chosen = QString::fromStdString(sPath);
        return true;
    });
    w->mnuFileSaveAs_Click();
    QCOMPARE(disk.t.log.entries.size(), size_t(1));
    const std::string& logged = disk.t.log.entries[0].sWhat;
    // rfind from position 0 only matches at the start, so this is a prefix test; the message is
    // printed if the check fails.
    QVERIFY2(logged.rfind("Error 76 (", 0) == 0, logged.c_str());
    QVERIFY2(logged.find(") in mnuFileSaveAs at line 5") != std::string::npos, logged.c_str());
    // One log entry with severity 1, plus an exclamation box pointing the user to the log.
    QCOMPARE(disk.t.log.entries[0].eSeverity, 1);
    QCOMPARE(disk.t.prompt.shown.size(), size_t(1));
    QCOMPARE(disk.t.prompt.shown[0].sText,
             std::string("Could not save the file. Please check the program's log."));
    QCOMPARE(disk.t.prompt.shown[0].eStyle, MessageStyle::ExclamationOK);
}

// The answers list feeds the prompt's replies in order; No must leave the old file untouched, and
// Yes must replace it.
void tst_frmScreenSaving::savePictureAsksBeforeReplacing() {
    ScreenDisk disk;
    auto w = OpenScreen(disk);
    QVERIFY(w);
    const std::string sPath = disk.t.PathInFolder("pic.png");
    // Writes known text so any overwrite would show up when the file is read back.
    std::ofstream(sPath) << "precious";
    w->SetSaveDialog([&](QWidget*, const SaveDialogRequest&, QString& chosen) {
        chosen = QString::fromStdString(sPath);
        return true;
    });
    disk.t.prompt.answers = {MessageButton::No};
    w->mnuFileSaveAs_Click();
    QCOMPARE(ReadWholeFile(sPath), std::string("precious"));
    QCOMPARE(disk.t.prompt.shown.size(), size_t(1));
    QCOMPARE(disk.t.prompt.shown[0].sText, OverwriteQuestion(sPath));

    disk.t.prompt.answers = {MessageButton::Yes};
    w->mnuFileSaveAs_Click();
    // After the Yes, the last message shown is the saved notice, which comes after the replace
    // question.
    QCOMPARE(disk.t.prompt.shown.back().sText, SavedMessage(sPath));
    QCOMPARE(QImage(QString::fromStdString(sPath)).size(), QSize(512, 384));
}

// QTEST_MAIN builds the application object that the clipboard and the windows need, then runs
// every slot.
QTEST_MAIN(tst_frmScreenSaving)
#include "tst_frmScreenSaving.moc"

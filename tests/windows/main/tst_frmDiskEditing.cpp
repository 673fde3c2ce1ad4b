// Editing the shown disk in the main window offscreen, with the scripted
// prompt: a new disk saved and opened again, files added from a tape and
// from the computer (by the dialog and by a drop), a clash, a full disk,
// delete, rename, label, compact, Undo, the "*" and the unsaved-changes
// question when the window closes or another disk opens.

#include "DiskWindowHarness.h"
#include "OpusDiskEditor.h"
#include "OutputTestSupport.h"
#include "TapeBlocks.h"

#include <QLabel>

using namespace varnex;
using namespace varnex::test;

namespace {

// A tape holding one file per record, as a Spectrum saves them.
ByteString Tape(const std::vector<OpusFileInfo>& files) {
    // Records are appended in order, each turned into its own blocks by BuildTapBlocks. An empty
    // vector gives an empty tape.
    ByteString tape;
    for (const OpusFileInfo& f : files)
        tape += BuildTapBlocks(f);
    return tape;
}

// A record of a tape; names are padded as the tape keeps them.
OpusFileInfo TapeFile(int type, const std::string& sName, const std::string& sData, int param1 = 0,
                      int param2 = 0) {
    // For example, "prog" becomes "prog" followed by six spaces. A name longer than ten characters
    // is cut to ten.
    return MakeRecord(type, (sName + std::string(10, ' ')).substr(0, 10), sData, param1, param2);
}

// Two records: a type 0 record of six data bytes, and a type 3 record of 3000 'g' bytes with 24576
// as its first parameter. The drop question later lists them as "loader (BASIC, 6 bytes...)" and
// "game (CODE at 24576, 3000 bytes...)".
ByteString GameTape() {
    return Tape({TapeFile(0, "loader", std::string("\x00\x0A\x02\x00\xEF\x0D", 6), 10, 6),
                 TapeFile(3, "game", std::string(3000, 'g'), 24576)});
}

// Builds the expected window title: the label padded or cut to ten characters inside brackets,
// with "*" while changes are unsaved. For example, Title("Games", true) gives "Varnex v2.0.0 -
// [Games     ]*".
QString Title(const std::string& sLabel, bool bModified) {
    return QString::fromStdString("Varnex v2.0.0 - [" +
                                  (sLabel + std::string(10, ' ')).substr(0, 10) + "]" +
                                  (bModified ? "*" : ""));
}

// Shortcuts reach an active window only.
bool Activate(Harness& h) {
    QApplication::setActiveWindow(h.w.get());
    return QTest::qWaitForWindowActive(h.w.get());
}

// An editor over the image now shown, used only to ask how many blocks are free and how long the
// longest free run is.
OpusDiskEditor Shown(const Harness& h) {
    return OpusDiskEditor(h.t.ctx.DiskImage);
}

} // namespace

// Each slot starts from its own Harness. The answers a command will ask for (nextNewDisk,
// nextAddPaths, textAnswers, prompt.answers, prompt.choices, sNextSavePath) are queued before the
// action that asks.
class tst_frmDiskEditing : public QObject {
    Q_OBJECT
private slots:
    void newDiskIsSavedWhereTheUserSaysAndOpensAgain();
    void addFilesFromATapeAndTheComputerUndoneAsOne();
    void addFilesRefusesABadAddressAndABrokenTape();
    void dropAddsAfterOneQuestion();
    void nameClashAsks();
    void clashesAmongTheFilesAddedAreNamedOnce();
    void fullDiskSaysSoAndChangesNothing();
    void deleteAsksNamingTheFile();
    void renameLabelAndCompact();
    void unsavedChangesAreAskedAbout_data();
    void unsavedChangesAreAskedAbout();
};

void tst_frmDiskEditing::newDiskIsSavedWhereTheUserSaysAndOpensAgain() {
    Harness h;
    h.w->StartUp(false);
    h.nextNewDisk = std::nullopt; // cancelled: nothing at all
    h.Action("mnuFileNewDisk")->trigger();
    QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0"));

    // A disk without a label: the status bar has no name to show.
    h.nextNewDisk = NewDiskChoice{false, ""};
    // A label-less new disk is 184320 bytes. Its status line begins with the file count because
    // there is no name to put first.
    h.Action("mnuFileNewDisk")->trigger();
    QCOMPARE(h.w->findChild<QLabel*>("lblStatus")->text(),
             QString("0 files  \u00B7  0 bytes  \u00B7  40 cylinders, 1 side, 18 \u00D7 256  "
                     "\u00B7  712 blocks free"));
    QCOMPARE(h.t.ctx.DiskImage.size(), std::size_t(184320));

    // That disk was never saved: the next new disk asks first.
    h.nextNewDisk = NewDiskChoice{true, "Games"};
    h.t.prompt.answers = {MessageButton::No};
    h.Action("mnuFileNewDisk")->trigger();
    QCOMPARE(h.Messages().back(), std::string("The disk has changes that are not saved.\r\n"
                                              "Save them before making a new disk?"));
    QCOMPARE(h.w->windowTitle(), Title("Games", true));
    QCOMPARE(h.t.ctx.DiskImage.size(), std::size_t(737280));
    QVERIFY(h.Action("mnuFileSave")->isEnabled());

    // A disk no file holds yet: Save asks where.
    const std::string sPath = h.t.PathInFolder("games.opd");
    h.sNextSavePath = sPath;
    h.Action("mnuFileSave")->trigger();
    QVERIFY(h.dialogStarts.back().ends_with("Games.opd"));
    QCOMPARE(ReadFile(sPath), h.t.ctx.DiskImage);
    QCOMPARE(h.w->windowTitle(), Title("Games", false));
    QCOMPARE(h.w->Logic().ImagePath(), sPath);

    // Saved changes are written to that file without a dialog.
    h.nextAddPaths = {h.WriteImage("game.tap", GameTape())};
    h.Action("mnuOpusFileAddFiles")->trigger();
    QCOMPARE(h.w->windowTitle(), Title("Games", true));
    // The dialog count is taken before the save. It is unchanged afterwards, which proves the
    // second save went straight to the file.
    const std::size_t lDialogs = h.dialogStarts.size();
    h.Action("mnuFileSave")->trigger();
    QCOMPARE(h.dialogStarts.size(), lDialogs);
    QCOMPARE(h.w->windowTitle(), Title("Games", false));

    // A second Harness reads the saved file back: two rows, and DiskFiles[2] holds the game's 3000
    // bytes, since index 0 is the disk's own entry.
    Harness again;
    again.w->StartUp(false);
    QVERIFY(again.OpenThroughDialog(sPath));
    QCOMPARE(again.Rows(), 2);
    QCOMPARE(again.Cell(0, 0), QString("loader    "));
    QCOMPARE(again.t.ctx.DiskFiles[2].Data, std::string(3000, 'g'));
}

void tst_frmDiskEditing::addFilesFromATapeAndTheComputerUndoneAsOne() {
    Harness h;
    h.w->StartUp(false);
    const std::string sImage = h.WriteImage("mixed.opd", MixedDisk());
    QVERIFY(h.OpenThroughDialog(sImage));
    // Two paths give three files: the tape's two records and font.bin. Only the plain file needs a
    // load address, so the question is asked once, and "#F000" is read as hexadecimal 0xF000.
    h.nextAddPaths = {h.WriteImage("game.tap", GameTape()), h.WriteImage("font.bin", "FONT")};
    h.textAnswers = {std::string("#F000")};
    h.Action("mnuOpusFileAddFiles")->trigger();
    // The address is asked once, offering the usual one.
    QCOMPARE(h.textQuestions.size(), std::size_t(1));
    QVERIFY(h.textQuestions[0].ends_with("[32768]"));
    // Six rows plus three new ones. The font becomes row 8 and catalogue index 9.
    QCOMPARE(h.Rows(), 9);
    QCOMPARE(h.Cell(8, 0), QString("font      "));
    QCOMPARE(h.t.ctx.DiskFiles[9].Param1, 0xF000);
    QCOMPARE(h.t.ctx.DiskFiles[9].Data, std::string("FONT"));
    QCOMPARE(h.w->windowTitle(), Title("Mixed", true));

    // One Undo takes the whole addition back, and the disk is as saved.
    QVERIFY(h.Action("mnuEditUndo")->isEnabled());
    QVERIFY(Activate(h));
    // Ctrl+Z must undo the whole addition. The image then equals the file on disk byte for byte,
    // the title drops "*", and nothing is left to undo.
    QTest::keyClick(h.w.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.Rows(), 6);
    QCOMPARE(h.w->windowTitle(), Title("Mixed", false));
    QCOMPARE(h.t.ctx.DiskImage, ReadFile(sImage));
    QVERIFY(!h.Action("mnuEditUndo")->isEnabled());
}

void tst_frmDiskEditing::addFilesRefusesABadAddressAndABrokenTape() {
    Harness h;
    h.w->StartUp(false);
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    const ByteString before = h.t.ctx.DiskImage;
    h.nextAddPaths = {h.WriteImage("font.bin", "FONT")};
    // 70000 is above 65535, so the address is refused before any file is added.
    h.textAnswers = {std::string("70000")};
    h.Action("mnuOpusFileAddFiles")->trigger();
    QCOMPARE(h.Messages().back(),
             std::string("[70000] is not a load address: give a number from 0 to 65535. Nothing "
                         "was added."));

    ByteString broken = GameTape();
    // Cutting 100 bytes from the tape's end leaves its last block short. The message names the
    // file, and the disk and title are still as they were before both refused attempts.
    broken.resize(broken.size() - 100);
    h.nextAddPaths = {h.WriteImage("broken.tap", broken)};
    h.Action("mnuOpusFileAddFiles")->trigger();
    QVERIFY(h.Messages().back().find("broken.tap") != std::string::npos);
    QCOMPARE(h.t.ctx.DiskImage, before);
    QCOMPARE(h.w->windowTitle(), Title("Mixed", false));
}

void tst_frmDiskEditing::dropAddsAfterOneQuestion() {
    Harness h;
    h.w->StartUp(false);
    const std::string sTape = h.WriteImage("game.tap", GameTape());
    // No disk yet: nothing to add to.
    h.Drop(sTape);
    QTRY_COMPARE(h.Messages().size(), std::size_t(1));
    QVERIFY(h.Messages()[0].starts_with("There is no disk to add files to"));

    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    h.t.prompt.shown.clear();
    h.t.prompt.answers = {MessageButton::No};
    // Two dropped paths give three files in a single Yes/No question. note.txt is listed by its
    // name without the extension as CODE at 32768. Answering No leaves the six rows as they were.
    h.Drop(std::vector<std::string>{sTape, h.WriteImage("note.txt", "hi")});
    QTRY_COMPARE(h.Messages().size(), std::size_t(1));
    QCOMPARE(h.Messages()[0], std::string("Add 3 files to the disk?\r\n"
                                          "  loader (BASIC, 6 bytes, from game.tap)\r\n"
                                          "  game (CODE at 24576, 3000 bytes, from game.tap)\r\n"
                                          "  note (CODE at 32768, 2 bytes, from note.txt)"));
    QCOMPARE(h.t.prompt.shown[0].eStyle, MessageStyle::QuestionYesNo);
    QCOMPARE(h.Rows(), 6);

    h.t.prompt.answers = {MessageButton::Yes};
    h.Drop(sTape);
    // Answering Yes adds the tape's two files, giving 8 rows. The count of two messages (the
    // earlier question and this one) shows that no box follows the addition.
    QTRY_COMPARE(h.Rows(), 8);
    QCOMPARE(h.Messages().size(), std::size_t(2)); // the question alone
    QCOMPARE(h.w->windowTitle(), Title("Mixed", true));
}

void tst_frmDiskEditing::nameClashAsks() {
    Harness h;
    h.w->StartUp(false);
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    const ByteString before = h.t.ctx.DiskImage;
    // A tape holding one CODE file named "prog", which the disk already has. The clash is with a
    // disk file, so all four buttons, Replace included, are offered. Cancel changes nothing.
    h.nextAddPaths = {h.WriteImage("prog.tap", Tape({TapeFile(3, "prog", "xyz", 30000)}))};
    h.t.prompt.choices = {"Cancel"};
    h.Action("mnuOpusFileAddFiles")->trigger();
    QCOMPARE(h.Messages().back(),
             std::string("A file to add has a name that is taken:\r\n  prog (on the disk)\r\n"
                         "Rename gives the new file a free name (\"name~1\"), Skip leaves it out, "
                         "Replace deletes the disk's file of that name first (new files that share "
                         "a name are renamed). Cancel adds nothing."));
    QCOMPARE(h.t.prompt.shown.back().buttons,
             (std::vector<std::string>{"Rename", "Skip", "Replace", "Cancel"}));
    QCOMPARE(h.t.ctx.DiskImage, before);

    // Skipping the only file is no change.
    h.t.prompt.choices = {"Skip"};
    h.Action("mnuOpusFileAddFiles")->trigger();
    QVERIFY(h.Messages().back().starts_with("Nothing was added: every file was skipped"));
    QCOMPARE(h.t.ctx.DiskImage, before);
    QVERIFY(!h.Action("mnuEditUndo")->isEnabled());

    // Rename keeps the disk's prog at index 1 and adds the new file as "prog~1" at index 7.
    h.t.prompt.choices = {"Rename"};
    h.Action("mnuOpusFileAddFiles")->trigger();
    QCOMPARE(h.Rows(), 7);
    QCOMPARE(h.t.ctx.DiskFiles[1].Entry.Name, std::string("prog      "));
    QCOMPARE(h.t.ctx.DiskFiles[7].Entry.Name, std::string("prog~1    "));

    // The disk now has prog and prog~1. Adding prog again with Replace deletes the disk's prog and
    // puts the new one back at index 1 with data "xyz". prog~1 stays at index 7, so there are
    // still seven rows.
    h.t.prompt.choices = {"Replace"};
    h.Action("mnuOpusFileAddFiles")->trigger();
    // The disk's prog goes; the new one takes the first free run, its blocks.
    QCOMPARE(h.Rows(), 7);
    QCOMPARE(h.t.ctx.DiskFiles[1].Entry.Name, std::string("prog      "));
    QCOMPARE(h.t.ctx.DiskFiles[1].Data, std::string("xyz"));
    QCOMPARE(h.t.ctx.DiskFiles[7].Entry.Name, std::string("prog~1    "));
}

void tst_frmDiskEditing::clashesAmongTheFilesAddedAreNamedOnce() {
    // Three tapes that each hold a loader, onto an empty disk: the clash is
    // in the batch, and nothing on the disk can be replaced.
    Harness h;
    h.w->StartUp(false);
    h.nextNewDisk = NewDiskChoice{false, "Games"};
    h.Action("mnuFileNewDisk")->trigger();
    // a.tap and b.tap each give a loader and a game, and c.tap gives a third loader: "loader"
    // three times and "game" twice. The disk is empty, so no Replace button is offered. Skip keeps
    // one file of each name: two rows, with the game's data at index 2.
    h.nextAddPaths = {h.WriteImage("a.tap", GameTape()), h.WriteImage("b.tap", GameTape()),
                      h.WriteImage("c.tap", Tape({TapeFile(0, "loader", "\x0D", 10, 1)}))};
    h.t.prompt.choices = {"Skip"};
    h.Action("mnuOpusFileAddFiles")->trigger();
    QCOMPARE(h.t.prompt.shown.front().sText,
             std::string("Files to add have names that are taken:\r\n"
                         "  loader (by another file added)\r\n  game (by another file added)\r\n"
                         "Rename gives the new file a free name (\"name~1\"), Skip leaves it "
                         "out. Cancel adds nothing."));
    QCOMPARE(h.t.prompt.shown.front().buttons,
             (std::vector<std::string>{"Rename", "Skip", "Cancel"}));
    QCOMPARE(h.Rows(), 2);
    QCOMPARE(h.t.ctx.DiskFiles[2].Data, std::string(3000, 'g'));
}

void tst_frmDiskEditing::fullDiskSaysSoAndChangesNothing() {
    Harness h;
    h.w->StartUp(false);
    h.nextNewDisk = NewDiskChoice{false, "Small"};
    h.Action("mnuFileNewDisk")->trigger();
    const ByteString before = h.t.ctx.DiskImage;
    // Three files of 65,000 bytes need more than the 178K a single-sided
    // disk has free; two would fit, but all go on or none.
    h.nextAddPaths = {h.WriteImage("a.bin", std::string(65000, 'a')),
                      h.WriteImage("b.bin", std::string(65000, 'b')),
                      h.WriteImage("c.bin", std::string(65000, 'c'))};
    // One address answer serves all three plain files.
    h.textAnswers = {std::string("32768")};
    h.Action("mnuOpusFileAddFiles")->trigger();
    // The addition is all or nothing: the image is unchanged, the list has no rows, and no undo
    // step was recorded.
    QVERIFY(h.Messages().back().starts_with("Nothing was added: The Opus disk is full"));
    QCOMPARE(h.t.ctx.DiskImage, before);
    QCOMPARE(h.Rows(), 0);
    QVERIFY(!h.Action("mnuEditUndo")->isEnabled());
}

void tst_frmDiskEditing::deleteAsksNamingTheFile() {
    Harness h;
    h.w->StartUp(false);
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    QVERIFY(Activate(h));
    h.Select(2); // chars
    h.t.prompt.answers = {MessageButton::No};
    // The Delete key reaches the delete command once the window is active. The question names the
    // file by its trimmed name, and answering No keeps six rows.
    QTest::keyClick(h.w.get(), Qt::Key_Delete);
    QCOMPARE(h.Messages().back(), std::string("Delete 1 file from the disk?\r\n  chars"));
    QCOMPARE(h.Rows(), 6);

    h.t.prompt.answers = {MessageButton::Yes};
    // With Yes, chars goes, and screen moves up into row 2.
    h.Action("mnuOpusFileDelete")->trigger();
    QCOMPARE(h.Rows(), 5);
    QCOMPARE(h.Cell(2, 0), QString("screen    "));
    QCOMPARE(h.w->windowTitle(), Title("Mixed", true));
}

void tst_frmDiskEditing::renameLabelAndCompact() {
    Harness h;
    h.w->StartUp(false);
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    QVERIFY(Activate(h));
    h.Select(0);
    h.textAnswers = {std::string("menu")};
    // F2 starts rename. The question shows the trimmed name twice, the second time as the offered
    // default. The answer "menu" replaces it, padded to ten characters.
    QTest::keyClick(h.w.get(), Qt::Key_F2);
    QCOMPARE(h.textQuestions.back(),
             std::string("New name for [prog] (up to ten characters): [prog]"));
    QCOMPARE(h.Cell(0, 0), QString("menu      "));

    // A name another file has is refused, and the disk stays as it was.
    const ByteString before = h.t.ctx.DiskImage;
    h.textAnswers = {std::string("nums")};
    h.Action("mnuOpusFileRename")->trigger();
    QVERIFY(h.Messages().back().starts_with("The file was not renamed: "));
    QCOMPARE(h.t.ctx.DiskImage, before);

    h.textAnswers = {std::string("Relabel")};
    // A new label changes the title at once and marks the disk "*".
    h.Action("mnuDiskLabel")->trigger();
    QCOMPARE(h.w->windowTitle(), Title("Relabel", true));

    // A hole made by a delete is closed by Compact; the files keep their bytes.
    h.Select(3); // screen
    h.t.prompt.answers = {MessageButton::Yes};
    // Deleting screen leaves a hole among the used blocks. A largest free run below the free total
    // shows that the free space is split.
    h.Action("mnuOpusFileDelete")->trigger();
    QVERIFY(Shown(h).LargestFreeRun() < Shown(h).FreeBlocks());
    // After the delete, bitmap has moved from index 5 to index 4. Its bytes are kept so they can
    // be compared after Compact moves its blocks.
    const auto bitmapBytes = h.t.ctx.DiskFiles[4].Data;
    h.Action("mnuDiskCompact")->trigger();
    QCOMPARE(Shown(h).LargestFreeRun(), Shown(h).FreeBlocks());
    QCOMPARE(h.Rows(), 5);
    QCOMPARE(h.t.ctx.DiskFiles[4].Data, bitmapBytes);

    // Each change is undone in turn.
    h.Action("mnuEditUndo")->trigger();
    QVERIFY(Shown(h).LargestFreeRun() < Shown(h).FreeBlocks());
    h.Action("mnuEditUndo")->trigger();
    QCOMPARE(h.Rows(), 6);
    h.Action("mnuEditUndo")->trigger();
    QCOMPARE(h.w->windowTitle(), Title("Mixed", true));
    h.Action("mnuEditUndo")->trigger();
    QCOMPARE(h.Cell(0, 0), QString("prog      "));
    QCOMPARE(h.w->windowTitle(), Title("Mixed", false));
}

void tst_frmDiskEditing::unsavedChangesAreAskedAbout_data() {
    QTest::addColumn<QString>("sDoing");
    QTest::addColumn<MessageButton>("eAnswer");
    // Three ways of leaving the disk times three answers give nine rows, named for example
    // "closing, save".
    for (const char* sDoing : {"closing", "opening another disk", "dropping another disk"}) {
        QTest::addRow("%s, save", sDoing) << QString(sDoing) << MessageButton::Yes;
        QTest::addRow("%s, discard", sDoing) << QString(sDoing) << MessageButton::No;
        QTest::addRow("%s, cancel", sDoing) << QString(sDoing) << MessageButton::Cancel;
    }
}

void tst_frmDiskEditing::unsavedChangesAreAskedAbout() {
    QFETCH(QString, sDoing);
    QFETCH(MessageButton, eAnswer);
    Harness h;
    h.w->StartUp(false);
    const std::string sImage = h.WriteImage("mixed.opd", MixedDisk());
    const std::string sOther = h.WriteImage("other.opd", MixedDisk("Other"));
    QVERIFY(h.OpenThroughDialog(sImage));
    // Deleting row 5 with Yes makes the single unsaved change. edited keeps those bytes for the
    // comparisons that follow.
    h.Select(5);
    h.t.prompt.answers = {MessageButton::Yes};
    h.Action("mnuOpusFileDelete")->trigger();
    const ByteString edited = h.t.ctx.DiskImage;
    h.t.prompt.shown.clear();

    h.t.prompt.answers = {eAnswer};
    bool bClosed = false;
    if (sDoing == "closing") {
        // close() returns false when the close is refused.
        bClosed = h.w->close();
    } else if (sDoing == "opening another disk") {
        h.OpenThroughDialog(sOther);
    } else {
        // QTRY_VERIFY waits for the question from the deferred open. qWait(0) then gives the event
        // loop one more turn so the open can finish after the answer.
        h.Drop(sOther);
        QTRY_VERIFY(!h.Messages().empty());
        QTest::qWait(0);
    }
    // The dialog and the drop both ask about "opening another disk"; only closing words it
    // differently.
    QCOMPARE(h.Messages().front(),
             std::string("The disk [Mixed] has changes that are not saved.\r\nSave them before ") +
                 (sDoing == "closing" ? "closing" : "opening another disk") + "?");
    QCOMPARE(h.t.prompt.shown.front().eStyle, MessageStyle::SaveDiscardCancel);

    const bool bReplaced = eAnswer != MessageButton::Cancel;
    // Save writes the file; the others leave it as it was.
    QCOMPARE(ReadFile(sImage) == edited, eAnswer == MessageButton::Yes);
    if (sDoing == "closing") {
        QCOMPARE(bClosed, bReplaced);
    } else {
        // Yes and No both end with Other shown and unmodified. Cancel keeps Mixed with its "*".
        QTRY_COMPARE(h.w->windowTitle(), bReplaced ? Title("Other", false) : Title("Mixed", true));
    }
    // After Cancel, the image is still the edited one, not reloaded and not replaced.
    if (!bReplaced) QCOMPARE(h.t.ctx.DiskImage, edited);
}

QTEST_MAIN(tst_frmDiskEditing)
#include "tst_frmDiskEditing.moc"

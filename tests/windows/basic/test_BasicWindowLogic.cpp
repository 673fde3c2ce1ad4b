// The BASIC window's logic without a widget, over a real settings file and
// file store: its own copy of the record, the variables' rows, the
// print-out, the hidden-number status and saving by extension.

#include "CraftedBasicLines.h"

#include "AppError.h"
#include "BasicTokenizer.h"
#include "BasicWindowLogic.h"
#include "FileWriters.h"
#include "LocalFileStore.h"
#include "OpusImageWriter.h"
#include "VariableEncoder.h"
#include "WindowTestContext.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varnex {
namespace {

using namespace zxbuild;
using test::Crafted;
using test::ReadFile;
using test::WriteFile;

// ---------------------------------------------------------------------------
// The window logic

class WindowLogic : public testing::Test {
protected:
    // A disk with one BASIC file of the given data.
    void LoadProgram(const ByteString& data, ByteString sName = "prog") {
        // Loads the disk into the shared context, copies record 1 into the logic, then analyses
        // it; tests need all three steps before reading listings or variables. An ASSERT here only
        // leaves this helper, so the calling test still runs.
        OpusImageWriter writer;
        writer.AddFile(0, 10, static_cast<std::uint16_t>(data.size()), std::move(sName), data);
        ASSERT_TRUE(t.LoadDisk(writer.Build()));
        ASSERT_TRUE(logic.CopyRecord(1));
        logic.AnalyzeBlock();
    }

    // t must be declared before logic, because members are built in declaration order and logic is
    // made from t.ctx.
    test::WindowTestContext t;
    BasicWindowLogic logic{t.ctx};
};

// The stored name's first byte 0x7F comes back as 0xA9, padded with three spaces; the suggested
// save name drops the padding and turns '/' into '_'.
TEST_F(WindowLogic, CopyIsTheWindowsOwn) {
    LoadProgram(TokenizeBasicProgram("10 STOP\n"), "\x7Fname/x");
    EXPECT_EQ(logic.Caption(), "Varnex v2.0.0 - \xA9name/x   ");
    EXPECT_EQ(logic.SuggestedSaveName(), "\xA9name_x");
    // After the context's files are cleared, File() still returns the copied entry, while
    // CopyRecord now fails for record 1 and for -1.
    t.ctx.DiskFiles.clear(); // a later disk
    EXPECT_EQ(logic.File().Entry.Name, "\xA9name/x   ");
    EXPECT_FALSE(logic.CopyRecord(1));
    EXPECT_FALSE(logic.CopyRecord(-1));
}

// The data holds n, a$, n, m, n. Only the first n (value 1) keeps a row, which gives three rows,
// and each of the two later n's logs the same error line with severity 1.
TEST_F(WindowLogic, DuplicateVariableNamesGetOneRowAndALogLine) {
    LoadProgram(TokenizeBasicProgram("10 STOP\n") + EncodeNumberVariable("n", 1) +
                EncodeStringVariable('a', "x") + EncodeNumberVariable("n", 2) +
                EncodeNumberVariable("m", 3) + EncodeNumberVariable("n", 4));
    const std::vector<VariableRow> rows = logic.ShowVariables();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].sName, "n");
    EXPECT_EQ(rows[0].sContents, "1");
    EXPECT_EQ(rows[1].sName, "a$");
    EXPECT_EQ(rows[2].sName, "m");
    const std::string expected = "Error 457 (This key is already associated with an element of "
                                 "this collection) happened in ShowVariables at line 2";
    EXPECT_EQ(t.log.Texts(), (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(t.log.entries[0].eSeverity, 1);
    // The print-out lists every variable, the repeated ones too.
    EXPECT_EQ(logic.PrintLines().size(), 1u + 1 + 1 + 5);
}

// The subtitle is the program's size in bytes. With expansion on, the line's hidden codes appear
// in braces, and the VARIABLES header starts with CR LF, which leaves a blank line before it.
TEST_F(WindowLogic, PrintLinesAndSubtitle) {
    const ByteString program = TokenizeBasicProgram("10 PRINT 1\n20 STOP\n");
    LoadProgram(program);
    EXPECT_EQ(logic.PrintLines(),
              (std::vector<std::string>{"PROGRAM------------------------", "  10 PRINT 1",
                                        "  20 STOP ", "\r\nVARIABLES----------------------"}));
    EXPECT_EQ(logic.PrintSubTitle(), std::to_string(program.size()) + " bytes");
    logic.SetExpandControlCodes(true);
    EXPECT_EQ(logic.PrintLines()[1], "  10 PRINT 1{1}{ENTER}");

    // Loading again replaces the program; the last print line then describes the array with its
    // size and values.
    LoadProgram(TokenizeBasicProgram("10 STOP\n") + EncodeNumberArray('b', {2}, {1, 2}));
    EXPECT_EQ(logic.PrintLines().back(), "b(2) - Num Array - 1; 2");
}

// The data starts with a variable, not a line, so the listing is empty and both entries show as
// variables, the string one with a $ after its name.
TEST_F(WindowLogic, FirstHeaderAboveTheLastLineNumberMakesItAllVariables) {
    LoadProgram(EncodeNumberVariable("abc", 1) + EncodeStringVariable('s', "hi"));
    EXPECT_EQ(logic.Listing(), "");
    const auto rows = logic.ShowVariables();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].sName, "abc");
    EXPECT_EQ(rows[1].sName, "s$");
}

// Switching expansion back off must restore the plain listing byte for byte.
TEST_F(WindowLogic, ExpandingTwiceGivesTheSameListing) {
    LoadProgram(TokenizeBasicProgram("10 PRINT \"\\{16}\\{2}x\";1\n20 GO TO 10\n"));
    const std::string plain = logic.Listing();
    logic.SetExpandControlCodes(true);
    const std::string expanded = logic.Listing();
    EXPECT_EQ(expanded, "  10 PRINT \"{INK 2}x\";1{1}{ENTER}\r\n  20 GOTO 10{10}{ENTER}\r\n");
    logic.SetExpandControlCodes(false);
    EXPECT_EQ(logic.Listing(), plain);
}

TEST_F(WindowLogic, HiddenNumberStatus) {
    LoadProgram(TokenizeBasicProgram("10 CLS\n") + Crafted(20, "GO TO", "10", 9000));
    EXPECT_EQ(logic.HiddenNumberStatus(), "Hidden numbers differ from the text in line 20");
    LoadProgram(TokenizeBasicProgram("10 GO TO 10\n"));
    EXPECT_EQ(logic.HiddenNumberStatus(), "");
}

// Saving: one table of paths, existing files and answers.
TEST_F(WindowLogic, SaveAsByExtension) {
    LoadProgram(TokenizeBasicProgram("10 STOP\n"));
    const std::string listing = "  10 STOP \r\n\r\n";
    const std::string title = "Varnex v2.0.0";
    // before == nullopt means no file exists beforehand, answers are queued for the scripted
    // prompt in order, and after == nullopt means the contents are not checked. The padded and
    // lower-case cases show that the extension is trimmed and matched without regard to case.
    const struct {
        const char* sWhat;
        const char* sName;                 // in the scratch folder
        std::optional<std::string> before; // the file's contents beforehand
        std::vector<MessageButton> answers;
        BasicSaveOutcome eOutcome;
        std::optional<std::string> after;
    } cases[] = {
        {"new text file", "LISTING.TXT", std::nullopt, {}, BasicSaveOutcome::TextSaved, listing},
        {"append",
         "LISTING.TXT",
         "old\r\n",
         {MessageButton::Yes},
         BasicSaveOutcome::TextSaved,
         "old\r\n" + listing},
        {"overwrite",
         "listing.txt",
         "old\r\n",
         {MessageButton::No},
         BasicSaveOutcome::TextSaved,
         listing},
        {"cancel",
         "LISTING.TXT",
         "old\r\n",
         {MessageButton::Cancel},
         BasicSaveOutcome::Cancelled,
         "old\r\n"},
        {"lower-case tape",
         "lower.tap",
         std::nullopt,
         {},
         BasicSaveOutcome::TapeSaved,
         std::nullopt},
        {"padded extension", "x. txt ", std::nullopt, {}, BasicSaveOutcome::TextSaved, listing},
        {"unknown extension",
         "x.bas",
         std::nullopt,
         {},
         BasicSaveOutcome::Unrecognised,
         std::nullopt},
    };
    // Each case gets its own scratch folder, so a file written by one case is never seen as
    // existing by the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sWhat);
        test::TempFolder folder;
        const std::string path = folder / c.sName;
        if (c.before) WriteFile(path, *c.before);
        // The prompt's record and its queued answers are reset for each case, so the message
        // indexes below count from this save only.
        t.prompt.shown.clear();
        t.prompt.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(logic.SaveAs(path), c.eOutcome);
        if (c.after) {
            EXPECT_EQ(ReadFile(path), *c.after);
        }
        if (c.eOutcome == BasicSaveOutcome::Unrecognised) {
            ASSERT_EQ(t.prompt.shown.size(), 1u);
            EXPECT_EQ(t.prompt.shown[0].sText, "Extension [BAS] not recognized. Command ignored.");
            EXPECT_EQ(t.prompt.shown[0].eStyle, MessageStyle::ExclamationOK);
            EXPECT_FALSE(std::filesystem::exists(path));
            continue;
        }
        if (c.eOutcome == BasicSaveOutcome::TapeSaved) {
            // A tape file must be exactly 25 bytes (21 + 4) longer than the program's data.
            EXPECT_EQ(ReadFile(path).size(), 21u + logic.File().Data.size() + 4);
        }
        std::size_t lNext = 0;
        // When the file already existed, the first message must be the append/overwrite/cancel
        // question, and lNext moves past it.
        if (c.before) {
            ASSERT_GE(t.prompt.shown.size(), 1u);
            EXPECT_EQ(t.prompt.shown[0].sText,
                      "Answering YES will APPEND listing to existing text file;\r\nanswering NO "
                      "will OVERWRITE; answering CANCEL, will not save anything.\r\nPick one:");
            EXPECT_EQ(t.prompt.shown[0].sTitle, title + " - Confirmation");
            EXPECT_EQ(t.prompt.shown[0].eStyle, MessageStyle::ExclamationYesNoCancel);
            lNext = 1;
        }
        // Cancel leaves only the question and no success message, and the file keeps its old
        // contents.
        if (c.eOutcome == BasicSaveOutcome::Cancelled) {
            EXPECT_EQ(t.prompt.shown.size(), 1u);
            continue;
        }
        // Exactly one more message must follow: the success notice, which names the full path.
        ASSERT_EQ(t.prompt.shown.size(), lNext + 1);
        EXPECT_EQ(t.prompt.shown[lNext].sText, "File successfully saved as [" + path + "].");
        EXPECT_EQ(t.prompt.shown[lNext].sTitle, title);
        EXPECT_EQ(t.prompt.shown[lNext].eStyle, MessageStyle::InformationOK);
    }
    // No case, not even the unrecognised one, writes to the log.
    EXPECT_TRUE(t.log.entries.empty());
}

// With no dot in the path, the whole path, upper-cased, is named as the extension.
TEST_F(WindowLogic, PathWithoutExtensionNamesItWhole) {
    LoadProgram(TokenizeBasicProgram("10 STOP\n"));
    EXPECT_EQ(logic.SaveAs("/tmp/no-extension here"), BasicSaveOutcome::Unrecognised);
    ASSERT_EQ(t.prompt.shown.size(), 1u);
    EXPECT_EQ(t.prompt.shown[0].sText,
              "Extension [/TMP/NO-EXTENSION HERE] not recognized. Command ignored.");
}

// A file store that cannot write, as a full disk or a locked file behaves.
struct FailingStore : LocalFileStore {
    // Exists answers bExists; Append throws Disk full and Replace throws Permission denied, each
    // counting the write it tried.
    bool bExists = false;
    int lWrites = 0;
    bool Exists(const std::string&) override { return bExists; }
    void Append(const std::string&, std::string_view) override {
        ++lWrites;
        throw AppError(ErrorNumber::DiskFull, "Disk full");
    }
    void Replace(const std::string&, std::string_view) override {
        ++lWrites;
        throw AppError(ErrorNumber::PermissionDenied, "Permission denied");
    }
};

// With the file present and the answer Yes, the save appends and hits Disk full (error 61). With
// no file there is no question, so the queued Yes is never used, and the save replaces the file,
// hitting Permission denied (error 70). Either way exactly one write is tried and one line is
// logged.
TEST_F(WindowLogic, TextFileThatCannotBeWrittenIsLoggedAndNotReportedSaved) {
    const ByteString data = TokenizeBasicProgram("10 STOP\n");
    OpusImageWriter writer;
    writer.AddFile(0, 10, static_cast<std::uint16_t>(data.size()), "prog", data);
    ASSERT_TRUE(t.LoadDisk(writer.Build()));
    for (const bool bExists : {false, true}) {
        FailingStore store;
        store.bExists = bExists;
        // The context is the test's own, except that the failing store takes the place of the real
        // file store.
        AppContext ctx{t.ctx.AppTitle, t.ctx.AppVersion, t.log, t.ctx.Ini,       t.prompt,
                       store,          &t.busy,          {},    t.ctx.DiskFiles, {}};
        BasicWindowLogic failing(ctx);
        ASSERT_TRUE(failing.CopyRecord(1));
        failing.AnalyzeBlock();
        // Log and prompt records are cleared after setup, so only the save's own entries are
        // counted.
        t.log.entries.clear();
        t.prompt.shown.clear();
        t.prompt.answers = {MessageButton::Yes};
        EXPECT_EQ(failing.SaveAs("/any/where.txt"), BasicSaveOutcome::Failed);
        EXPECT_EQ(store.lWrites, 1);
        ASSERT_EQ(t.log.entries.size(), 1u);
        EXPECT_EQ(t.log.entries[0].sWhat,
                  bExists ? "Error 61 (Disk full) happened in mnuFileSaveAs at line 3"
                          : "Error 70 (Permission denied) happened in mnuFileSaveAs at line 3");
        ASSERT_FALSE(t.prompt.shown.empty());
        EXPECT_EQ(t.prompt.shown.back().sText,
                  "Could not save the file. Please check the program's log.");
        // No message shown along the way may report success.
        for (const auto& shown : t.prompt.shown)
            EXPECT_EQ(shown.sText.find("successfully"), std::string::npos);
    }
}

} // namespace
} // namespace varnex

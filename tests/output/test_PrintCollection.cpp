/*
 * Drives PrintCollection through a recording printer, a fake print dialog, a scripted prompt, a
 * log and a busy recorder, then checks what it drew, where, and how the document ended. The dialog
 * comes first, and refusing it stops everything. Otherwise the busy pointer is turned on, one
 * question about wrapping is asked when lines are too wide, and each page gets a centred title, an
 * empty line, its lines, a footer and a striped badge. A failure is logged and drops the document
 * with KillDoc.
 */
#include "OutputTestSupport.h"
#include "PrintCollection.h"
#include "RecordingLog.h"
#include "RecordingPrinter.h"

#include <gtest/gtest.h>

#include <map>

using namespace varnex;
using namespace varnex::test;
using Op = RecordingPrinter::Op;

namespace {

const std::string kApp = "Varnex v2.0.0";

// With the recording printer's figures: a line is 200 twips high, the page
// 16000, so a page is full once y reaches 16000 - 10 * 200 = 14000. Title and
// empty line take y 0 and 200; lines go at 400, 600, ... 13800: 68 a page.
constexpr int kLinesPerPage = 68;
// 14080 is the y at which every footer in these tests is written.
constexpr double kFooterY = 15000 - 200 - 720;

// Holds one print job's fakes; after Print, the same Job is read to see what was drawn, asked,
// logged and toggled.
struct Job {
    RecordingPrinter printer;
    FakeDialog dialog;
    ScriptedPrompt prompt;
    RecordingLog log;
    RecordingBusy busy;
    // Incremented by the callback in the context; the pages test expects one increment per page
    // break.
    int lEvents = 0;

    PrintResult Print(const std::string& sTitle, const std::vector<std::string>& lines,
                      const std::string& sSubTitle = "",
                      const std::optional<PrintFont>& font = std::nullopt) {
        // Gives the prompt the same busy recorder that the context holds.
        prompt.busy = &busy;
        PrintContext ctx{printer, prompt, log, &busy, kApp, [this] { ++lEvents; }};
        return PrintCollection(sTitle, lines, dialog, sSubTitle, font, ctx);
    }
};

std::vector<std::string> Numbered(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

std::vector<std::string> TextsOf(const std::vector<Op>& ops) {
    std::vector<std::string> out;
    for (const auto& op : ops)
        out.push_back(op.sText);
    return out;
}

} // namespace

TEST(PrintCollection, EmptyListPrintsTitleEmptyLineAndABoldFooter) {
    Job job;
    EXPECT_EQ(job.Print("Demo", {}), PrintResult::Printed);
    const auto texts = job.printer.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].sText, "Demo");
    // "Demo" in bold, at 115 per character, is centred on 11500: (11500 - 460) / 2 = 5520.
    EXPECT_DOUBLE_EQ(texts[0].x, (11500 - 4 * 115) / 2.0);
    EXPECT_DOUBLE_EQ(texts[0].y, 0);
    EXPECT_TRUE(texts[0].bBold && texts[0].bUnderline);
    EXPECT_EQ(texts[1].sText, "");
    EXPECT_DOUBLE_EQ(texts[1].x, 0);
    EXPECT_DOUBLE_EQ(texts[1].y, 200);
    EXPECT_EQ(texts[2].sText, "Varnex v2.0.0 - Page 1");
    EXPECT_DOUBLE_EQ(texts[2].x, 0);
    EXPECT_DOUBLE_EQ(texts[2].y, kFooterY);
    EXPECT_TRUE(texts[2].bBold && texts[2].bUnderline);
    EXPECT_EQ(job.printer.Count(Op::NewPage), 0);
    EXPECT_EQ(job.printer.ops.back().eKind, Op::EndDoc);
    // The busy pointer is set once and cleared once.
    EXPECT_EQ(job.busy.changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(job.prompt.shown.empty());
    EXPECT_TRUE(job.log.entries.empty());
}

TEST(PrintCollection, BadgeBandsRoundHalvesToEvenAndEndInTheLaterColour) {
    // Bold "W" (the style after an empty list) is 115 wide: bands at
    // round(0), round(57.5) = 58, round(115), round(172.5) = 172, round(230).
    Job bold;
    bold.Print("Demo", {});
    // Plain "W" is 105 wide: round(52.5) = 52, 105, round(157.5) = 158, 210.
    Job plain;
    plain.Print("Demo", {"x"});
    // Each badge draws one line for each m from 0 to 2w, in four bands. A band's last m is drawn
    // again as the next band's first, so bold draws 59 + 58 + 58 + 59 = 234 lines over m 0 to 230,
    // and `last` keeps the later colour at each shared m.
    const struct {
        Job* job;
        double w;
        std::map<int, std::uint32_t> colourAt; // m -> colour it ends in
        std::size_t lines;
    } cases[] = {
        {&bold,
         115,
         {{0, 0xFFFF00},
          {57, 0xFFFF00},
          {58, 0x00FF00},
          {115, 0x00FFFF},
          {172, 0x0000FF},
          {173, 0x0000FF},
          {230, 0x0000FF}},
         59 + 58 + 58 + 59},
        {&plain,
         105,
         {{52, 0x00FF00},
          {53, 0x00FF00},
          {105, 0x00FFFF},
          {157, 0x00FFFF},
          {158, 0x0000FF},
          {210, 0x0000FF}},
         53 + 54 + 54 + 53},
    };
    for (const auto& c : cases) {
        const auto lines = c.job->printer.Lines();
        EXPECT_EQ(lines.size(), c.lines);
        std::map<int, std::uint32_t> last;
        for (const auto& l : lines) {
            // Each line runs from (11500 - w - m, 15000) to (11500 - m, 14800).
            const int m = static_cast<int>(11500 - l.x2);
            EXPECT_DOUBLE_EQ(l.x, 11500 - c.w - m);
            EXPECT_DOUBLE_EQ(l.y, 15000);
            EXPECT_DOUBLE_EQ(l.y2, 15000 - 200);
            last[m] = l.lColour;
        }
        for (const auto& [m, colour] : c.colourAt)
            EXPECT_EQ(last.at(m), colour) << "m=" << m;
        EXPECT_EQ(last.begin()->first, 0);
    }
}

TEST(PrintCollection, PagesHoldLinesUntilTenLineHeightsAreLeft) {
    Job job;
    EXPECT_EQ(job.Print("Listing", Numbered(500), "1024 bytes"), PrintResult::Printed);
    // 500 lines at 68 a page give (500 + 67) / 68 = 8 pages: seven full pages and 500 - 476 = 24
    // lines on the last.
    const int pages = (500 + kLinesPerPage - 1) / kLinesPerPage;
    EXPECT_EQ(job.printer.Count(Op::NewPage), pages - 1);
    EXPECT_EQ(job.lEvents, pages - 1);

    std::map<int, std::vector<Op>> byPage;
    for (const auto& op : job.printer.Texts())
        byPage[op.lPage].push_back(op);
    ASSERT_EQ(static_cast<int>(byPage.size()), pages);
    int next = 1;
    for (auto& [page, ops] : byPage) {
        const int lines = page < pages ? kLinesPerPage : 500 - (pages - 1) * kLinesPerPage;
        // Every page adds a title, an empty line and a footer to its lines, hence lines + 3 texts.
        ASSERT_EQ(static_cast<int>(ops.size()), lines + 3) << "page " << page;
        EXPECT_EQ(ops[0].sText, "Listing");
        // Later pages centre the title on the whole sheet.
        EXPECT_DOUBLE_EQ(ops[0].x, ((page == 1 ? 11500 : 12500) - 7 * 115) / 2.0);
        for (int i = 0; i < lines; ++i) {
            EXPECT_EQ(ops[2 + i].sText, "line " + std::to_string(next++));
            EXPECT_DOUBLE_EQ(ops[2 + i].y, 400 + 200 * i);
            EXPECT_FALSE(ops[2 + i].bBold || ops[2 + i].bUnderline);
        }
        // With a subtitle, the footer puts it before the app name and is not bold.
        EXPECT_EQ(ops.back().sText, "1024 bytes - Varnex v2.0.0 - Page " + std::to_string(page));
        EXPECT_DOUBLE_EQ(ops.back().y, kFooterY);
        EXPECT_FALSE(ops.back().bBold);
    }
    EXPECT_EQ(next, 501);
}

// The question lists at most the first five lines, then "... and N more line", with an s only when
// N is not 1.
TEST(PrintCollection, WrappingQuestionNamesTheFirstLinesAndCountsTheRest) {
    const struct {
        std::size_t lLines;
        std::string sTail; // what follows the fifth line, before the choices
    } cases[] = {{1, ""}, {5, ""}, {6, "\n... and 1 more line"}, {500, "\n... and 495 more lines"}};
    for (const auto& c : cases) {
        std::vector<std::string> tooLong;
        std::string sShown;
        for (std::size_t i = 0; i < c.lLines; ++i) {
            tooLong.push_back("10 PRINT " + std::to_string(i));
            if (i < 5) sShown += "\n10 PRINT " + std::to_string(i);
        }
        EXPECT_EQ(WrappingQuestion(tooLong),
                  "There are lines too long to fit in the page:\n" + sShown + c.sTail +
                      "\n\nSelect YES to print wrapped, NO to print without wrapping, or CANCEL "
                      "to abort printing.")
            << c.lLines;
    }
}

TEST(PrintCollection, WrappingQuestionAndItsThreeAnswers) {
    const std::string fits(100, 'A'); // 100 bold characters are exactly the printable width
    const std::string longB(250, 'B');
    const std::string longC(101, 'C');
    const std::vector<std::string> lines{fits, longB, longC};
    // Only the lines that are too long are listed, each cut to 80 characters and marked with
    // "...".
    const std::string question = "There are lines too long to fit in the page:\n\n" +
                                 std::string(80, 'B') + "...\n" + std::string(80, 'C') + "..." +
                                 "\n\nSelect YES to print wrapped, NO to print without wrapping, "
                                 "or CANCEL to abort printing.";
    // Yes wraps at 100 characters, so 250 Bs give 100, 100 and 50, and 101 Cs give 100 and 1. No
    // prints the lines whole, and Cancel stops after the title and the empty line.
    const struct {
        MessageButton answer;
        PrintResult result;
        std::vector<std::string> printed; // between the empty line and the footer
    } cases[] = {
        {MessageButton::Yes,
         PrintResult::Printed,
         {fits, std::string(100, 'B'), std::string(100, 'B'), std::string(50, 'B'),
          std::string(100, 'C'), "C"}},
        {MessageButton::No, PrintResult::Printed, {fits, longB, longC}},
        {MessageButton::Cancel, PrintResult::Cancelled, {}},
    };
    for (const auto& c : cases) {
        Job job;
        job.prompt.answers = {c.answer};
        EXPECT_EQ(job.Print("Wide", lines), c.result);
        ASSERT_EQ(job.prompt.shown.size(), 1u);
        EXPECT_EQ(job.prompt.shown[0].sText, question);
        EXPECT_EQ(job.prompt.shown[0].sTitle, "Varnex v2.0.0 - Wrapping Needed!");
        EXPECT_EQ(job.prompt.shown[0].eStyle, MessageStyle::ExclamationYesNoCancel);
        auto texts = TextsOf(job.printer.Texts());
        // On cancel the title and empty line are already sent; KillDoc follows, EndDoc comes last,
        // and no badge lines are drawn.
        if (c.answer == MessageButton::Cancel) {
            EXPECT_EQ(texts, (std::vector<std::string>{"Wide", ""}));
            ASSERT_GE(job.printer.ops.size(), 2u);
            EXPECT_EQ(job.printer.ops[job.printer.ops.size() - 2].eKind, Op::KillDoc);
            EXPECT_EQ(job.printer.ops.back().eKind, Op::EndDoc);
            EXPECT_TRUE(job.printer.Lines().empty());
        } else {
            // The texts are the title, the empty line, the printed lines and the footer, hence the
            // + 3 and a slice that drops two texts at the front and one at the end.
            ASSERT_EQ(texts.size(), c.printed.size() + 3);
            EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.end() - 1), c.printed);
        }
        EXPECT_EQ(job.busy.changes, (std::vector<bool>{true, false}));
    }
}

TEST(PrintCollection, WidthNarrowerThanOneCharacterWrapsOneCharacterALine) {
    Job job;
    // A width of 100 is narrower than one character, so wrapping puts each character on its own
    // line, and the empty line stays a single empty line.
    job.printer.dPrintableWidth = 100;
    job.prompt.answers = {MessageButton::Yes};
    EXPECT_EQ(job.Print("T", {"abc", ""}), PrintResult::Printed);
    const auto texts = TextsOf(job.printer.Texts());
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.end() - 1),
              (std::vector<std::string>{"a", "b", "c", ""}));
}

// Page 1 puts a title wider than the printable width at x 0. Later pages centre it on 12500, so
// 104 characters at 115 give (12500 - 11960) / 2 = 270, while 120 characters, 13800 wide, also
// start at 0.
TEST(PrintCollection, TitleWiderThanThePrintableWidthStartsAtTheLeftEdge) {
    const struct {
        std::size_t titleChars;
        double secondPageX;
    } cases[] = {
        {104, (12500 - 104 * 115) / 2.0}, // wider than the printable area, narrower than the sheet
        {120, 0},                         // wider than the sheet
    };
    for (const auto& c : cases) {
        Job job;
        job.prompt.answers = {MessageButton::No};
        // kLinesPerPage + 1 lines force a second page, so both title positions are shown.
        job.Print(std::string(c.titleChars, 'T'), Numbered(kLinesPerPage + 1));
        std::vector<double> titleX;
        for (const auto& op : job.printer.Texts())
            if (op.sText[0] == 'T') titleX.push_back(op.x);
        EXPECT_EQ(titleX, (std::vector<double>{0, c.secondPageX}));
    }
}

// A given font reaches the printer as it is; with no font, Courier New at size 8 is used.
TEST(PrintCollection, FontGivenOrDefault) {
    Job given;
    PrintFont font{"DejaVu Sans Mono", 10.5, false, true, false, true};
    given.Print("T", {"x"}, "", font);
    ASSERT_EQ(given.printer.fonts.size(), 1u);
    EXPECT_EQ(given.printer.fonts[0].sName, "DejaVu Sans Mono");
    EXPECT_EQ(given.printer.fonts[0].dSize, 10.5);
    EXPECT_TRUE(given.printer.fonts[0].bItalic && given.printer.fonts[0].bStrikeThrough);

    Job none;
    none.Print("T", {"x"});
    ASSERT_EQ(none.printer.fonts.size(), 1u);
    EXPECT_EQ(none.printer.fonts[0].sName, "Courier New");
    EXPECT_EQ(none.printer.fonts[0].dSize, 8);
    EXPECT_FALSE(none.printer.fonts[0].bItalic || none.printer.fonts[0].bStrikeThrough);
}

// A refused dialog returns Cancelled before anything reaches the printer, the busy recorder or the
// log.
TEST(PrintCollection, CancelledDialogDoesNothingAtAll) {
    Job job;
    job.dialog.bAccept = false;
    EXPECT_EQ(job.Print("T", Numbered(3)), PrintResult::Cancelled);
    EXPECT_EQ(job.dialog.lShown, 1);
    EXPECT_TRUE(job.printer.ops.empty());
    EXPECT_TRUE(job.printer.fonts.empty());
    EXPECT_TRUE(job.busy.changes.empty());
    EXPECT_TRUE(job.log.entries.empty());
}

// A failing dialog is logged as error 482, and nothing else happens.
TEST(PrintCollection, FailedDialogIsLoggedAndPrintsNothing) {
    Job job;
    job.dialog.bFail = true;
    EXPECT_EQ(job.Print("T", Numbered(3)), PrintResult::Failed);
    EXPECT_TRUE(job.printer.ops.empty());
    EXPECT_TRUE(job.busy.changes.empty());
    EXPECT_EQ(job.log.Texts(), std::vector<std::string>{"Error 482 (Printer error) happened in "
                                                        "PrintCollection at line 1"});
}

// At height 2400 a page is full at 2400 - 2000 = 400, exactly where the first line would go, so no
// line fits and error 5 is logged. lFailAtText picks which text call fails, with 0 being the
// title.
TEST(PrintCollection, FailuresAreLoggedTheDocumentDroppedAndThePointerRestored) {
    const struct {
        const char* sCase;
        double pageHeight;
        int failAtText;
        std::string sLog;
    } cases[] = {
        {"page too small for one line", 2400, -1,
         "Error 5 (Page too small to hold a line below the title) happened in PrintCollection "
         "at line 7"},
        {"printer fails on the title", 16000, 0,
         "Error 482 (Printer error) happened in PrintCollection at line 4"},
        {"printer fails on a line", 16000, 5,
         "Error 482 (Printer error) happened in PrintCollection at line 7"},
    };
    for (const auto& c : cases) {
        Job job;
        job.printer.dPageHeight = c.pageHeight;
        job.printer.lFailAtText = c.failAtText;
        EXPECT_EQ(job.Print("T", Numbered(100)), PrintResult::Failed) << c.sCase;
        EXPECT_EQ(job.log.Texts(), std::vector<std::string>{c.sLog}) << c.sCase;
        // Each failure is logged once at severity 1, and the document ends with KillDoc and no
        // EndDoc. The busy pointer is still cleared.
        EXPECT_EQ(job.log.entries.at(0).eSeverity, 1);
        EXPECT_EQ(job.printer.Count(Op::NewPage), 0) << c.sCase;
        EXPECT_EQ(job.printer.ops.back().eKind, Op::KillDoc) << c.sCase;
        EXPECT_EQ(job.printer.Count(Op::EndDoc), 0) << c.sCase;
        EXPECT_EQ(job.busy.changes, (std::vector<bool>{true, false})) << c.sCase;
        EXPECT_TRUE(job.prompt.shown.empty()) << c.sCase;
    }
}

// The footer joins the subtitle, app name and page with " - ", leaving out an empty subtitle.
TEST(PrintCollection, FooterTexts) {
    EXPECT_EQ(PageFooter("1024 bytes", kApp, 1), "1024 bytes - Varnex v2.0.0 - Page 1");
    EXPECT_EQ(PageFooter("", kApp, 12), "Varnex v2.0.0 - Page 12");
}

// varnex-cli list and vars, run as a user runs them.
#include "BasicTestBytes.h"
#include "BasicTokenizer.h"
#include "CliTest.h"
#include "OpusImageWriter.h"
#include "VariableEncoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace varnex {
namespace {

using test::CliRun;

// Fixture for running the built varnex-cli, with a helper that stores an image built in memory so
// that commands can be pointed at it.
class Cli : public test::CliTest {
protected:
    // Every call writes to the same name, disk.opd, in the test folder, so a later call replaces
    // the earlier image. The path comes back quoted, ready to be joined into a command line.
    std::string WriteImage(const ByteString& image) {
        return test::Quoted(m_dir.Write("disk.opd", image));
    }
};

// The sample disk shipped with the sources, quoted because the source path may hold spaces.
const std::string kDemo = test::Quoted(VARNEX_SOURCE_DIR "/samples/demo.opd");

TEST_F(Cli, ListsTheDemoProgramPlainAndExpanded) {
    CliRun r = Run("list " + kDemo + " 1");
    EXPECT_EQ(r.status, 0) << r.err;
    // Only the first line of the plain listing is compared whole. It must match byte for byte,
    // including the non-ASCII sign, which is kept as UTF-8.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "  10 REM \xC2\xA9 2026 Varnex demo disk");
    EXPECT_NE(r.out.find("\n  30 PRINT \"VARNEX demo\"\n"), std::string::npos);
    EXPECT_TRUE(r.err.empty());

    // With --expand, control codes inside strings appear in braces and every line ends with
    // {ENTER}. Each number literal is followed by the value stored for it, so 1E-3 is shown with
    // {.001}.
    r = Run("list " + kDemo + " 1 --expand");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("  30 PRINT \"{AT 1,10}{INK 2}{BRIGHT 1}VARNEX{INK 0}{BRIGHT 0} "
                         "demo\"{ENTER}\n"),
              std::string::npos);
    EXPECT_NE(r.out.find(" 140 DATA 3{3},-5{-5},1E-3{.001}{ENTER}\n"), std::string::npos);
}

TEST_F(Cli, UnicodeListingOfGraphicsSignsAndColours) {
    // The sixteen codes from 0x80 to 0x8F, in order, all inside one PRINT string.
    std::string sGraphics;
    for (int code = 0x80; code <= 0x8F; ++code)
        sGraphics.push_back(static_cast<char>(code));
    OpusImageWriter writer;
    writer.AddFile(
        0, 32768, 0, "graphics",
        zxbuild::TokenizeBasicProgram(
            "10 REM \\* 2026 `5\n"
            "20 PRINT \"" +
            sGraphics +
            "\"\n"
            "30 PRINT \"\\{16}\\{2}\\{17}\\{6}\\{18}\\{1}\\a\\b\\u\\{22}\\{1}\\{2}\";7\n"));
    const std::string image = WriteImage(writer.Build());
    // With --utf8 the first of those codes becomes a plain space, and the other fifteen become
    // Unicode block characters in the order of their codes.
    const std::string sLine20 =
        "  20 PRINT \" \u259D\u2598\u2580\u2597\u2590\u259A\u259C\u2596\u259E\u258C\u259B"
        "\u2584\u259F\u2599\u2588\"";
    // Colour and position codes are spelled in braces even without --expand. The number 7 after
    // the semicolon shows only as written, while the expanded export also adds its stored value as
    // {7}.
    const std::string sLine30 = "  30 PRINT \"{INK 2}{PAPER 6}{FLASH 1}{A}{B}{U}{AT 1,2}\";7";

    CliRun r = Run("list " + image + " 1 --utf8");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "  10 REM \u00A9 2026 \u00A35\n" + sLine20 + "\n" + sLine30 + "\n");

    // The file: CR LF line ends and one more at the end, as every listing.
    const std::string txt = m_dir / "graphics.txt";
    // The file gets the UTF-8 characters of the listing plus the {ENTER} marks and stored values
    // that --expand adds.
    r = Run("export " + image + " 1 " + test::Quoted(txt) + " --utf8 --expand");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::ReadFile(txt), "  10 REM \u00A9 2026 \u00A35{ENTER}\r\n" + sLine20 +
                                       "{ENTER}\r\n" + sLine30 + "{7}{ENTER}\r\n\r\n");
}

TEST_F(Cli, ShowsEveryVariableOfTheDemoProgram) {
    // Rows are name, kind and value separated by tabs, with array elements joined by "; ". Each
    // row is searched for on its own, so their order and any extra rows are not checked.
    const CliRun r = Run("vars " + kDemo + " 1");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* row :
         {"a$\tString\tOpus Discovery\n", "x\tNumeric\t-1\n", "total\tNumeric\t1234.5\n",
          "b(2,3)\tNum Array\t1; 2.5; -3; .001; 65536; 1.5E+10\n",
          "c$(2,5)\tChar Array\tH; E; L; L; O; W; O; R; L; D\n",
          "i\tFOR-NEXT\tValue: 4; Limit: 3; Step: 1; Line: 70:2\n"})
        EXPECT_NE(r.out.find(row), std::string::npos) << row;
}

TEST_F(Cli, DuplicatesListedAndFaultsOnTheErrorStream) {
    OpusImageWriter writer;
    writer.AddFile(0, 32768, 0, "dup",
                   zxbuild::TokenizeBasicProgram("10 CLS\n10 STOP\n") +
                       zxbuild::EncodeNumberVariable("n", 1) +
                       zxbuild::EncodeNumberVariable("n", 2) + "\x80");
    const std::string image = WriteImage(writer.Build());

    // --verbose: each fault in the log's own form.
    CliRun r = Run("list " + image + " 1 --verbose");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "  10 CLS \n");
    EXPECT_NE(r.err.find("Error 457 (This key is already associated with an element of this "
                         "collection) happened in AnalyzeBlock at line 22"),
              std::string::npos);

    // The area ends with the 0x80 that marks its end in memory: no fault.
    r = Run("vars " + image + " 1 --verbose");
    EXPECT_EQ(r.status, 0);
    // Unlike program lines, both variables called n are shown, in the order they are stored.
    EXPECT_EQ(r.out, "n\tNumeric\t1\nn\tNumeric\t2\n");
    EXPECT_EQ(r.err.find("CreateVariable"), std::string::npos) << r.err;
}

// list, vars and export say what the decoding found in the same words: each
// kind once, a repeated line by its number, and nothing for a FOR-NEXT loop
// typed as a direct command (its line number is above 32767, but it is
// listed).
TEST_F(Cli, EveryCommandSaysTheProgramsFaultsInTheSameWords) {
    OpusImageWriter writer;
    writer.AddFile(
        0, 32768, 0, "damaged",
        zxbuild::TokenizeBasicProgram("10 CLS\n20 STOP\n20 STOP\n") +
            test::Bytes({0xE6, 0, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0xFE, 0xFF, 2}) +
            test::Bytes({0x61, 0, 0, 5}));
    const std::string image = WriteImage(writer.Build());
    // Builds the two fault lines each command must print, prefixed by that command's own name, so
    // the three commands can be compared word for word.
    const auto faults = [](const std::string& sWho) {
        return sWho + "line 20 appears twice; the second copy is not listed\n" + sWho +
               "a saved variable is damaged or cut short; it is not listed\n";
    };
    CliRun r = Run("list " + image + " 1");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, faults("varnex-cli list: "));
    r = Run("vars " + image + " 1");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "f\tFOR-NEXT\tValue: 1; Limit: 3; Step: 1; Line: 65534:2\n");
    EXPECT_EQ(r.err, faults("varnex-cli vars: "));
    const std::string sOut = test::Quoted(m_dir.Write("out.txt", ""));
    r = Run("export " + image + " 1 " + sOut + " --force");
    EXPECT_EQ(r.status, 0) << r.err;
    // export may print more after the faults, so only the text up to and including the second line
    // break is compared.
    EXPECT_EQ(r.err.substr(0, r.err.find("\n", r.err.find("\n") + 1) + 1),
              faults("varnex-cli export: "));
}

TEST_F(Cli, ControlCharactersInADamagedNameKeepOneRowPerVariable) {
    OpusImageWriter writer;
    // x, a tab, then a line break marked as the name's last character.
    writer.AddFile(0, 32768, 0, "names",
                   test::Bytes({0xB8, 0x09, 0x8A, 0, 0, 1, 0, 0}) +
                       zxbuild::EncodeNumberVariable("y", 2));
    const CliRun r = Run("vars " + WriteImage(writer.Build()) + " 1");
    EXPECT_EQ(r.status, 0) << r.err;
    // Each control character of the damaged name prints as '?', so the tab and the line break can
    // neither split the row nor add a column.
    EXPECT_EQ(r.out, "x??\tNumeric\t1\ny\tNumeric\t2\n");
}

TEST_F(Cli, ExitStatuses) {
    struct Case {
        std::string sArgs;
        int lStatus;
    };
    // Status 1 means wrong usage: a missing or extra argument, an unknown option, or options that
    // do not go together or do not fit the command or output type. Status 2 means a disk or index
    // that cannot be used, and 0 means success.
    const Case cases[] = {
        {"list", 1},
        {"list " + kDemo, 1},
        {"list " + kDemo + " 1 2", 1},
        {"list " + kDemo + " 1 --bogus", 1},
        {"vars " + kDemo, 1},
        {"vars " + kDemo + " 1 --expand", 1},
        {"list " + kDemo + " 0", 2},
        {"list " + kDemo + " 99", 2},
        {"vars " + kDemo + " x", 1}, // an INDEX that is no number is wrong usage
        {"list /nonexistent/disk.opd 1", 2},
        {"vars /nonexistent/disk.opd 1", 2},
        {"list " + kDemo + " 2", 0}, // any file can be read as a program
        {"list " + kDemo + " 1 --zmakebas --expand", 1},
        {"list " + kDemo + " 1 --zmakebas --utf8", 1},
        {"export " + kDemo + " 1 x.bin --utf8", 1},
        {"export " + kDemo + " 1 x.tap --zmakebas", 1},
    };
    for (const Case& c : cases) {
        const CliRun r = Run(c.sArgs);
        EXPECT_EQ(r.status, c.lStatus) << c.sArgs << "\n" << r.err;
        // Every failing run must explain itself on the error stream.
        if (c.lStatus != 0) {
            EXPECT_FALSE(r.err.empty()) << c.sArgs;
        }
    }
}

TEST_F(Cli, DamagedImagesEndCleanly) {
    const std::string demo = test::ReadFile(VARNEX_SOURCE_DIR "/samples/demo.opd");
    ASSERT_FALSE(demo.empty());
    // The demo is cut to nothing and at three points inside it, and each truncated image is run
    // through both commands.
    for (const std::size_t cut :
         {std::size_t{0}, std::size_t{300}, std::size_t{2100}, std::size_t{2400}}) {
        const std::string image = WriteImage(demo.substr(0, cut));
        for (const char* command : {"list ", "vars "}) {
            const CliRun r = Run(command + image + " 1");
            // Only success or failure status 2 is allowed. Status 1, which means wrong usage, or
            // any other status fails the test.
            EXPECT_TRUE(r.status == 0 || r.status == 2) << command << cut << " " << r.status;
        }
    }
}

} // namespace
} // namespace varnex

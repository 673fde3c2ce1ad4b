// The tokeniser form of a listing judged by the tokeniser itself: Debian's
// zmakebas must rebuild, from what varnex-cli writes, the very program bytes
// the listing was made of. The programs come from zmakebas (whose hidden
// numbers it rebuilds from their digits) and from our own fixture writer
// (with hidden numbers no digits give, which are written byte for byte).
#include "BasicTokenizer.h"
#include "CliRunner.h"
#include "OpusImageWriter.h"
#include "PeerTools.h"
#include "ZmakebasPrograms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace varnex {
namespace {

using test::OnPath;

class ZmakebasRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("zmakebas"))
            GTEST_SKIP() << "zmakebas not installed (Debian package zmakebas): round trip not "
                            "checked";
    }

    // The headerless program zmakebas makes of sSource ("" when it fails).
    std::string Tokenise(const std::string& sSource, const std::string& sName) {
        const std::string bas = m_dir.Write(sName + ".bas", sSource);
        const std::string raw = m_dir / (sName + ".raw");
        if (std::system(("zmakebas -r -o " + test::Quoted(raw) + " " + test::Quoted(bas) +
                         " >/dev/null 2>&1")
                            .c_str()) != 0)
            return {};
        return test::ReadFile(raw);
    }

    // Puts sProgram on a disk, exports its listing for zmakebas and
    // tokenises that again.
    void ExpectRoundTrip(const ByteString& sProgram) {
        OpusImageWriter writer;
        writer.AddFile(0, 10, static_cast<std::uint16_t>(sProgram.size()), "prog", sProgram);
        const std::string image = test::Quoted(m_dir.Write("disk.opd", writer.Build()));
        const std::string txt = m_dir / "prog.txt";
        const test::CliRun exported = test::RunCli(
            m_dir, "export " + image + " 1 " + test::Quoted(txt) + " --zmakebas --force");
        ASSERT_EQ(exported.status, 0) << exported.err;
        const std::string sText = test::ReadFile(txt);
        // The command's listing is the file's text.
        EXPECT_EQ(test::RunCli(m_dir, "list " + image + " 1 --zmakebas").out, sText);

        const std::string rebuilt = Tokenise(sText, "again");
        ASSERT_FALSE(rebuilt.empty()) << "zmakebas refused:\n" << sText;
        EXPECT_EQ(rebuilt, sProgram) << sText;
    }

    test::TempFolder m_dir;
};

TEST_F(ZmakebasRoundTrip, ProgramsMadeByZmakebas) {
    const char* programs[] = {
        test::kEveryKeywordProgram,
        test::kEveryNumberFormProgram,
        // Names with digits, which are no numbers.
        "10 LET b1=2: LET a2b=b1+3: PRINT a2b*10\n",
        // Colour controls, UDGs, the pound and copyright signs, every block
        // graphic, backslashes and at signs, in strings and after REM.
        R"(10 PRINT "\{16}\{2}red\{16}\{0} \{17}\{6}paper\{17}\{7} \{18}\{1}flash\{18}\{0}"
20 PRINT "\{19}\{1}bright\{20}\{1}inverse\{21}\{1}over\{22}\{10}\{5}at\{23}\{34}\{0}"
30 PRINT "\a\b\c\d\e\f\g\h\i\j\k\l\m\n\o\p\q\r\s\t\u";"`12 \* \\ \@"
40 REM \{16}\{3}magenta ink in a REM \a\b ` \* \\ \@ "GO TO 10 \{92}
50 PRINT "\  \ '\' \''\. \: \.'\:'\ .\ :\'.\'::.\.:\:.\::"
60 PRINT INK 2;"\{245}";: GO TO 10
)",
    };
    for (const char* source : programs) {
        const std::string program = Tokenise(source, "first");
        ASSERT_FALSE(program.empty()) << source;
        ExpectRoundTrip(program);
    }
}

TEST_F(ZmakebasRoundTrip, HiddenNumbersNoDigitsGiveAndSpaces) {
    using zxbuild::EncodeBasicLine;
    using zxbuild::HiddenNumber;
    using zxbuild::TokenizeBasicLine;
    // A GO TO that jumps elsewhere than it shows, a DATA item stored
    // negative, DEF FN with the slot behind its parameter, spaces between
    // the parts of a statement.
    const ByteString program =
        EncodeBasicLine(10, "\xEC" + HiddenNumber("10", 9000) + "\r") +
        EncodeBasicLine(20, "\xE4-" + HiddenNumber("5", -5) + "," + HiddenNumber("1", 1) + "\r") +
        EncodeBasicLine(30, "\xCE"
                            "f(x" +
                                ByteString("\x0E\0\0\0\0\0", 6) + ")=x*2\r") +
        EncodeBasicLine(40, "\xF5 a ;  b\r") + EncodeBasicLine(50, TokenizeBasicLine("STOP"));
    ExpectRoundTrip(program);
}

} // namespace
} // namespace varnex

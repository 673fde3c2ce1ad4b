// Our plain listing against Debian's listbasic (fuse-emulator-utils) on
// programs tokenised by zmakebas. Both must agree on the line numbers and on
// every visible character; the known differences of presentation are
// normalised away: listbasic right-aligns numbers five wide, spaces keywords
// as the ROM does and keeps trailing spaces (so spaces are not compared),
// drops control codes (so do we in the plain listing), writes graphics as
// escapes (\a..\u for UDGs, which the plain listing leaves out; two of
// " '.:" for block graphics, which it shows as "?") and © as \*.
#include "BasicAnalysis.h"
#include "PeerTools.h"
#include "RecordingLog.h"
#include "ZmakebasPrograms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace varnex {
namespace {

namespace fs = std::filesystem;

using test::OnPath;

using test::CaptureOutput;

struct ListedLine {
    int lNumber;
    std::string sText; // visible characters only
};

bool operator==(const ListedLine& a, const ListedLine& b) {
    return a.lNumber == b.lNumber && a.sText == b.sText;
}

void PrintTo(const ListedLine& l, std::ostream* os) {
    *os << l.lNumber << " [" << l.sText << "]";
}

std::string WithoutSpaces(const std::string& s) {
    std::string out;
    for (const char c : s)
        if (c != ' ') out.push_back(c);
    return out;
}

bool IsBlockChar(char c) {
    return c == ' ' || c == '\'' || c == '.' || c == ':';
}

// listbasic's text of one line in our 8-bit character set.
std::string MapListbasicEscapes(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out.push_back(s[i]);
        } else if (s[i + 1] == '*') {
            out.push_back('\xA9');
            ++i;
        } else if (s[i + 1] >= 'a' && s[i + 1] <= 'u') {
            ++i;
        } else if (i + 2 < s.size() && IsBlockChar(s[i + 1]) && IsBlockChar(s[i + 2])) {
            out.push_back('?');
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

std::vector<ListedLine> ParseListbasic(const std::string& output) {
    std::vector<ListedLine> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        if (line.size() < 5) continue;
        lines.push_back(
            {std::stoi(line.substr(0, 5)), WithoutSpaces(MapListbasicEscapes(line.substr(5)))});
    }
    return lines;
}

// The program bytes of a tape holding one BASIC file: a 19-byte header
// block, then the data block (flag byte, data, checksum).
std::string ProgramFromTape(const std::string& tap) {
    if (tap.size() < 2 + 19 + 2) return {};
    const std::size_t dataBlock = 2 + 19;
    const auto len = static_cast<std::size_t>(static_cast<unsigned char>(tap[dataBlock]) |
                                              static_cast<unsigned char>(tap[dataBlock + 1]) << 8);
    if (len < 2 || tap.size() < dataBlock + 2 + len) return {};
    return tap.substr(dataBlock + 3, len - 2);
}

std::vector<ListedLine> OurListing(const std::string& data, test::RecordingLog& log) {
    std::vector<ListedLine> lines;
    for (const auto& l : AnalyzeBlock(data, log).Lines)
        lines.push_back({l.oLine.LineNumber(), WithoutSpaces(l.oLine.UnexpandedLine().substr(5))});
    return lines;
}

class ListbasicInterop : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!OnPath("zmakebas") || !OnPath("listbasic"))
            GTEST_SKIP() << "zmakebas or listbasic not installed (Debian packages zmakebas, "
                            "fuse-emulator-utils): interoperability not checked";
        m_dir = fs::temp_directory_path() /
                ("varnex-interop-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }
    fs::path m_dir;
};

TEST_P(ListbasicInterop, SameLinesAndCharacters) {
    const fs::path bas = m_dir / "prog.bas";
    const fs::path tap = m_dir / "prog.tap";
    std::ofstream(bas) << GetParam();
    ASSERT_EQ(std::system(("zmakebas -a 10 -n prog -o '" + tap.string() + "' '" + bas.string() +
                           "' >/dev/null 2>&1")
                              .c_str()),
              0);
    std::ifstream in(tap, std::ios::binary);
    const std::string tape((std::istreambuf_iterator<char>(in)), {});
    const std::string data = ProgramFromTape(tape);
    ASSERT_FALSE(data.empty()) << "zmakebas wrote no program";

    test::RecordingLog log;
    const std::vector<ListedLine> ours = OurListing(data, log);
    const std::vector<ListedLine> theirs =
        ParseListbasic(CaptureOutput("listbasic '" + tap.string() + "'"));
    EXPECT_TRUE(log.entries.empty());
    ASSERT_FALSE(theirs.empty()) << "listbasic printed nothing";
    EXPECT_EQ(ours, theirs);
}

// zmakebas escapes: \{n} a byte, \a..\u a UDG, \* ©, \ and two of " '.:" a
// block graphic. A few bytes are read differently on purpose and stay out of
// the sources (the unit tests cover them): listbasic gives the TAB control
// two operand bytes where our listing takes one, and reads code 127 and UDGs
// T and U outside strings as 128K keywords.
INSTANTIATE_TEST_SUITE_P(
    Programs, ListbasicInterop,
    ::testing::Values(
        test::kEveryKeywordProgram, test::kEveryNumberFormProgram,
        // Colour and position controls inside strings and REM, UDGs, ©,
        // block graphics.
        R"(10 PRINT "\{16}\{2}red\{16}\{0} \{17}\{6}paper\{17}\{7} \{18}\{1}flash\{18}\{0}"
20 PRINT "\{19}\{1}bright\{20}\{1}inverse\{21}\{1}over\{22}\{10}\{5}at"
30 PRINT "\a\b\c\d\e\f\g\h\i\j\k\l\m\n\o\p\q\r\s\t\u"
40 PRINT "\* 2026 Varnex ";"\*"
50 REM \{16}\{3}magenta ink in a REM \a\b
60 PRINT "\  \ '\' \''\. \: \.'\:'\ .\ :\'.\'::.\.:\:.\::"
70 GO TO 10
)"));

} // namespace
} // namespace varnex

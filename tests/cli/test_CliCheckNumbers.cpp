// varnex-cli list --check-numbers, run as a user runs it.

#include "BasicTokenizer.h"
#include "OpusImageWriter.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace varnex {
namespace {

struct Result {
    int lStatus = -1;
    std::string sOut;
    std::string sErr;
};

class CheckNumbers : public testing::Test {
protected:
    Result Run(const std::string& sArgs) {
        const std::string out = m_dir / "out", err = m_dir / "err";
        const std::string command = std::string("'") + VARNEX_CLI + "' " + sArgs + " >'" + out +
                                    "' 2>'" + err + "' </dev/null";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::ReadFile(out), test::ReadFile(err)};
    }

    std::string Image(const ByteString& program) {
        OpusImageWriter writer;
        writer.AddFile(0, 10, static_cast<std::uint16_t>(program.size()), "prot", program);
        return "'" + m_dir.Write("disk.opd", writer.Build()) + "'";
    }

    test::TempFolder m_dir;
};

ByteString GoToHiding(std::uint16_t lLine, std::string_view sDigits, double value) {
    ByteString body = zxbuild::TokenizeBasicLine("GO TO");
    body.pop_back();
    return zxbuild::EncodeBasicLine(lLine, body + zxbuild::HiddenNumber(sDigits, value) + "\x0D");
}

TEST_F(CheckNumbers, NamesTheLinesOnTheErrorStreamAndSucceeds) {
    const std::string image =
        Image(zxbuild::TokenizeBasicProgram("10 CLS\n") + GoToHiding(20, "10", 9000) +
              zxbuild::TokenizeBasicProgram("30 PRINT 1\n") + GoToHiding(140, "1", 2));
    const Result plain = Run("list " + image + " 1");
    const Result checked = Run("list " + image + " 1 --check-numbers");
    EXPECT_EQ(checked.lStatus, 0);
    EXPECT_EQ(checked.sOut, plain.sOut); // the listing is the same
    EXPECT_EQ(plain.sErr, "");
    EXPECT_EQ(checked.sErr,
              "varnex-cli list: Hidden numbers differ from the text in lines 20, 140\n"
              "varnex-cli list: line 20 shows 10, holds 9000\n"
              "varnex-cli list: line 140 shows 1, holds 2\n");
}

TEST_F(CheckNumbers, SilentWhenEveryNumberAgrees) {
    const Result r = Run("list '" VARNEX_SOURCE_DIR "/samples/demo.opd' 1 --check-numbers");
    EXPECT_EQ(r.lStatus, 0);
    EXPECT_NE(r.sOut.find("  10 REM"), std::string::npos);
    EXPECT_EQ(r.sErr, "");
}

} // namespace
} // namespace varnex

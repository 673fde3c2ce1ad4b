// varnex-cli list --check-numbers, run as a user runs it.

#include "BasicTokenizer.h"
#include "CliTest.h"
#include "OpusImageWriter.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

using test::CliRun;

class CheckNumbers : public test::CliTest {
protected:
    // A single BASIC file named prot, holding the program with 10 and the program's length as its
    // parameters, on an otherwise new disk.
    std::string Image(const ByteString& program) {
        OpusImageWriter writer;
        writer.AddFile(0, 10, static_cast<std::uint16_t>(program.size()), "prot", program);
        return test::Quoted(m_dir.Write("disk.opd", writer.Build()));
    }
};

// Drops the 13 that ends the tokenized GO TO and appends digits whose hidden number is value, then
// ends and numbers the line. For example, 20 with "10" and 9000 shows 10 but holds 9000.
ByteString GoToHiding(std::uint16_t lLine, std::string_view sDigits, double value) {
    ByteString body = zxbuild::TokenizeBasicLine("GO TO");
    body.pop_back();
    return zxbuild::EncodeBasicLine(lLine, body + zxbuild::HiddenNumber(sDigits, value) + "\x0D");
}

TEST_F(CheckNumbers, NamesTheLinesOnTheErrorStreamAndSucceeds) {
    const std::string image =
        Image(zxbuild::TokenizeBasicProgram("10 CLS\n") + GoToHiding(20, "10", 9000) +
              zxbuild::TokenizeBasicProgram("30 PRINT 1\n") + GoToHiding(140, "1", 2));
    const CliRun plain = Run("list " + image + " 1");
    const CliRun checked = Run("list " + image + " 1 --check-numbers");
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.out, plain.out); // the listing is the same
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(checked.err, "varnex-cli list: Hidden numbers differ from the text in lines 20, 140\n"
                           "varnex-cli list: line 20 shows 10, holds 9000\n"
                           "varnex-cli list: line 140 shows 1, holds 2\n");
}

TEST_F(CheckNumbers, SilentWhenEveryNumberAgrees) {
    // Every number on the sample disk agrees with its text, so nothing goes to the error stream.
    const CliRun r =
        Run("list " + test::Quoted(VARNEX_SOURCE_DIR "/samples/demo.opd") + " 1 --check-numbers");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("  10 REM"), std::string::npos);
    EXPECT_EQ(r.err, "");
}

} // namespace
} // namespace varnex

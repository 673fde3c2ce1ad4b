// The one-buffer listing writer: lines appended one after another read as
// each line's own texts, the longest texts a byte can give fit the room the
// writer makes, and its UTF-8 form is exactly the 8-bit form converted.

#include "BasicTestBytes.h"
#include "TextEncoding.h"
#include "clsBASICLine.h"

#include <gtest/gtest.h>

#include <string>

namespace varnex {
namespace {

using test::Bytes;

// Every code once, each with operand bytes after it where it takes any
// (a number marker's five bytes in the floating form), then an AT whose
// operands the end of the body cuts off.
ByteString EveryCode() {
    ByteString body;
    for (int code = 0; code < 256; ++code) {
        body += static_cast<char>(code);
        if (code == 14) body += Bytes({0x81, 0x40, 0, 0, 0});
        if (code >= 16 && code <= 23) body += Bytes({7, 9});
    }
    return body + Bytes({22, 3});
}

TEST(ListingWriter, LinesInOneBufferReadAsEachLineAlone) {
    const ByteString bodies[] = {EveryCode(), Bytes({0xF5, '"', 0x7F, '"', 13}), {}};
    for (const bool bExpand : {false, true}) {
        std::string joined;
        std::string expected;
        std::int32_t lNumber = 1;
        for (const ByteString& body : bodies) {
            clsBASICLine line;
            line.SetLineNumber(lNumber++);
            line.SetBytes(body);
            line.AppendText(joined, bExpand);
            expected += bExpand ? line.ExpandedLine() : line.UnexpandedLine();
        }
        EXPECT_EQ(joined, expected) << (bExpand ? "expanded" : "plain");
    }
}

TEST(ListingWriter, Utf8FormIsTheEightBitFormConverted) {
    const ByteString body = EveryCode();
    for (const bool bExpand : {false, true}) {
        std::string sEightBit;
        std::string sUtf8;
        AppendBASICLineText(sEightBit, 10, body, bExpand, ListingCharset::Windows1252);
        AppendBASICLineText(sUtf8, 10, body, bExpand, ListingCharset::Utf8);
        EXPECT_EQ(sUtf8, ProgramTextToUtf8(sEightBit)) << (bExpand ? "expanded" : "plain");
    }
}

TEST(ListingWriter, TheLongestTextsPerByteAreWrittenWhole) {
    struct Case {
        const char* sWhat;
        ByteString body;
        std::string sUnit; // what each repeat of the body's unit shows, expanded
    };
    const Case cases[] = {
        {"a control's name in braces for every byte", Bytes({6}), "{print_comma}"},
        {"a long keyword set off from a letter", Bytes({'a', 0xF9}), "a RANDOMIZE "},
        // 0.5 x 2^-127, negative: the longest text a number takes.
        {"hidden numbers of the longest text", Bytes({14, 0x01, 0x80, 0, 0, 1}), "{-2.938736E-39}"},
        {"colour controls with three-digit operands", Bytes({19, 255}), "{BRIGHT 255}"},
    };
    constexpr int kRepeats = 300;
    for (const Case& c : cases) {
        ByteString body;
        std::string sExpected = "  10 ";
        for (int i = 0; i < kRepeats; ++i) {
            body += c.body;
            sExpected += c.sUnit;
        }
        std::string out;
        AppendBASICLineText(out, 10, body, true);
        EXPECT_EQ(out, sExpected) << c.sWhat;
    }
}

} // namespace
} // namespace varnex

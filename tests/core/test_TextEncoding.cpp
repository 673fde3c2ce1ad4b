#include "TextEncoding.h"

#include <gtest/gtest.h>

using namespace varnex;

struct EncodingCase {
    const char* name;
    std::string input;
    std::string cp1252;  // expected of Cp1252ToUtf8
    std::string program; // expected of ProgramTextToUtf8
};

TEST(TextEncoding, Cp1252AndProgramText) {
    const EncodingCase cases[] = {
        {"ascii", "10 PRINT", "10 PRINT", "10 PRINT"},
        {"copyright", "\xA9 1982", "\xC2\xA9 1982", "\xC2\xA9 1982"},
        {"euro and undefined", "\x80\x81", "\xE2\x82\xAC\xEF\xBF\xBD", "\xE2\x82\xAC\xEF\xBF\xBD"},
        // A UTF-8 path from the file system beside a Spectrum name.
        {"path and name", "/tmp/caf\xC3\xA9/[\xA9x]", "/tmp/caf\xC3\x83\xC2\xA9/[\xC2\xA9x]",
         "/tmp/caf\xC3\xA9/[\xC2\xA9x]"},
        {"four-byte sequence kept", "\xF0\x9F\x98\x80", "\xC3\xB0\xC5\xB8\xCB\x9C\xE2\x82\xAC",
         "\xF0\x9F\x98\x80"},
        // Broken or overlong sequences are read byte by byte as Windows-1252.
        {"cut sequence", "\xC3", "\xC3\x83", "\xC3\x83"},
        {"overlong", "\xC0\xAF", "\xC3\x80\xC2\xAF", "\xC3\x80\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC",
         "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cp1252ToUtf8(c.input), c.cp1252);
        EXPECT_EQ(ProgramTextToUtf8(c.input), c.program);
    }
}

TEST(TextEncoding, WholeCharactersLengthHoldsBackACutCharacter) {
    const struct {
        std::string text;
        std::size_t lWhole;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC2\xA9", 2},                 // "©" whole
        {"a\xC2", 1},                    // "©" cut after its lead byte
        {"a\xE2\x82", 1},                // "€" cut after two of three bytes
        {"a\xE2\x82\xAC", 4},            // "€" whole
        {"\xF0\x9F\x98", 0},             // a four-byte character cut
        {"\xF0\x9F\x98\x80", 4},         // and whole
        {"\xD0\x96\xD0", 2},             // "Ж" whole, the next one cut
        {"x\xA9", 2},                    // a lone continuation byte is no cut character
        {"x\xC0", 2},                    // nor a byte that starts no sequence
        {"\xC2\xA9\x80\x80\x80\x80", 6}, // stray continuation bytes are passed on
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeCharactersLength(c.text), c.lWhole) << testing::PrintToString(c.text);
}

#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <optional>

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

// Text typed by the user (UTF-8 from the window system) in the code page.
TEST(TextEncoding, TypedTextInTheCodePage) {
    const struct {
        const char* name;
        std::string utf8;
        std::string cp1252;                 // expected of Utf8ToCp1252
        std::optional<std::string> exactly; // expected of Utf8ToCp1252Exactly
    } cases[] = {
        {"ascii", "Hello", "Hello", "Hello"},
        // é, €, Ÿ and the undefined 0x81, which the system's conversion keeps.
        {"code page", "\xC3\xA9\xE2\x82\xAC\xC5\xB8\xC2\x81", "\xE9\x80\x9F\x81",
         "\xE9\x80\x9F\x81"},
        {"every high control", "\xC5\xA0\xC5\x92\xC5\xBD\xC5\xA1\xC5\x93\xC5\xBE\xE2\x80\x99",
         "\x8A\x8C\x8E\x9A\x9C\x9E\x92", "\x8A\x8C\x8E\x9A\x9C\x9E\x92"},
        // Characters the code page lacks become "?", one each: Ω, an emoji,
        // Ж, and U+0080, a control that 0x80 (€) does not stand for.
        {"missing", "\xCE\xA9\xF0\x9F\x98\x80x\xD0\x96\xC2\x80", "??x??", std::nullopt},
        // A broken sequence: each of its bytes is one missing character.
        {"broken",
         "a\xC3\xC3"
         "b\xE9",
         "a??b?", std::nullopt},
        {"ß µ ÿ", "\xC3\x9F\xC2\xB5\xC3\xBF", "\xDF\xB5\xFF", "\xDF\xB5\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
        EXPECT_EQ(Utf8ToCp1252Exactly(c.utf8), c.exactly);
    }
}

// Every character the code page shows comes back as its byte; the five
// undefined bytes show as U+FFFD, which the code page does not hold.
TEST(TextEncoding, EveryByteComesBackFromItsCharacter) {
    for (int by = 0; by < 256; ++by) {
        const std::string utf8 = Cp1252ToUtf8(std::string(1, static_cast<char>(by)));
        const bool bUndefined = by == 0x81 || by == 0x8D || by == 0x8F || by == 0x90 || by == 0x9D;
        EXPECT_EQ(Utf8ToCp1252Exactly(utf8),
                  bUndefined ? std::nullopt : std::optional<std::string>(std::string(1, char(by))))
            << "byte " << by;
    }
}

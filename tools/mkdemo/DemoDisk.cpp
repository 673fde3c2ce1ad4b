#include "DemoDisk.h"

#include "BasicTokenizer.h"
#include "DemoScreen.h"
#include "OpusImageWriter.h"
#include "VariableEncoder.h"

namespace varnex::demo {

namespace {

using namespace zxbuild;

// File types of the ZX header.
constexpr std::uint8_t kProgram = 0;
constexpr std::uint8_t kNumberArray = 1;
constexpr std::uint8_t kCharArray = 2;
constexpr std::uint8_t kCode = 3;
constexpr std::uint8_t kUnknownType = 7;
constexpr std::uint16_t kNoParam = 32768;

// Keywords in upper case, names in lower case; "\{16}\{2}" is INK 2 inside a
// string, "\a".."\u" the graphics, "\*" the copyright sign.
constexpr const char* kProgramSource = R"(
10 REM \* 2026 Varnex demo disk
20 BORDER 1: PAPER 7: INK 0: CLS
30 PRINT "\{22}\{1}\{10}\{16}\{2}\{19}\{1}VARNEX\{16}\{0}\{19}\{0} demo"
40 PRINT "\{17}\{6}Graphics \a\b\c\{17}\{7} and \{18}\{1}FLASH\{18}\{0}"
50 LET a$="Opus Discovery": LET x=-1: LET total=1234.5
60 DIM b(2,3): DIM c$(2,5)
70 FOR i=1 TO 3: PRINT TAB 4;i;" x .5 = ";i*.5: NEXT i
80 LET big=1.5E10: LET small=2.5E-6: LET neg=-7
90 IF INKEY$<>"" THEN GO TO 90
100 REM UDGs \a\b\c\d and \{16}\{4}INK inside a REM
110 DEF FN s(n)=n*n: PRINT FN s(12)
120 PRINT BIN 1010;" ";65536;" ";PI
130 LOAD "screen"SCREEN$
)";

ByteString ProgramArea() {
    ByteString out = TokenizeBasicProgram(kProgramSource);
    // A DATA line with a negative value hidden behind its digits, as only a
    // crafted or damaged program holds one.
    ByteString data = TokenizeBasicLine("DATA 3,");
    data.pop_back();
    data += HiddenNumber("-5", -5) + TokenizeBasicLine(",1E-3");
    return out + EncodeBasicLine(140, data) + TokenizeBasicProgram("9999 STOP");
}

ByteString Variables() {
    return EncodeStringVariable('a', "Opus Discovery") + EncodeNumberVariable("x", -1) +
           EncodeNumberVariable("total", 1234.5) +
           EncodeNumberArray('b', {2, 3}, {1, 2.5, -3, 1e-3, 65536, 1.5e10}) +
           EncodeCharArray('c', {2, 5}, "HELLOWORLD") + EncodeForNextVariable('i', 4, 3, 1, 70, 2) +
           EncodeNumberVariable("big", 1.5e10) + EncodeNumberVariable("small", 2.5e-6) +
           EncodeNumberVariable("neg", -7) +
           EncodeStringVariable('s', std::string_view("\x10\x02red\x10\x00 ok", 10));
}

// User-defined graphics A..D: a smiley, a heart, a diamond and a box.
ByteString UdgBytes() {
    const unsigned char rows[] = {
        0x3C, 0x42, 0xA5, 0x81, 0xA5, 0x99, 0x42, 0x3C, // smiley
        0x00, 0x66, 0xFF, 0xFF, 0x7E, 0x3C, 0x18, 0x00, // heart
        0x18, 0x3C, 0x7E, 0xFF, 0x7E, 0x3C, 0x18, 0x00, // diamond
        0xFF, 0x81, 0xBD, 0xA5, 0xA5, 0xBD, 0x81, 0xFF, // box
    };
    return ByteString(reinterpret_cast<const char*>(rows), sizeof rows);
}

// An array file holds the array as saved: the variable's record without its
// first byte (the name goes to the header) and its two length bytes.
ByteString ArrayData(const ByteString& record) {
    return record.substr(3);
}

std::uint16_t ArrayParam1(const ByteString& record) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(record[0]) << 8);
}

} // namespace

ByteString DemoProgramData() {
    return ProgramArea() + Variables();
}

ByteString BuildDemoDisk() {
    OpusImageWriter writer("Varnex");
    // The disk's own value in its boot sector, fixed so that the committed
    // file is what the tool makes ("VN").
    writer.SetDiskValue(0x4E56);
    const ByteString program = ProgramArea();
    writer.AddFile(kProgram, 10, static_cast<std::uint16_t>(program.size()), "demo",
                   DemoProgramData());

    const ByteString numbers =
        EncodeNumberArray('n', {3, 4}, {1, 2, 3, 4, -1, -2, -3, -4, .5, .25, 1e-5, 12345678});
    writer.AddFile(kNumberArray, ArrayParam1(numbers), kNoParam, "numbers", ArrayData(numbers));

    const ByteString letters = EncodeCharArray('w', {3, 6},
                                               "ZX    OPUS  \x7F"
                                               "2026 ");
    writer.AddFile(kCharArray, ArrayParam1(letters), kNoParam, "letters", ArrayData(letters));

    writer.AddFile(kCode, 65368, kNoParam, "udg", UdgBytes());
    writer.AddFile(kCode, 16384, kNoParam, "screen", DrawDemoScreen());
    writer.AddFile(kUnknownType, 0, 0,
                   "\x7F"
                   "mystery",
                   "Not a Spectrum file type.\r");
    return writer.Build();
}

} // namespace varnex::demo

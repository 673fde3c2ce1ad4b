/*
 * Tests CreateVariable, which decodes one variable record from the start of the given bytes into
 * the object's name, type number, type text and values. It returns an outcome and lNext, the
 * one-based position just after the record as the record's own length fields measure it. A fault
 * goes to the log passed in as one entry of severity 1 with bLogAnyway false. The outcome is then
 * Damaged, and lNext lies past the bytes so the caller's scan ends. Each call replaces all that
 * the previous record left in the object.
 */
#include "BasicTestBytes.h"
#include "RecordingLog.h"
#include "clsBASICVar.h"

#include <gtest/gtest.h>

#include <ostream>

namespace varnex {
namespace {

using test::Bytes;
using test::RecordingLog;

// Expected decode of one record: sName, lType, sTypeText and sValues are read back from the
// object, and lOffset is the lNext returned.
struct VarCase {
    const char* sWhat;
    ByteString bytes;
    std::string sName;
    std::int32_t lType;
    std::string sTypeText;
    std::string sValues;
    std::int32_t lOffset;
};

// A failing case is named by what it shows, not dumped as raw bytes.
void PrintTo(const VarCase& c, std::ostream* os) {
    *os << c.sWhat;
}

class BASICVarDecode : public ::testing::TestWithParam<VarCase> {};

// A well-formed record must decode without a single log entry.
TEST_P(BASICVarDecode, NameKindContentsAndNextPosition) {
    const VarCase& c = GetParam();
    RecordingLog log;
    clsBASICVar var;
    const VariableDecode decoded = var.CreateVariable(c.bytes, log);
    ASSERT_EQ(decoded.eOutcome, VariableOutcome::Decoded) << c.sWhat;
    EXPECT_EQ(var.VariableName(), c.sName) << c.sWhat;
    EXPECT_EQ(var.VariableType(), c.lType) << c.sWhat;
    EXPECT_EQ(var.VariableTypeString(), c.sTypeText) << c.sWhat;
    EXPECT_EQ(var.VariableValues(), c.sValues) << c.sWhat;
    EXPECT_EQ(decoded.lNext, c.lOffset) << c.sWhat;
    EXPECT_TRUE(log.entries.empty()) << c.sWhat;
}

// Worked examples: 0x61 gives a because its low five bits are 1 and 1 + 96 is the code of a, and
// six bytes give lNext 7. In 0xB4 the low bits 20 give t, and the name runs to 0xEC, an l with its
// top bit set, which ends it. Arrays take their length from the two bytes after the first, so
// b(2,3) with length 35 ends at 1 + 2 + 35 + 1 = 39. For a(3) with length 13, the count and size
// bytes leave 10, room for only two numbers, "7; 8". A FOR-NEXT line is two bytes low first: 0x0F,
// 0x27 is 9999.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BASICVarDecode,
    ::testing::Values(
        VarCase{"number", Bytes({0x61, 0, 0, 5, 0, 0}), "a", 1, "Numeric", "5", 7},
        VarCase{"negative small integer", Bytes({0x7A, 0, 0xFF, 0xFF, 0xFF, 0}), "z", 1, "Numeric",
                "-1", 7},
        VarCase{"floating number", Bytes({0x70, 0x82, 0x49, 0x0F, 0xDA, 0xA2}), "p", 1, "Numeric",
                "3.141593", 7},
        VarCase{"string", Bytes({0x41, 3, 0, 'A', 'B', 'C'}), "a$", 2, "String", "ABC", 7},
        VarCase{"string with a colour control and a keyword", Bytes({0x53, 4, 0, 16, 2, 'x', 0xF5}),
                "s$", 2, "String", "{INK 2}x PRINT ", 8},
        VarCase{"empty string, more bytes behind", Bytes({0x4E, 0, 0, 0x61}), "n$", 2, "String", "",
                4},
        VarCase{"long name", Bytes({0xB4, 0x6F, 0x74, 0x61, 0xEC, 0, 0, 7, 0, 0}), "total", 1,
                "Numeric", "7", 11},
        VarCase{"two-letter name", Bytes({0xA1, 0xE2, 0x81, 0x40, 0, 0, 0}), "ab", 1, "Numeric",
                "1.5", 8},
        VarCase{"number array b(2,3)",
                Bytes({0x82, 35, 0, 2, 2, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 2,    0,    0,    0,
                       0,    3,  0, 0, 0, 0, 4, 0, 0, 0, 0, 5, 0, 0, 0, 0xFF, 0xFA, 0xFF, 0}),
                "b(2,3)", 4, "Num Array", "1; 2; 3; 4; 5; -6", 39},
        VarCase{"number array a(3)",
                Bytes({0x81, 18, 0, 1, 3, 0, 0, 0, 7, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                "a(3)", 4, "Num Array", "7; .5; 0", 22},
        VarCase{"number array whose length holds fewer elements than its dimensions",
                Bytes({0x81, 13, 0, 1, 3, 0, 0, 0, 7, 0, 0, 0, 0, 8, 0, 0, 0x61, 0, 0, 5, 0, 0}),
                "a(3)", 4, "Num Array", "7; 8", 17},
        VarCase{"character array c$(2)", Bytes({0xC3, 5, 0, 1, 2, 0, 'x', ' '}), "c$(2)", 5,
                "Char Array", "x;  ", 9},
        VarCase{"character array whose length holds fewer elements than its dimensions",
                Bytes({0xC3, 5, 0, 1, 4, 0, 'x', 'y', 0x61, 0, 0, 5, 0, 0}), "c$(4)", 5,
                "Char Array", "x; y", 9},
        VarCase{"character array d$(2,2) with a graphic and a token",
                Bytes({0xC4, 9, 0, 2, 2, 0, 2, 0, 'a', 0x90, 0x7F, 0xF5}), "d$(2,2)", 5,
                "Char Array", "a; {UDG A}; \xA9;  PRINT ", 13},
        VarCase{"FOR-NEXT", Bytes({0xE9, 0, 0, 1, 0, 0, 0, 0, 10, 0, 0, 0, 0, 1, 0, 0, 20, 0, 2}),
                "i", 3, "FOR-NEXT", "Value: 1; Limit: 10; Step: 1; Line: 20:2", 20},
        VarCase{"FOR-NEXT counting down by a fraction",
                Bytes({0xEB, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0x80, 0x80, 0, 0, 0, 0x0F, 0x27,
                       1}),
                "k", 3, "FOR-NEXT", "Value: 3; Limit: -1; Step: -.5; Line: 9999:1", 20}));

// One object decodes record after record: nothing of the last one stays
// behind when the next is no variable, is damaged, or is missing.
TEST(BASICVar, EachDecodeForgetsTheRecordBefore) {
    const ByteString kString = Bytes({0x41, 2, 0, 'h', 'i'});
    // The followers are a first byte that is no variable, a number cut after two bytes, and no
    // bytes at all; after each, the object shows the unknown type and no values.
    for (const ByteString& next : {Bytes({0x21, 0, 0}), Bytes({0x61, 0, 0}), ByteString()}) {
        RecordingLog log;
        clsBASICVar var;
        ASSERT_EQ(var.CreateVariable(kString, log).eOutcome, VariableOutcome::Decoded);
        EXPECT_NE(var.CreateVariable(next, log).eOutcome, VariableOutcome::Decoded) << next.size();
        EXPECT_EQ(var.VariableType(), vt_0_Unknown) << next.size();
        EXPECT_EQ(var.VariableTypeString(), "(unknown)") << next.size();
        EXPECT_EQ(var.VariableValues(), "") << next.size();
        EXPECT_NE(var.VariableName(), "a$") << next.size();
    }
}

TEST(BASICVar, NotAVariableSetsOnlyTheName) {
    // The name is the character whose code is the low five bits plus 96, so 0x21 gives a and 0x1A
    // gives z; lNext stays 0 and nothing is logged.
    for (const int first : {0x00, 0x01, 0x1A, 0x21, 0x3F}) {
        RecordingLog log;
        clsBASICVar var;
        const VariableDecode decoded = var.CreateVariable(Bytes({first, 0, 0, 0, 0, 0}), log);
        EXPECT_EQ(decoded.eOutcome, VariableOutcome::NotAVariable);
        EXPECT_EQ(var.VariableName(), std::string(1, static_cast<char>((first & 0x1F) + 96)));
        EXPECT_EQ(var.VariableType(), 0);
        EXPECT_EQ(var.VariableValues(), "");
        EXPECT_EQ(decoded.lNext, 0);
        EXPECT_TRUE(log.entries.empty());
    }
}

struct FaultCase {
    const char* sWhat;
    ByteString bytes;
    std::string sLogged;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.sWhat;
}

class BASICVarFault : public ::testing::TestWithParam<FaultCase> {};

// A damaged record is logged in the procedure's own form, not listed, and
// sends the scan past the end of the bytes.
TEST_P(BASICVarFault, LoggedNotDecodedAndEndsTheScan) {
    const FaultCase& c = GetParam();
    RecordingLog log;
    clsBASICVar var;
    const VariableDecode decoded = var.CreateVariable(c.bytes, log);
    EXPECT_EQ(decoded.eOutcome, VariableOutcome::Damaged) << c.sWhat;
    ASSERT_EQ(log.entries.size(), 1u) << c.sWhat;
    EXPECT_EQ(log.entries[0].sWhat, c.sLogged) << c.sWhat;
    EXPECT_EQ(log.entries[0].eSeverity, 1);
    EXPECT_FALSE(log.entries[0].bLogAnyway);
    // An lNext beyond the input is what makes the caller stop reading records.
    EXPECT_GT(decoded.lNext, static_cast<std::int32_t>(c.bytes.size())) << c.sWhat;
}

// Messages are compared whole, including the number that ends them, which differs from case to
// case.
const std::string kCutOff = "Error 5 (Invalid procedure call or argument) happened in "
                            "CreateVariable at line ";
const std::string kOverflow = "Error 6 (Overflow) happened in CreateVariable at line ";

// Worked bounds: 0x41, 0, 0x80 declares a string of 0x8000 = 32768 bytes, one above 32767. The
// bytes 0xFC, 0x7F give 32764, under the bound alone but 32768 once 4 is added, and 0, 0xFF gives
// 65280. A cut-off record fails once a length, count, size, name or value it needs runs past the
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Faults, BASICVarFault,
    ::testing::Values(
        FaultCase{"number array of its first byte only", Bytes({0x80}), kCutOff + "20"},
        FaultCase{"string length cut off", Bytes({0x41, 3}), kCutOff + "10"},
        FaultCase{"string length above 32767", Bytes({0x41, 0, 0x80, 'a'}), kOverflow + "10"},
        FaultCase{"number cut off", Bytes({0x61, 0, 0, 5, 0}), kCutOff + "15"},
        FaultCase{"array length plus 4 above 32767", Bytes({0x81, 0xFC, 0x7F, 1, 1, 0}),
                  kOverflow + "21"},
        FaultCase{"array length above 32767", Bytes({0xC1, 0, 0xFF, 1, 1, 0}), kOverflow + "20"},
        FaultCase{"dimension count cut off", Bytes({0x81, 8, 0}), kCutOff + "22"},
        FaultCase{"dimension sizes cut off", Bytes({0x81, 8, 0, 2, 1, 0, 3}), kCutOff + "23"},
        FaultCase{"dimension size above 32767", Bytes({0xC1, 8, 0, 1, 0, 0x80, 'a'}),
                  kOverflow + "23"},
        FaultCase{"long name without its last character", Bytes({0xB4, 0x6F, 0x74}),
                  kCutOff + "30"},
        FaultCase{"long name's value cut off", Bytes({0xB4, 0xEF, 0, 0, 7, 0}), kCutOff + "31"},
        FaultCase{"FOR-NEXT cut off",
                  Bytes({0xE9, 0, 0, 1, 0, 0, 0, 0, 10, 0, 0, 0, 0, 1, 0, 0, 20, 0}),
                  kCutOff + "40"}));

TEST(BASICVar, ForNextLineAboveSignedRangeIsLoggedButListed) {
    // A loop typed as a direct command keeps the editing line's number.
    RecordingLog log;
    clsBASICVar var;
    const VariableDecode decoded = var.CreateVariable(
        Bytes({0xE6, 0, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0xFE, 0xFF, 2}), log);
    EXPECT_EQ(decoded.eOutcome, VariableOutcome::Decoded);
    EXPECT_EQ(var.VariableValues(), "Value: 1; Limit: 3; Step: 1; Line: 65534:2");
    EXPECT_EQ(decoded.lNext, 20);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{kOverflow + "41"});
}

// The string declares 10 characters but only 2 follow; the value shows what is there, and lNext 14
// = 1 + 2 + 10 + 1 still follows the declared length.
TEST(BASICVar, StringCutOffByTheEndOfTheDataIsNoFault) {
    RecordingLog log;
    clsBASICVar var;
    const VariableDecode decoded = var.CreateVariable(Bytes({0x41, 10, 0, 'H', 'i'}), log);
    EXPECT_EQ(decoded.eOutcome, VariableOutcome::Decoded);
    EXPECT_EQ(var.VariableValues(), "Hi");
    EXPECT_EQ(decoded.lNext, 14);
    EXPECT_TRUE(log.entries.empty());
}

// Length 18 leaves 15 element bytes after the count and size, room for three numbers. The data
// ends two bytes into the third, which is left out, while lNext 22 follows the length.
TEST(BASICVar, ArrayElementsMissingAtTheEndListWhatIsThere) {
    RecordingLog log;
    clsBASICVar var;
    // a(3) whose third element is cut after two of its five bytes.
    const VariableDecode decoded =
        var.CreateVariable(Bytes({0x81, 18, 0, 1, 3, 0, 0, 0, 7, 0, 0, 0, 0, 8, 0, 0, 0, 0}), log);
    EXPECT_EQ(decoded.eOutcome, VariableOutcome::Decoded);
    EXPECT_EQ(var.VariableName(), "a(3)");
    EXPECT_EQ(var.VariableValues(), "7; 8");
    EXPECT_EQ(decoded.lNext, 22);
    EXPECT_TRUE(log.entries.empty());
}

// The elements listed come from the stored length 9, less one count byte and six size bytes, which
// leaves two characters; they do not come from the product of the dimensions.
TEST(BASICVar, HugeDimensionsNeverSeekMoreElementsThanTheData) {
    RecordingLog log;
    clsBASICVar var;
    // x$(32767,32767,32767) holding two characters.
    EXPECT_EQ(var.CreateVariable(
                     Bytes({0xD8, 9, 0, 3, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 'o', 'k'}), log)
                  .eOutcome,
              VariableOutcome::Decoded);
    EXPECT_EQ(var.VariableName(), "x$(32767,32767,32767)");
    EXPECT_EQ(var.VariableValues(), "o; k");
}

} // namespace
} // namespace varnex

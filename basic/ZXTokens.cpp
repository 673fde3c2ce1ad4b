/*
 * Builds, on first use, one 256-row table saying for each Spectrum code its class, how many bytes
 * it takes with its operands, whether it shows in the plain form, and its expanded and plain
 * texts. The texts are copied into fixed blocks inside the table, so the row views stay valid
 * while the table lives. MeasureZXCode reads one code at a position and clips its size to the end
 * of the text. AppendZXCodeText then writes that code's expanded text and its operands, closing
 * the brace the row's text left open.
 */
#include "ZXTokens.h"

#include "ZXText.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace varnex {

namespace {

// Keywords for codes 165 to 255, indexed by code minus 165. The three comparison signs at indices
// 34 to 36 (codes 199 to 201) have no trailing space, matching the codes ZXTokenTakesSpace leaves
// out.
constexpr std::array<std::string_view, 91> kTokens = {
    "RND ",     "INKEY$ ", "PI ",     "FN ",       "POINT ",     "SCREEN$ ", "ATTR ",  "AT ",
    "TAB ",     "VAL$ ",   "CODE ",   "VAL ",      "LEN ",       "SIN ",     "COS ",   "TAN ",
    "ASN ",     "ACS ",    "ATN ",    "LN ",       "EXP ",       "INT ",     "SQR ",   "SGN ",
    "ABS ",     "PEEK ",   "IN ",     "USR ",      "STR$ ",      "CHR$ ",    "NOT ",   "BIN ",
    "OR ",      "AND ",    "<=",      ">=",        "<>",         "LINE ",    "THEN ",  "TO ",
    "STEP ",    "DEF FN ", "CAT ",    "FORMAT ",   "MOVE ",      "ERASE ",   "OPEN #", "CLOSE #",
    "MERGE ",   "VERIFY ", "BEEP ",   "CIRCLE ",   "INK ",       "PAPER ",   "FLASH ", "BRIGHT ",
    "INVERSE ", "OVER ",   "OUT ",    "LPRINT ",   "LLIST ",     "STOP ",    "READ ",  "DATA ",
    "RESTORE ", "NEW ",    "BORDER ", "CONTINUE ", "DIM ",       "REM ",     "FOR ",   "GOTO ",
    "GOSUB ",   "INPUT ",  "LOAD ",   "LIST ",     "LET ",       "PAUSE ",   "NEXT ",  "POKE ",
    "PRINT ",   "PLOT ",   "RUN ",    "SAVE ",     "RANDOMIZE ", "IF ",      "CLS ",   "DRAW ",
    "CLEAR ",   "RETURN ", "COPY ",
};

// Names for codes 6 to 23, indexed by code minus 6. The two empty entries fall on codes 14 and 15,
// which ClassOf makes a number marker and unprintable, so neither reaches a name lookup.
constexpr std::array<std::string_view, 18> kControls = {
    "print_comma", "edit",   "crsr_left", "crsr_right", "crsr_down", "crsr_up",
    "DELETE",      "ENTER",  "",          "",           "INK",       "PAPER",
    "FLASH",       "BRIGHT", "INVERSE",   "OVER",       "AT",        "TAB",
};

// 0..255 in decimal without leading zeros.
void AppendDecimal(std::string& out, std::uint8_t value) {
    // The tens digit is written from 10 up, even when it is zero: 205 gives "2", "0", "5", while 7
    // gives just "7".
    if (value >= 100) out += static_cast<char>('0' + value / 100);
    if (value >= 10) out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// The classes of the codes, by their ranges.
constexpr ZXCodeClass ClassOf(std::uint8_t code) {
    // The tests run from high codes to low, so each one may assume everything above it is already
    // taken. Code 127 is therefore checked before the 32-and-up test, or it would count as
    // Printable.
    if (code >= 165) return ZXCodeClass::Token;
    if (code >= 144) return ZXCodeClass::Udg;
    if (code >= 128) return ZXCodeClass::Unprintable;
    if (code == kZXCopyright) return ZXCodeClass::Copyright;
    if (code >= 32) return ZXCodeClass::Printable;
    if (code >= 24) return ZXCodeClass::Unprintable;
    if (code == 23) return ZXCodeClass::TabControl;
    if (code == 22) return ZXCodeClass::AtControl;
    if (code >= 16) return ZXCodeClass::ColourControl;
    if (code == 15) return ZXCodeClass::Unprintable;
    if (code == 14) return ZXCodeClass::NumberMarker;
    if (code >= 6) return ZXCodeClass::Control;
    return ZXCodeClass::Unprintable;
}

// The size counts the code itself plus its operands: the marker and its five value bytes, one
// operand for colour and TAB, and two for AT.
constexpr std::uint8_t SizeOf(ZXCodeClass eClass) {
    switch (eClass) {
    case ZXCodeClass::NumberMarker:
        return 6;
    case ZXCodeClass::ColourControl:
    case ZXCodeClass::TabControl:
        return 2;
    case ZXCodeClass::AtControl:
        return 3;
    default:
        return 1;
    }
}

// The rows and the texts their views point into, made together once and
// never moved, so the views stay valid for the life of the program.
class ZXCodeTable {
    using TextBlock = std::array<char, kZXRowTextRoom>;

public:
    ZXCodeTable() {
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            MakeRow(static_cast<std::uint8_t>(i));
    }

    const std::array<ZXCodeRow, 256>& Rows() const { return m_rows; }

private:
    void MakeRow(std::uint8_t code) {
        ZXCodeRow& row = m_rows[code];
        std::string text;
        row.eClass = ClassOf(code);
        row.lSize = SizeOf(row.eClass);
        row.bSpacedKeyword = ZXTokenTakesSpace(code);
        // Only codes in this set reach the plain form; ExpandZXString skips the others there.
        row.bPlain = row.eClass == ZXCodeClass::Printable || row.eClass == ZXCodeClass::Copyright ||
                     row.eClass == ZXCodeClass::Token;
        // A one-byte code's row text is its whole output, with no operands to add.
        row.bFixedText = row.lSize == 1;
        switch (row.eClass) {
        case ZXCodeClass::Unprintable:
            text = "{chr ";
            AppendDecimal(text, code);
            text += '}';
            break;
        case ZXCodeClass::Control:
            text = "{" + std::string(ZXControlName(code)) + "}";
            break;
        case ZXCodeClass::NumberMarker:
            // The brace is left open; AppendZXCodeText adds the value and the closing brace.
            text = "{";
            break;
        case ZXCodeClass::ColourControl:
        case ZXCodeClass::TabControl:
            text = "{" + std::string(ZXControlName(code)) + " ";
            break;
        case ZXCodeClass::AtControl:
            text = "{AT ";
            break;
        case ZXCodeClass::Printable:
            text = std::string(1, static_cast<char>(code));
            break;
        case ZXCodeClass::Copyright:
            text = std::string(1, kZXCopyrightSign);
            break;
        case ZXCodeClass::Udg:
            text = std::string("{UDG ") + ZXUdgLetter(code) + "}";
            break;
        case ZXCodeClass::Token:
            text = ZXTokenText(code);
            break;
        }
        // Views on both sides, so that no temporary string is made for the
        // view to outlive.
        const std::string_view sPlainLine = row.bPlain ? std::string_view(text)
                                            : row.eClass == ZXCodeClass::Unprintable
                                                ? std::string_view("?")
                                                : std::string_view();
        // Both blocks are written for every code, and a non-plain code keeps an empty plain view,
        // with "?" for unprintable codes.
        row.sExpanded = Keep(m_expanded[code], text);
        row.sPlainLine = Keep(m_plainLines[code], sPlainLine);
    }

    static std::string_view Keep(TextBlock& block, std::string_view sText) {
        // The text must be strictly shorter than its block, so a text that fills the room exactly
        // is refused too.
        if (sText.size() >= block.size()) throw std::logic_error("a code's text outgrows its room");
        std::copy(sText.begin(), sText.end(), block.begin());
        return {block.data(), sText.size()};
    }

    std::array<ZXCodeRow, 256> m_rows{};
    std::array<TextBlock, 256> m_expanded{};
    std::array<TextBlock, 256> m_plainLines{};
};

} // namespace

const std::array<ZXCodeRow, 256>& ZXCodeRows() {
    // The table is a local static built by its first caller, and all later calls share it.
    static const ZXCodeTable table;
    return table.Rows();
}

ZXCodeClass ClassifyZXCode(std::uint8_t code) {
    return ZXCodeRows()[code].eClass;
}

std::size_t ZXCodeSize(std::uint8_t code) {
    return ZXCodeRows()[code].lSize;
}

std::string_view ZXTokenText(std::uint8_t code) {
    // Codes below 165 are not keywords and give an empty view.
    return code >= 165 ? kTokens[code - 165] : std::string_view{};
}

bool ZXTokenTakesSpace(std::uint8_t code) {
    // For example, 165 ("RND ") gets a space before it, while 200 (">=") does not.
    return code >= 165 && (code < 199 || code > 201);
}

std::string_view ZXControlName(std::uint8_t code) {
    return code >= 6 && code <= 23 ? kControls[code - 6] : std::string_view{};
}

ZXCode MeasureZXCode(std::string_view sText, std::size_t lPos) {
    ZXCode c;
    // lPos must lie inside sText; nothing here checks it.
    c.byCode = static_cast<std::uint8_t>(sText[lPos]);
    const ZXCodeRow& row = ZXCodeRows()[c.byCode];
    c.eClass = row.eClass;
    c.bPlain = row.bPlain;
    const std::size_t lLeft = sText.size() - lPos;
    // With a number marker and only three bytes left, lSize becomes 3 and bComplete is false. The
    // caller's advance then lands exactly on the end of the text instead of past it.
    c.bComplete = row.lSize <= lLeft;
    c.lSize = c.bComplete ? row.lSize : lLeft;
    return c;
}

void AppendZXCodeText(std::string& out, std::string_view sText, std::size_t lPos, const ZXCode& c) {
    // A code whose operands are cut off writes nothing, not even its opening text.
    if (!c.bComplete) return;
    out += ZXCodeRows()[c.byCode].sExpanded;
    const auto operand = [&](std::size_t i) {
        AppendDecimal(out, static_cast<std::uint8_t>(sText[lPos + i]));
    };
    switch (c.eClass) {
    case ZXCodeClass::NumberMarker:
        // These are the five value bytes right after the marker.
        AppendZXNumber(out, sText.substr(lPos + 1, 5));
        out += '}';
        break;
    case ZXCodeClass::ColourControl:
    case ZXCodeClass::TabControl:
        operand(1);
        out += '}';
        break;
    case ZXCodeClass::AtControl:
        operand(1);
        out += ',';
        operand(2);
        out += '}';
        break;
    default:
        break;
    }
}

} // namespace varnex

#include "ZXTokens.h"

#include "ZXText.h"

#include <array>

namespace varnex {

namespace {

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

constexpr std::array<std::string_view, 18> kControls = {
    "print_comma", "edit",   "crsr_left", "crsr_right", "crsr_down", "crsr_up",
    "DELETE",      "ENTER",  "",          "",           "INK",       "PAPER",
    "FLASH",       "BRIGHT", "INVERSE",   "OVER",       "AT",        "TAB",
};

// 0..255 in decimal without leading zeros.
void AppendDecimal(std::string& out, std::uint8_t value) {
    if (value >= 100) out += static_cast<char>('0' + value / 100);
    if (value >= 10) out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

} // namespace

ZXCodeClass ClassifyZXCode(std::uint8_t code) {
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

std::size_t ZXCodeSize(std::uint8_t code) {
    switch (ClassifyZXCode(code)) {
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

std::string_view ZXTokenText(std::uint8_t code) {
    return code >= 165 ? kTokens[code - 165] : std::string_view{};
}

bool ZXTokenTakesSpace(std::uint8_t code) {
    return code >= 165 && (code < 199 || code > 201);
}

std::string_view ZXControlName(std::uint8_t code) {
    return code >= 6 && code <= 23 ? kControls[code - 6] : std::string_view{};
}

ZXCode MeasureZXCode(std::string_view sText, std::size_t lPos) {
    ZXCode c;
    c.byCode = static_cast<std::uint8_t>(sText[lPos]);
    c.eClass = ClassifyZXCode(c.byCode);
    c.bPlain = c.eClass == ZXCodeClass::Printable || c.eClass == ZXCodeClass::Copyright ||
               c.eClass == ZXCodeClass::Token;
    const std::size_t lLeft = sText.size() - lPos;
    const std::size_t lWanted = ZXCodeSize(c.byCode);
    c.bComplete = lWanted <= lLeft;
    c.lSize = c.bComplete ? lWanted : lLeft;
    return c;
}

void AppendZXCodeText(std::string& out, std::string_view sText, std::size_t lPos, const ZXCode& c) {
    if (!c.bComplete) return;
    const auto operand = [&](std::size_t i) {
        AppendDecimal(out, static_cast<std::uint8_t>(sText[lPos + i]));
    };
    switch (c.eClass) {
    case ZXCodeClass::Unprintable:
        out += "{chr ";
        AppendDecimal(out, c.byCode);
        out += '}';
        break;
    case ZXCodeClass::Control:
        out += '{';
        out += ZXControlName(c.byCode);
        out += '}';
        break;
    case ZXCodeClass::NumberMarker:
        out += '{';
        out += DecodeZXNumber(sText.substr(lPos + 1, 5));
        out += '}';
        break;
    case ZXCodeClass::ColourControl:
    case ZXCodeClass::TabControl:
        out += '{';
        out += ZXControlName(c.byCode);
        out += ' ';
        operand(1);
        out += '}';
        break;
    case ZXCodeClass::AtControl:
        out += "{AT ";
        operand(1);
        out += ',';
        operand(2);
        out += '}';
        break;
    case ZXCodeClass::Printable:
        out += static_cast<char>(c.byCode);
        break;
    case ZXCodeClass::Copyright:
        out += kZXCopyrightSign;
        break;
    case ZXCodeClass::Udg:
        out += "{UDG ";
        out += ZXUdgLetter(c.byCode);
        out += '}';
        break;
    case ZXCodeClass::Token:
        out += ZXTokenText(c.byCode);
        break;
    }
}

} // namespace varnex

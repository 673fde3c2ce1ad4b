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

} // namespace

ZXCodeClass ClassifyZXCode(std::uint8_t code) {
    if (code >= 165) return ZXCodeClass::Token;
    if (code >= 144) return ZXCodeClass::Udg;
    if (code >= 128) return ZXCodeClass::Unprintable;
    if (code == 127) return ZXCodeClass::Copyright;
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

ZXCode ReadZXCode(std::string_view sText, std::size_t lPos) {
    ZXCode c;
    c.byCode = static_cast<std::uint8_t>(sText[lPos]);
    c.eClass = ClassifyZXCode(c.byCode);
    const std::size_t lLeft = sText.size() - lPos;
    const std::size_t lWanted = ZXCodeSize(c.byCode);
    if (lWanted > lLeft) {
        c.lSize = lLeft;
        c.bComplete = false;
        return c;
    }
    c.lSize = lWanted;
    const auto operand = [&](std::size_t i) {
        return std::to_string(static_cast<std::uint8_t>(sText[lPos + i]));
    };
    switch (c.eClass) {
    case ZXCodeClass::Unprintable:
        c.sExpanded = "{chr " + std::to_string(c.byCode) + "}";
        break;
    case ZXCodeClass::Control:
        c.sExpanded = "{" + std::string(ZXControlName(c.byCode)) + "}";
        break;
    case ZXCodeClass::NumberMarker:
        c.sExpanded = "{" + DecodeZXNumber(sText.substr(lPos + 1, 5)) + "}";
        break;
    case ZXCodeClass::ColourControl:
    case ZXCodeClass::TabControl:
        c.sExpanded = "{" + std::string(ZXControlName(c.byCode)) + " " + operand(1) + "}";
        break;
    case ZXCodeClass::AtControl:
        c.sExpanded = "{AT " + operand(1) + "," + operand(2) + "}";
        break;
    case ZXCodeClass::Printable:
        c.sExpanded.assign(1, static_cast<char>(c.byCode));
        c.bPlain = true;
        break;
    case ZXCodeClass::Copyright:
        c.sExpanded.assign(1, kZXCopyrightSign);
        c.bPlain = true;
        break;
    case ZXCodeClass::Udg:
        c.sExpanded = std::string("{UDG ") + ZXUdgLetter(c.byCode) + "}";
        break;
    case ZXCodeClass::Token:
        c.sExpanded = ZXTokenText(c.byCode);
        c.bPlain = true;
        break;
    }
    return c;
}

} // namespace varnex

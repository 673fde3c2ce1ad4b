#include "ZXUnicode.h"

#include "ZXTokens.h"
#include "clsBASICLine.h"

#include <array>

namespace varnex {

namespace {

constexpr std::uint8_t kPound = 0x60;
constexpr std::uint8_t kEnter = 0x0D;
constexpr std::uint8_t kFirstBlockGraphic = 0x80;
constexpr std::uint8_t kFirstUdg = 0x90;
constexpr std::uint8_t kLastUdg = 0xA4;

// Codes 32..126 in order, so each printable code's text is a slice of it.
constexpr std::string_view kAscii =
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// A block graphic's low four bits light its quarters: 1 top right, 2 top
// left, 4 bottom right, 8 bottom left.
constexpr std::array<std::string_view, 16> kBlockGraphics = {
    " ",      "\u259D", "\u2598", "\u2580", "\u2597", "\u2590", "\u259A", "\u259C",
    "\u2596", "\u259E", "\u258C", "\u259B", "\u2584", "\u259F", "\u2599", "\u2588",
};

constexpr std::array<std::string_view, 21> kUdgs = {
    "{A}", "{B}", "{C}", "{D}", "{E}", "{F}", "{G}", "{H}", "{I}", "{J}", "{K}",
    "{L}", "{M}", "{N}", "{O}", "{P}", "{Q}", "{R}", "{S}", "{T}", "{U}",
};

void AppendZXCodeUnicode(std::string& out, std::string_view sText, std::size_t lPos,
                         const ZXCode& code, bool bExpand) {
    if (code.eClass == ZXCodeClass::Token) {
        out += ZXTokenText(code.byCode);
        return;
    }
    const std::string_view sCharacter = ZXCharacterUnicode(code.byCode);
    if (!sCharacter.empty()) {
        out += sCharacter;
        return;
    }
    const bool bOnlyExpanded = code.eClass == ZXCodeClass::NumberMarker || code.byCode == kEnter;
    if (bExpand || !bOnlyExpanded) AppendZXCodeText(out, sText, lPos, code);
}

} // namespace

std::string_view ZXCharacterUnicode(std::uint8_t code) {
    if (code == kPound) return "\u00A3";
    if (code >= 32 && code <= 126) return kAscii.substr(code - 32, 1);
    if (code == 127) return "\u00A9";
    if (code >= kFirstBlockGraphic && code < kFirstUdg) return kBlockGraphics[code & 0x0F];
    if (code >= kFirstUdg && code <= kLastUdg) return kUdgs[code - kFirstUdg];
    return {};
}

std::string UnicodeBASICLine(std::int32_t lNumber, std::string_view sBody, bool bExpand) {
    std::string out = BASICLinePrefix(lNumber);
    std::size_t lPos = 0;
    while (lPos < sBody.size()) {
        const ZXCode code = MeasureZXCode(sBody, lPos);
        if (code.eClass == ZXCodeClass::Token && ZXTokenTakesSpace(code.byCode) &&
            NeedsSpaceBeforeKeyword(out))
            out.push_back(' ');
        AppendZXCodeUnicode(out, sBody, lPos, code, bExpand);
        lPos += code.lSize;
    }
    return out;
}

} // namespace varnex

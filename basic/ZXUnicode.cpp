#include "ZXUnicode.h"

#include "ZXCodes.h"
#include "ZXTokens.h"
#include "clsBASICLine.h"

#include <array>

namespace varnex {

namespace {

// Codes 32..126 in order, so each printable code's text is a slice of it.
constexpr std::string_view kAscii =
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// A block graphic's low four bits light its quarters: 1 top right, 2 top
// left, 4 bottom right, 8 bottom left. The texts are UTF-8 bytes, so that
// every compiler writes the same whatever its own character set.
constexpr std::array<std::string_view, 16> kBlockGraphics = {
    " ",            // 0x80 nothing lit
    "\xE2\x96\x9D", // U+259D QUADRANT UPPER RIGHT
    "\xE2\x96\x98", // U+2598 QUADRANT UPPER LEFT
    "\xE2\x96\x80", // U+2580 UPPER HALF BLOCK
    "\xE2\x96\x97", // U+2597 QUADRANT LOWER RIGHT
    "\xE2\x96\x90", // U+2590 RIGHT HALF BLOCK
    "\xE2\x96\x9A", // U+259A QUADRANT UPPER LEFT AND LOWER RIGHT
    "\xE2\x96\x9C", // U+259C QUADRANT UPPER LEFT AND UPPER RIGHT AND LOWER RIGHT
    "\xE2\x96\x96", // U+2596 QUADRANT LOWER LEFT
    "\xE2\x96\x9E", // U+259E QUADRANT UPPER RIGHT AND LOWER LEFT
    "\xE2\x96\x8C", // U+258C LEFT HALF BLOCK
    "\xE2\x96\x9B", // U+259B QUADRANT UPPER LEFT AND UPPER RIGHT AND LOWER LEFT
    "\xE2\x96\x84", // U+2584 LOWER HALF BLOCK
    "\xE2\x96\x9F", // U+259F QUADRANT UPPER RIGHT AND LOWER LEFT AND LOWER RIGHT
    "\xE2\x96\x99", // U+2599 QUADRANT UPPER LEFT AND LOWER LEFT AND LOWER RIGHT
    "\xE2\x96\x88", // U+2588 FULL BLOCK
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
    const bool bOnlyExpanded = code.eClass == ZXCodeClass::NumberMarker || code.byCode == kZXEnter;
    if (bExpand || !bOnlyExpanded) AppendZXCodeText(out, sText, lPos, code);
}

} // namespace

std::string_view ZXCharacterUnicode(std::uint8_t code) {
    if (code == kZXPound) return "\xC2\xA3"; // U+00A3 POUND SIGN
    if (code >= 32 && code <= 126) return kAscii.substr(code - 32, 1);
    if (code == kZXCopyright) return "\xC2\xA9"; // U+00A9 COPYRIGHT SIGN
    if (code >= kZXFirstBlockGraphic && code < kZXFirstUdg) return kBlockGraphics[code & 0x0F];
    if (code >= kZXFirstUdg && code <= kZXLastUdg) return kUdgs[code - kZXFirstUdg];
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

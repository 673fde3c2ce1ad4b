/*
 * Converts names between typed text, computer file names and the catalogue's ten-byte Spectrum
 * form, and compares them and makes them unique. TakeSpectrumChar is the one UTF-8 reader:
 * SpectrumNameFromText refuses what it cannot map, while OpusNameFromFileName puts '?' in its
 * place. SameOpusName pads both names to ten bytes with OpusName before comparing, and IsTaken and
 * UniqueOpusName are built on it.
 */
#include "OpusNames.h"

#include "AppError.h"
#include "CatalogueEntry.h"
#include "OpusImageWriter.h"
#include "ZXCodes.h"
#include "ZXText.h"

#include <algorithm>
#include <optional>

namespace varnex {

namespace {

bool IsTaken(std::string_view sName, const std::vector<ByteString>& sTaken) {
    return std::any_of(sTaken.begin(), sTaken.end(),
                       [&](const ByteString& taken) { return SameOpusName(taken, sName); });
}

// One character of UTF-8 text from `at`, which moves past all of its bytes:
// the Spectrum's byte for it, or nothing when the Spectrum cannot show it.
std::optional<char> TakeSpectrumChar(std::string_view sUtf8, std::size_t& at) {
    const auto ch = static_cast<unsigned char>(sUtf8[at++]);
    // Bytes from 0x20 up to, but not including, kZXCopyright map to themselves. UTF-8 C2 A9 maps
    // to kZXCopyright.
    if (ch >= 0x20 && ch < kZXCopyright) return static_cast<char>(ch);
    if (ch == 0xC2 && at < sUtf8.size() && sUtf8[at] == '\xA9') {
        ++at;
        return static_cast<char>(kZXCopyright);
    }
    // Continuation bytes are skipped, so an unmapped character counts once: "é" (C3 A9) uses up
    // both bytes and yields nothing.
    while (at < sUtf8.size() && (static_cast<unsigned char>(sUtf8[at]) & 0xC0) == 0x80)
        ++at;
    return std::nullopt;
}

} // namespace

ByteString SpectrumNameFromText(std::string_view sUtf8, const std::string& sWhat) {
    ByteString name;
    for (std::size_t i = 0; i < sUtf8.size();) {
        // The start is kept so the error can quote the whole offending character, not just its
        // first byte.
        const std::size_t start = i;
        const std::optional<char> ch = TakeSpectrumChar(sUtf8, i);
        if (!ch)
            throw AppError(ErrorNumber::InvalidArgument,
                           sWhat + " may hold printable ASCII characters and \xC2\xA9 only, not '" +
                               std::string(sUtf8.substr(start, i - start)) + "'");
        name += *ch;
    }
    // The length is counted in Spectrum bytes after conversion, so "©" counts as one character.
    if (name.size() > kCatalogueNameLength)
        throw AppError(ErrorNumber::InvalidArgument,
                       sWhat + " holds at most ten characters: '" + std::string(sUtf8) + "'");
    return name;
}

ByteString OpusNameFromFileName(std::string_view sPath) {
    const std::size_t slash = sPath.find_last_of("/\\");
    std::string_view stem = slash == std::string_view::npos ? sPath : sPath.substr(slash + 1);
    // dot > 0 keeps a name that begins with its only dot whole; "game.tap" becomes "game".
    if (const std::size_t dot = stem.rfind('.'); dot != std::string_view::npos && dot > 0)
        stem = stem.substr(0, dot);
    ByteString name;
    // Each unmapped character gives a single '?', and the loop stops once ten bytes are made.
    for (std::size_t i = 0; i < stem.size() && name.size() < kCatalogueNameLength;)
        name += TakeSpectrumChar(stem, i).value_or('?');
    return name;
}

std::string OpusNameText(std::string_view sName) {
    std::string text = ExpandZXString(sName, false);
    // For an all-space name, find_last_not_of gives npos, npos + 1 wraps to 0, and the whole text
    // is erased, leaving an empty string.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool SameOpusName(std::string_view a, std::string_view b) {
    // Only the first ten bytes count, so "prog" matches "prog" padded with six spaces.
    return OpusName(ByteString(a.substr(0, kCatalogueNameLength))) ==
           OpusName(ByteString(b.substr(0, kCatalogueNameLength)));
}

ByteString UniqueOpusName(std::string_view sName, const std::vector<ByteString>& sTaken) {
    ByteString base(sName.substr(0, kCatalogueNameLength));
    if (!IsTaken(base, sTaken)) return OpusName(base);
    // Trailing spaces are dropped so the mark follows the last character: the padded "prog" gives
    // "prog~1".
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    // A disk holds far fewer files than there are marks, so one is free.
    for (std::size_t n = 1;; ++n) {
        const std::string mark = "~" + std::to_string(n);
        // The name is cut to leave room for the mark: "abcdefghij" gives "abcdefgh~1", and at n =
        // 10 the mark has three characters, giving "abcdefg~10".
        const ByteString candidate = base.substr(0, kCatalogueNameLength - mark.size()) + mark;
        if (!IsTaken(candidate, sTaken)) return OpusName(candidate);
    }
}

} // namespace varnex

/*
 * Reads and writes the listing font's seven settings-file keys. Each key has a lenient parser that
 * turns an unreadable value into a default, and a formatter that writes a form the parser reads
 * back. ReadListingFont reads every key from the section with its own default text, and
 * WriteListingFont writes all of them. The single-key parsers and formatters are also used on
 * their own.
 */
#include "ListingFont.h"

#include "AsciiText.h"

#include <charconv>
#include <cmath>

namespace varnex {

namespace {

constexpr const char* kDefaultName = "Courier New";
constexpr double kDefaultSize = 8.25;
constexpr double kLargestSize = 1638; // the largest point size the platform's dialogs offer
constexpr std::uint32_t kLargestColor = 0xFFFFFF;

// A whole decimal number, or nothing. A leading "+" or "-" is allowed.
bool ReadDecimal(std::string_view s, double& value) {
    // std::from_chars takes a leading '-' but not '+', so a '+' is removed first; "+" alone is
    // then empty and fails.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be consumed, so "12pt" fails, and isfinite turns away "inf" and "nan",
    // which from_chars accepts.
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && std::isfinite(value);
}

} // namespace

bool ParseIniBoolean(std::string_view sValue) {
    sValue = TrimBlanks(sValue);
    // Any letter case of "True" is true; "False", an empty value and other words fail ReadDecimal
    // and read false, while a non-zero number such as "-1" reads true.
    if (EqualsNoCase(sValue, "True")) return true;
    double value = 0;
    return ReadDecimal(sValue, value) && value != 0;
}

std::string FormatIniBoolean(bool bValue) {
    return bValue ? "True" : "False";
}

double ParseFontSize(std::string_view sValue) {
    double value = 0;
    // Zero, negatives and anything above kLargestSize fall back to the default: "0" and "2000"
    // both read 8.25, while "12" reads 12.
    if (!ReadDecimal(TrimBlanks(sValue), value) || value <= 0 || value > kLargestSize)
        return kDefaultSize;
    return value;
}

std::string FormatFontSize(double dSize) {
    // Sizes are kept to hundredths of a point: 8.25 is written "8.25", not
    // as the nearest binary fraction's 17 digits.
    const double rounded = std::round(dSize * 100) / 100;
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back the same value, so 10
    // becomes "10" and 8.256, rounded to 8.26, becomes "8.26".
    const auto res = std::to_chars(buf, buf + sizeof buf, rounded);
    return std::string(buf, res.ptr);
}

std::uint32_t ParseIniColor(std::string_view sValue) {
    sValue = TrimBlanks(sValue);
    unsigned long long value = 0;
    // The "&H" form needs at least one character after the prefix; "&H" alone has size 2, goes to
    // the decimal branch, fails there and reads 0.
    if (sValue.size() > 2 && sValue[0] == '&' && (sValue[1] == 'H' || sValue[1] == 'h')) {
        std::string_view digits = sValue.substr(2);
        // The closing '&' is optional, so "&HFF&" and "&HFF" both give 255; "&H&" leaves no digits
        // and reads 0.
        if (!digits.empty() && digits.back() == '&') digits.remove_suffix(1);
        if (digits.empty()) return 0;
        const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) return 0;
    } else {
        if (sValue.empty()) return 0;
        const auto res = std::from_chars(sValue.data(), sValue.data() + sValue.size(), value);
        // Unsigned from_chars rejects a sign, so "-1" reads 0, as does a number too large for
        // unsigned long long.
        if (res.ec != std::errc() || res.ptr != sValue.data() + sValue.size()) return 0;
    }
    return value <= kLargestColor ? static_cast<std::uint32_t>(value) : 0;
}

std::string FormatIniColor(std::uint32_t lColor) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, lColor, 16);
    // to_chars writes lowercase hex without leading zeros, so 255 gives "ff", written "&HFF&", and
    // 0 gives "&H0&"; ParseIniColor reads both back.
    return "&H" + UpperAscii(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf))) + "&";
}

ListingFont ReadListingFont(const IniMgr& ini) {
    const auto read = [&](const char* sKey, const char* sDefault) {
        return ini.ReadIniValue(kListingFontSection, sKey, sDefault, "");
    };
    ListingFont font;
    font.sName = read("Font Name", kDefaultName);
    // A name that is empty or only blanks is replaced, so callers always get a non-empty family
    // name.
    if (TrimBlanks(font.sName).empty()) font.sName = kDefaultName;
    font.bBold = ParseIniBoolean(read("Font Bold", "0"));
    font.bItalic = ParseIniBoolean(read("Font Italic", "0"));
    font.dSize = ParseFontSize(read("Font Size", "8.25"));
    font.bStrikethru = ParseIniBoolean(read("Font Strikethru", "0"));
    font.bUnderline = ParseIniBoolean(read("Font Underline", "0"));
    font.lColor = ParseIniColor(read("Font Color", "0"));
    return font;
}

void WriteListingFont(IniMgr& ini, const ListingFont& font) {
    const auto write = [&](const char* sKey, const std::string& sValue) {
        ini.WriteIniValue(kListingFontSection, sKey, sValue, "");
    };
    write("Font Name", font.sName);
    write("Font Bold", FormatIniBoolean(font.bBold));
    write("Font Italic", FormatIniBoolean(font.bItalic));
    write("Font Size", FormatFontSize(font.dSize));
    write("Font Strikethru", FormatIniBoolean(font.bStrikethru));
    write("Font Underline", FormatIniBoolean(font.bUnderline));
    write("Font Color", FormatIniColor(font.lColor));
}

} // namespace varnex

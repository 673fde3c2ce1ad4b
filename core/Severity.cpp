#include "Severity.h"

#include "Rounding.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace varnex {

namespace {
std::size_t SkipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    return i;
}
} // namespace

std::int32_t SeverityFromText(std::string_view sText) {
    std::size_t start = 0;
    while (start < sText.size() && (sText[start] == ' ' || sText[start] == '\t'))
        ++start;
    // The longest leading decimal number: sign, digits, fraction, exponent.
    std::size_t end = start;
    if (end < sText.size() && (sText[end] == '+' || sText[end] == '-')) ++end;
    const std::size_t intStart = end;
    end = SkipDigits(sText, end);
    bool digits = end > intStart;
    if (end < sText.size() && sText[end] == '.') {
        const std::size_t fracEnd = SkipDigits(sText, end + 1);
        digits = digits || fracEnd > end + 1;
        end = fracEnd;
    }
    if (!digits) return 0;
    bool negativeExponent = false;
    if (end < sText.size() && (sText[end] == 'e' || sText[end] == 'E')) {
        std::size_t exp = end + 1;
        const bool minus = exp < sText.size() && sText[exp] == '-';
        if (exp < sText.size() && (sText[exp] == '+' || minus)) ++exp;
        const std::size_t expEnd = SkipDigits(sText, exp);
        if (expEnd > exp) {
            end = expEnd;
            negativeExponent = minus;
        }
    }
    // from_chars takes no leading '+' and is locale-independent.
    std::size_t from = start;
    if (sText[from] == '+') ++from;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(sText.data() + from, sText.data() + end, value);
    // Beyond the range of a double from_chars leaves the value alone: a huge
    // number must still count as huge (every severity logged), not as 0.
    if (ec == std::errc::result_out_of_range && !negativeExponent)
        value = sText[start] == '-' ? -std::numeric_limits<double>::infinity()
                                    : std::numeric_limits<double>::infinity();
    // Held within the 32-bit range before rounding: both ends are whole
    // numbers, so a value between them rounds to a value between them.
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    if (!(value >= kLowest)) return std::numeric_limits<std::int32_t>::min();
    if (value > kHighest) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(RoundHalfEven(value));
}

} // namespace varnex

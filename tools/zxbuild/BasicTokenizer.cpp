/*
 * Turns BASIC source text into Spectrum program bytes. TokenizeBasicProgram splits the text into
 * lines and reads each line's number. It hands the rest of the line to LineTokenizer and frames
 * the result with EncodeBasicLine. LineTokenizer reads one character at a time and picks a case:
 * an escape, text kept verbatim inside a string or after REM, a keyword token, or a number stored
 * with its hidden binary value. Its flags carry state from one character to the next, so escapes
 * and keywords affect how later spaces and digits are handled.
 */
#include "BasicTokenizer.h"

#include "ZXNumberEncoder.h"
#include "ZXTokens.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

namespace varnex::zxbuild {

namespace {

// The marker comes between a number's digits and its binary value; kEnter ends every line.
constexpr char kNumberMarker = 14;
constexpr char kEnter = 13;
constexpr std::uint8_t kTokenRem = 234;
constexpr std::uint8_t kTokenBin = 196;

struct Keyword {
    std::string sText;
    std::uint8_t byCode;
};

// Keyword spellings, longest first so that "INPUT" wins over "IN" and
// "GO SUB" over any shorter match.
const std::vector<Keyword>& Keywords() {
    // Built once, on the first call. Codes 236 and 237 get an extra entry with the spaced
    // spelling, and stable_sort keeps the table's order among spellings of equal length.
    static const std::vector<Keyword> all = [] {
        std::vector<Keyword> v;
        for (int code = 165; code <= 255; ++code) {
            std::string text(ZXTokenText(static_cast<std::uint8_t>(code)));
            // Trailing spaces are trimmed so that a keyword still matches when punctuation or the
            // end of the line follows it.
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            v.push_back({text, static_cast<std::uint8_t>(code)});
        }
        v.push_back({"GO TO", 236});
        v.push_back({"GO SUB", 237});
        std::stable_sort(v.begin(), v.end(), [](const Keyword& a, const Keyword& b) {
            return a.sText.size() > b.sText.size();
        });
        return v;
    }();
    return all;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsNameChar(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || IsUpper(c) || c == '$';
}

class LineTokenizer {
public:
    explicit LineTokenizer(std::string_view s) : m_s(s) {}

    // Escapes are checked first, so they work inside strings and REM too. Keywords are tried
    // before numbers, and every line ends with ENTER.
    ByteString Run() {
        while (m_pos < m_s.size()) {
            const char c = m_s[m_pos];
            if (c == '\\') {
                Escape();
            } else if (m_bLiteral && c == ' ' && m_bAfterKeyword) {
                ++m_pos; // the space that follows "REM" belongs to the keyword
            } else if (m_bLiteral || m_bInString) {
                m_bAfterKeyword = false;
                if (c == '"') m_bInString = !m_bInString;
                m_out.push_back(c);
                // Moves the guard past this byte, so a later keyword cannot strip spaces that
                // belong to the string.
                m_lKeepFrom = m_out.size();
                ++m_pos;
            } else if (c == '"') {
                m_bInString = true;
                m_out.push_back(c);
                ++m_pos;
            } else if (!TryKeyword() && !TryNumber()) {
                // A keyword token stands for its own spacing, so spaces right after one are
                // dropped; any other unmatched character is copied unchanged.
                if (!(c == ' ' && m_bAfterKeyword)) m_out.push_back(c);
                ++m_pos;
                if (c != ' ') m_bAfterKeyword = false;
            }
        }
        m_out.push_back(kEnter);
        return m_out;
    }

private:
    void Escape() {
        const std::string_view rest = m_s.substr(m_pos + 1);
        if (rest.empty()) throw std::invalid_argument("backslash at the end of a line");
        const char e = rest[0];
        if (e >= 'a' && e <= 'u') {
            m_out.push_back(static_cast<char>(144 + (e - 'a')));
            m_pos += 2;
        } else if (e == '*') {
            m_out.push_back(static_cast<char>(127));
            m_pos += 2;
        } else if (e == '\\') {
            m_out.push_back('\\');
            m_pos += 2;
        } else if (e == '{') {
            const std::size_t close = rest.find('}');
            if (close == std::string_view::npos) throw std::invalid_argument("unclosed \\{");
            std::string_view digits = rest.substr(1, close - 1);
            int base = 10;
            if (digits.substr(0, 2) == "0x") {
                digits.remove_prefix(2);
                base = 16;
            }
            unsigned value = 0;
            const auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
            if (ec != std::errc() || end != digits.data() + digits.size() || value > 255)
                throw std::invalid_argument("bad byte in \\{...}");
            m_out.push_back(static_cast<char>(value));
            // close is counted from the '{', one place past the backslash; for "\{16}" close is 3
            // and m_pos moves 5, to just after the '}'.
            m_pos += close + 2;
        } else {
            throw std::invalid_argument(std::string("unknown escape \\") + e);
        }
        m_bAfterKeyword = false;
        m_lKeepFrom = m_out.size();
    }

    bool TryKeyword() {
        // Matching is case-sensitive, so lower-case names never become keywords. No match may
        // start right after an upper-case letter, so the OR inside a word such as XOR stays as
        // letters.
        if (m_pos > 0 && IsUpper(m_s[m_pos - 1])) return false;
        for (const Keyword& k : Keywords()) {
            if (m_s.substr(m_pos, k.sText.size()) != k.sText) continue;
            // Drops the spaces before a keyword, such as the one before TO in "FOR i=1 TO 3", but
            // never those before m_lKeepFrom.
            while (!m_out.empty() && m_out.back() == ' ' && m_lKeepFrom < m_out.size())
                m_out.pop_back();
            m_out.push_back(static_cast<char>(k.byCode));
            m_pos += k.sText.size();
            m_bAfterKeyword = true;
            m_bBin = k.byCode == kTokenBin;
            // Literal mode is never switched off, so the rest of the line is kept as written,
            // apart from escapes.
            if (k.byCode == kTokenRem) m_bLiteral = true;
            m_lKeepFrom = m_out.size();
            return true;
        }
        return false;
    }

    bool TryNumber() {
        const char c = m_s[m_pos];
        const bool bStarts =
            IsDigit(c) || (c == '.' && m_pos + 1 < m_s.size() && IsDigit(m_s[m_pos + 1]));
        // Digits right after a name character stay as text, so the 1 in a name like a1 is not read
        // as a number.
        if (!bStarts || (!m_out.empty() && IsNameChar(m_out.back()))) return false;
        std::size_t end = m_pos;
        double value = 0;
        if (m_bBin) {
            // Only the digits 0 and 1 are read as bits, so BIN 1010 gives 10; the digits
            // themselves are still kept as text.
            while (end < m_s.size() && (m_s[end] == '0' || m_s[end] == '1'))
                value = value * 2 + (m_s[end++] - '0');
        } else {
            while (end < m_s.size() && (IsDigit(m_s[end]) || m_s[end] == '.'))
                ++end;
            // An E counts as an exponent only if digits follow it, with an optional sign: 2.5E-6
            // is read whole, while a bare "1E" stops before the E.
            if (end < m_s.size() && (m_s[end] == 'E' || m_s[end] == 'e')) {
                std::size_t exp = end + 1;
                if (exp < m_s.size() && (m_s[exp] == '+' || m_s[exp] == '-')) ++exp;
                if (exp < m_s.size() && IsDigit(m_s[exp])) {
                    end = exp;
                    while (end < m_s.size() && IsDigit(m_s[end]))
                        ++end;
                }
            }
            const auto [stop, ec] = std::from_chars(m_s.data() + m_pos, m_s.data() + end, value);
            // The whole span must parse as one number, so text such as "1.2.3" throws.
            if (ec != std::errc() || stop != m_s.data() + end)
                throw std::invalid_argument("bad number in a line");
        }
        m_out += HiddenNumber(m_s.substr(m_pos, end - m_pos), value);
        m_pos = end;
        m_bAfterKeyword = false;
        m_bBin = false;
        return true;
    }

    std::string_view m_s;
    std::size_t m_pos = 0;
    ByteString m_out;
    std::size_t m_lKeepFrom = 0; // spaces before this index belong to a string
    bool m_bInString = false;
    bool m_bLiteral = false;
    bool m_bAfterKeyword = false;
    bool m_bBin = false;
};

} // namespace

ByteString TokenizeBasicLine(std::string_view sSource) {
    return LineTokenizer(sSource).Run();
}

// Leading spaces and blank lines are skipped. Each line must start with a number from 0 to 9999,
// and one space after it is dropped. Lines are written in source order, not sorted by number.
ByteString TokenizeBasicProgram(std::string_view sSource) {
    ByteString out;
    std::size_t start = 0;
    while (start < sSource.size()) {
        std::size_t end = sSource.find('\n', start);
        if (end == std::string_view::npos) end = sSource.size();
        std::string_view line = sSource.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        if (line.empty()) continue;
        unsigned number = 0;
        const auto [rest, ec] = std::from_chars(line.data(), line.data() + line.size(), number);
        if (ec != std::errc() || number > 9999)
            throw std::invalid_argument("a program line must start with its number 0..9999");
        line.remove_prefix(static_cast<std::size_t>(rest - line.data()));
        if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        out += EncodeBasicLine(static_cast<std::uint16_t>(number), TokenizeBasicLine(line));
    }
    return out;
}

// The line number is stored high byte first and the body length low byte first. The length counts
// the body, including its ENTER, but not these four header bytes.
ByteString EncodeBasicLine(std::uint16_t lNumber, std::string_view sBody) {
    ByteString out;
    AppendBE16(out, lNumber);
    AppendLE16(out, static_cast<std::uint16_t>(sBody.size()));
    out += sBody;
    return out;
}

// The text and the value are not checked against each other, so a caller can show one number and
// store another.
ByteString HiddenNumber(std::string_view sDigits, double value) {
    ByteString out(sDigits);
    out.push_back(kNumberMarker);
    out += EncodeZXNumber(value);
    return out;
}

} // namespace varnex::zxbuild

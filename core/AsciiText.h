#pragma once
// Case and blank handling for names in settings and macros. Only ASCII
// letters change case: the names involved are all ASCII, and bytes above
// 0x7F belong to the 8-bit code page and are left alone.

#include <string>
#include <string_view>

namespace varnex {

inline char UpperAscii(char ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
}

inline std::string UpperAscii(std::string_view s) {
    std::string out{s};
    for (char& ch : out)
        ch = UpperAscii(ch);
    return out;
}

inline char LowerAscii(char ch) {
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch;
}

inline std::string LowerAscii(std::string_view s) {
    std::string out{s};
    for (char& ch : out)
        ch = LowerAscii(ch);
    return out;
}

inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

inline bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

// Without leading and trailing spaces and tabs.
inline std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace varnex

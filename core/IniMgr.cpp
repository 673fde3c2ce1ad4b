#include "IniMgr.h"

#include "AsciiText.h"

#include <optional>
#include <string_view>
#include <vector>

namespace varnex {

namespace {

// One line of the file as it stands, its text and its line break apart, so
// a write can put every untouched line back byte for byte.
struct IniLine {
    std::string_view sText;
    std::string_view sBreak;
};

std::vector<IniLine> SplitLines(std::string_view sContent) {
    std::vector<IniLine> lines;
    while (!sContent.empty()) {
        const auto lf = sContent.find('\n');
        std::string_view text = sContent.substr(0, lf);
        std::string_view brk;
        if (lf != std::string_view::npos) {
            const bool cr = !text.empty() && text.back() == '\r';
            if (cr) text.remove_suffix(1);
            brk = sContent.substr(text.size(), cr ? 2 : 1);
        }
        lines.push_back({text, brk});
        sContent.remove_prefix(text.size() + brk.size());
    }
    return lines;
}

// The name of a section header line ("[name]"), or nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view sLine) {
    sLine = TrimBlanks(sLine);
    if (sLine.empty() || sLine.front() != '[') return std::nullopt;
    const auto close = sLine.rfind(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimBlanks(sLine.substr(1, close - 1));
}

struct IniEntry {
    std::string_view sKey;
    std::string_view sValue;
};

// A "key=value" line; lines without an equals sign hold no entry.
std::optional<IniEntry> Entry(std::string_view sLine) {
    const auto eq = sLine.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return IniEntry{TrimBlanks(sLine.substr(0, eq)), TrimBlanks(sLine.substr(eq + 1))};
}

// A value in matching quotes ("x" or 'x') comes back without them.
std::string_view Unquote(std::string_view sValue) {
    if (sValue.size() >= 2 && sValue.front() == sValue.back() &&
        (sValue.front() == '"' || sValue.front() == '\''))
        return sValue.substr(1, sValue.size() - 2);
    return sValue;
}

// What the caller receives: the text up to its first NUL, at most 1,022
// characters.
std::string AsReturned(std::string_view sValue) {
    sValue = sValue.substr(0, sValue.find('\0'));
    return std::string(sValue.substr(0, IniMgr::kMaxValueLength));
}

// Editors on Windows, Notepad among them, may start a UTF-8 file with a
// byte-order mark. It belongs to no line: read as text it would make the
// first section's header unrecognisable, so the lines are read after it and
// a rewritten file keeps it in front.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string_view ByteOrderMarkOf(std::string_view sContent) {
    return sContent.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark : std::string_view{};
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Settings files are small; anything this long is not one and is read as
// missing rather than loaded whole.
constexpr std::uintmax_t kMaxIniFileBytes = 16u << 20;

// The file's content as it would be with sKey of sSection set to sValue.
std::string WithEntry(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value) {
    const std::string_view mark = ByteOrderMarkOf(content);
    content.remove_prefix(mark.size());
    const auto lines = SplitLines(content);
    std::string_view eol = "\r\n";
    for (const auto& line : lines)
        if (!line.sBreak.empty()) {
            eol = line.sBreak;
            break;
        }
    const std::string newEntry = std::string(key) + "=" + std::string(value);

    std::optional<std::size_t> header;
    for (std::size_t i = 0; i < lines.size() && !header; ++i) {
        const auto name = SectionName(lines[i].sText);
        if (name && EqualsNoCase(*name, section)) header = i;
    }

    std::string out(mark);
    out.reserve(mark.size() + content.size() + newEntry.size() + section.size() + 8);
    auto put = [&](std::string_view text, std::string_view brk) {
        out += text;
        out += brk;
    };

    if (!header) {
        out += content;
        if (!content.empty() && content.back() != '\n') out += eol;
        put("[" + std::string(section) + "]", eol);
        put(newEntry, eol);
        return out;
    }

    // The entry's line, or else the section's last non-blank line, after
    // which a new entry goes.
    std::optional<std::size_t> existing;
    std::size_t lastInSection = *header;
    for (std::size_t i = *header + 1; i < lines.size(); ++i) {
        if (SectionName(lines[i].sText)) break;
        const auto entry = Entry(lines[i].sText);
        if (entry && EqualsNoCase(entry->sKey, key)) {
            existing = i;
            break;
        }
        if (!TrimBlanks(lines[i].sText).empty()) lastInSection = i;
    }

    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (existing && i == *existing) {
            // The key keeps the spelling the file gave it.
            put(std::string(Entry(lines[i].sText)->sKey) + "=" + std::string(value),
                lines[i].sBreak);
            continue;
        }
        put(lines[i].sText, lines[i].sBreak);
        if (!existing && i == lastInSection) {
            if (lines[i].sBreak.empty()) out += eol;
            put(newEntry, lines[i].sBreak.empty() ? std::string_view{} : eol);
        }
    }
    return out;
}

} // namespace

std::string IniMgr::ReadIniValue(const std::string& sSection, const std::string& sKey,
                                 const std::string& sDefault, const std::string& sFile) const {
    // Trailing blanks of the default are dropped, as the platform call does.
    std::string_view def = sDefault;
    while (!def.empty() && def.back() == ' ')
        def.remove_suffix(1);

    const std::string_view section = TrimBlanks(sSection);
    const std::string_view key = TrimBlanks(sKey);
    if (key.empty()) return AsReturned(def);
    std::string content;
    try {
        content = m_fs.Read(FileOrDefault(sFile), kMaxIniFileBytes);
    } catch (const std::exception&) {
        return AsReturned(def);
    }

    bool inSection = false;
    const std::string_view text = std::string_view(content).substr(ByteOrderMarkOf(content).size());
    for (const auto& line : SplitLines(text)) {
        if (const auto name = SectionName(line.sText)) {
            inSection = EqualsNoCase(*name, section);
        } else if (inSection) {
            const auto entry = Entry(line.sText);
            if (entry && EqualsNoCase(entry->sKey, key)) return AsReturned(Unquote(entry->sValue));
        }
    }
    return AsReturned(def);
}

void IniMgr::WriteIniValue(const std::string& sSection, const std::string& sKey,
                           const std::string& sValue, const std::string& sFile) {
    const std::string_view section = TrimBlanks(sSection);
    const std::string_view key = TrimBlanks(sKey);
    // Names that cannot be written as one header or one entry line would
    // change other entries of the file; such a write does nothing.
    if (section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) ||
        key.find('=') != std::string_view::npos)
        return;
    // A value is one line: a line break in it would smuggle further entries
    // or sections into the file, so it ends the value.
    const std::string_view value = std::string_view(sValue).substr(0, sValue.find_first_of("\r\n"));

    // Read and rewritten as one locked step, so two programs setting
    // different keys at once both keep their entry. A file that exists but
    // cannot be read is left alone rather than replaced by one holding only
    // this entry; like every failure here, that is silent.
    try {
        m_fs.Update(FileOrDefault(sFile), [&](std::string_view content, bool) {
            return WithEntry(content, section, key, value);
        });
    } catch (const std::exception&) {
    }
}

} // namespace varnex

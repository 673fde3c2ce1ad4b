/*
 * Expands configured names in two passes: %NAME% references first try the environment and then the
 * macros, and $NAME$ references try only the macros. MacroValue upper-cases and trims a name, then
 * splits it at the separator. Plain names go to PlainMacro, and name-plus-pattern goes to
 * FormattedMacro. The date macros read the clock, and the business date also reads the store
 * file's day start through IniMgr. Each pass stops early through WithinBounds.
 */
#include "modValueMacros.h"

#include "AsciiText.h"
#include "IniMgr.h"
#include "PathSeparator.h"

#include <initializer_list>

namespace varnex {

namespace {

// Seconds since midnight: 6 * 3600 = 21600 is 06:00.
constexpr long kDefaultBusinessDayStart = 6 * 3600;

std::string Digits(long lValue, std::size_t lWidth) {
    // Sign dropped, then zero-padded on the left to lWidth; a longer number is never cut:
    // Digits(7, 2) gives "07", Digits(2024, 2) gives "2024".
    std::string s = std::to_string(lValue < 0 ? -lValue : lValue);
    if (s.size() < lWidth) s.insert(0, lWidth - s.size(), '0');
    return s;
}

// Reads one or two digits at pos; -1 when there are none.
int ReadNumber(std::string_view s, std::size_t& pos) {
    int value = -1;
    // At most two digits, so "123" reads 12 and leaves pos on the 3.
    for (int n = 0; n < 2 && pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; ++n, ++pos)
        value = (value < 0 ? 0 : value * 10) + (s[pos] - '0');
    return value;
}

// "H:MM" or "H:MM:SS" (what follows is ignored) as seconds since midnight;
// anything unreadable falls back to 06:00.
long ParseDayStart(std::string_view sTime) {
    sTime = TrimBlanks(sTime);
    std::size_t pos = 0;
    const int hour = ReadNumber(sTime, pos);
    // Without a colon after the hour the whole text falls back to 06:00, while a bad second only
    // becomes 0.
    if (hour < 0 || hour > 23 || pos >= sTime.size() || sTime[pos] != ':')
        return kDefaultBusinessDayStart;
    ++pos;
    const int minute = ReadNumber(sTime, pos);
    if (minute < 0 || minute > 59) return kDefaultBusinessDayStart;
    int second = 0;
    if (pos < sTime.size() && sTime[pos] == ':') {
        ++pos;
        second = ReadNumber(sTime, pos);
        if (second < 0 || second > 59) second = 0;
    }
    // "06:30:15" gives 6*3600 + 30*60 + 15 = 23415.
    return hour * 3600L + minute * 60L + second;
}

std::string StoreValue(const MacroContext& ctx, const char* sKey) {
    const std::string store = StoreFilePath(ctx.env);
    IniMgr ini(ctx.fs, store);
    // A missing key gives "__"; the value is upper-cased in ASCII.
    return UpperAscii(ini.ReadIniValue("Pendrix", sKey, "__", store));
}

// The server part of NW: for \\SRV01\share, \\SRV01; empty for a local path.
std::string ServerName(const IEnvironment& env) {
    const std::string nw = EnvironmentValue(env, "NW");
    // Searching from index 2 skips the leading two separators: "\\SRV01\share" finds 7 and gives
    // "\\SRV01"; "C:\x" finds 2, below 3, and gives "".
    const auto pos = nw.find_first_of(kPathSeparators, 2);
    return (pos != std::string::npos && pos >= 3) ? nw.substr(0, pos) : std::string();
}

std::string PlainMacro(const MacroContext& ctx, const std::string& sName) {
    const auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (sName == n) return true;
        return false;
    };
    if (is({"TODAY", "ANSIDATE", "ANSIDATE6", "HOY"}))
        return FormatDatePattern(ctx.clock.Now(), "YYMMDD");
    if (is({"TODAY8", "ANSIDATE8"})) return FormatDatePattern(ctx.clock.Now(), "YYYYMMDD");
    if (is({"BUSINESSDATE", "BUSINESSDATE6"}))
        return FormatDatePattern(BusinessDate(ctx), "YYMMDD");
    if (is({"BUSINESSDATE8"})) return FormatDatePattern(BusinessDate(ctx), "YYYYMMDD");
    if (is({"DAYOFWEEKS"})) return ctx.env.WeekdayAbbreviation(ctx.clock.Now().Weekday());
    // One more than Weekday(), so Weekday's 0 to 6 become 1 to 7.
    if (is({"DAYOFWEEKN"})) return std::to_string(ctx.clock.Now().Weekday() + 1);
    if (is({"BUSINESSDAYOFWEEKS"})) return ctx.env.WeekdayAbbreviation(BusinessDate(ctx).Weekday());
    if (is({"BUSINESSDAYOFWEEKN"})) return std::to_string(BusinessDate(ctx).Weekday() + 1);
    if (is({"LOCAL", "STORE"})) return StoreValue(ctx, "Local");
    if (is({"STORENAME"})) return StoreValue(ctx, "StoreName");
    if (is({"LASTMONTH"})) return FormatDatePattern(ctx.clock.Now().FirstOfPreviousMonth(), "YYMM");
    if (is({"SERVER", "SERVERNAME"})) return ServerName(ctx.env);
    // The switch value comes from an upper-cased command line, so it is upper-case too.
    if (is({"DRV"})) return CommandLineSwitch(ctx.env.CommandLine(), "Drv");
    if (is({"PROGRAM"})) return ctx.app.sTitle;
    if (is({"VERSION"})) return VersionMacroText(ctx.app);
    return {};
}

// Today and yesterday keep the current time of day for H, N and S; the
// business dates and the first of last month stand at midnight.
std::string FormattedMacro(const MacroContext& ctx, const std::string& sName,
                           std::string_view sPattern) {
    if (sName == "TODAY") return FormatDatePattern(ctx.clock.Now(), sPattern);
    if (sName == "YESTERDAY") return FormatDatePattern(ctx.clock.Now().AddDays(-1), sPattern);
    if (sName == "BUSINESSDATE") return FormatDatePattern(BusinessDate(ctx), sPattern);
    if (sName == "BUSINESSDATEYESTERDAY")
        return FormatDatePattern(BusinessDate(ctx).AddDays(-1), sPattern);
    if (sName == "LASTMONTH")
        return FormatDatePattern(ctx.clock.Now().FirstOfPreviousMonth(), sPattern);
    return {};
}

bool WithinBounds(int lReplacements, std::size_t lNewLength) {
    // Strictly below, so a pass makes at most kMaxReplacementsPerPass replacements.
    return lReplacements < kMaxReplacementsPerPass && lNewLength <= kMaxExpandedLength;
}

} // namespace

std::string ExpandValue(const MacroContext& ctx, std::string_view sValue) {
    return ExpandMacroReferences(ctx, ExpandEnvironmentReferences(ctx, sValue));
}

std::string ExpandEnvironmentReferences(const MacroContext& ctx, std::string_view sValue) {
    std::string text{sValue};
    std::size_t pos = 0;
    int replacements = 0;
    for (;;) {
        const auto open = text.find('%', pos);
        if (open == std::string::npos) return text;
        const auto close = text.find('%', open + 1);
        // "%%" and a lone "%" are skipped one character on, so the second % can still open a
        // reference.
        if (close == std::string::npos || close == open + 1) {
            pos = open + 1;
            continue;
        }
        const std::size_t refLength = close + 1 - open;
        const std::string name =
            UpperAscii(TrimBlanks(std::string_view(text).substr(open + 1, refLength - 2)));
        std::string value = EnvironmentValue(ctx.env, name);
        // Names arrive here upper-cased, so the environment is asked for "PATH", not "Path".
        if (value.empty()) value = MacroValue(ctx, name);
        if (value.empty()) {
            // An unknown reference stays in the text as written and the search resumes after it.
            pos = close + 1;
            continue;
        }
        if (!WithinBounds(replacements, text.size() - refLength + value.size())) return text;
        text.replace(open, refLength, value);
        ++replacements;
        // The value may itself hold references: look again where it starts.
        pos = open;
    }
}

std::string ExpandMacroReferences(const MacroContext& ctx, std::string_view sValue) {
    std::string text{sValue};
    int replacements = 0;
    auto open = text.find('$');
    while (open != std::string::npos) {
        const auto close = text.find('$', open + 1);
        if (close != std::string::npos && close > open + 1) {
            const std::size_t refLength = close + 1 - open;
            const std::string name =
                UpperAscii(TrimBlanks(std::string_view(text).substr(open + 1, refLength - 2)));
            // A blank-only name like "$ $" is kept, and the search moves one character on.
            if (!name.empty()) {
                const std::string value = MacroValue(ctx, name);
                if (!WithinBounds(replacements, text.size() - refLength + value.size()))
                    return text;
                // Unlike the environment pass, an unknown macro gives "" and the reference is
                // removed.
                text.replace(open, refLength, value);
                ++replacements;
                // The search restarts where the value begins, so a value holding "$...$" is
                // expanded too.
                open = text.find('$', open);
                continue;
            }
        }
        open = text.find('$', open + 1);
    }
    return text;
}

std::string MacroValue(const MacroContext& ctx, std::string_view sName,
                       std::string_view sSeparator) {
    // An empty separator would match at 0 in every name, so it falls back to "|".
    if (sSeparator.empty()) sSeparator = "|";
    const std::string name = UpperAscii(TrimBlanks(sName));
    // The pattern is upper-cased with the name, so "today|yyyy" still formats as "TODAY|YYYY".
    const auto sep = name.find(sSeparator);
    if (sep == std::string::npos) return PlainMacro(ctx, name);
    // The pattern keeps its blanks: they are literal characters of the result.
    return FormattedMacro(ctx, std::string(TrimBlanks(std::string_view(name).substr(0, sep))),
                          std::string_view(name).substr(sep + sSeparator.size()));
}

LocalDateTime BusinessDate(const MacroContext& ctx) {
    const LocalDateTime now = ctx.clock.Now();
    const std::string store = StoreFilePath(ctx.env);
    // Without the store file there is no configured day start, and today is the business date.
    if (!ctx.fs.FileExists(store)) return now.DateOnly();
    IniMgr ini(ctx.fs, store);
    const long start =
        ParseDayStart(ini.ReadIniValue("General", "BusinessDayStart", "06:00", store) + ":00");
    // At 05:59 with start 06:00, 21540 < 21600 gives yesterday; at 06:00 it gives today.
    return (now.SecondsOfDay() < start ? now.AddDays(-1) : now).DateOnly();
}

std::string StoreFilePath(const IEnvironment& env) {
    std::string path = EnvironmentValue(env, "NW");
    path += kPathSeparator;
    path += "Data";
    path += kPathSeparator;
    path += "Tivel.Ini";
    return path;
}

std::string FormatDatePattern(const LocalDateTime& when, std::string_view sPattern) {
    std::string out;
    std::size_t i = 0;
    while (i < sPattern.size()) {
        const char ch = sPattern[i];
        // "\\Y" copies a literal Y; i += 2 steps over both characters.
        if (ch == '\\') {
            // A backslash at the very end has nothing to quote and is dropped.
            if (i + 1 < sPattern.size()) out += sPattern[i + 1];
            i += 2;
            continue;
        }
        std::size_t run = 1;
        while (i + run < sPattern.size() && sPattern[i + run] == ch)
            ++run;
        long value = 0;
        switch (ch) {
        case 'Y': {
            value = when.lYear;
            long modulus = 1;
            // The modulus grows by a factor of 10 per Y, up to four: "YY" gives 100, so 2024
            // becomes 24.
            for (std::size_t n = 0; n < run && n < 4; ++n)
                modulus *= 10;
            // Four or more Ys keep the whole year, zero-padded to the run length.
            if (run < 4) value %= modulus;
            break;
        }
        case 'M':
            value = when.lMonth;
            break;
        case 'D':
            value = when.lDay;
            break;
        case 'H':
            value = when.lHour;
            break;
        case 'N':
            value = when.lMinute;
            break;
        case 'S':
            value = when.lSecond;
            break;
        default:
            // A run of any other character is copied unchanged, so "/" or "-" separate fields.
            out.append(sPattern.substr(i, run));
            i += run;
            continue;
        }
        out += Digits(value, run);
        i += run;
    }
    return out;
}

std::string CommandLineSwitch(std::string_view sCommandLine, std::string_view sName) {
    // The match ignores case: "/drv=" finds "/DRV=".
    const std::string line = UpperAscii(sCommandLine);
    const std::string key = "/" + UpperAscii(sName) + "=";
    const auto at = line.find(key);
    if (at == std::string::npos) return {};
    std::string_view value = std::string_view(line).substr(at + key.size());
    // The value ends at the next "/": "/DRV= D: /X" gives "D:".
    value = value.substr(0, value.find('/'));
    return std::string(TrimBlanks(value));
}

std::string EnvironmentValue(const IEnvironment& env, const std::string& sName) {
    std::string value = env.Variable(sName);
    // The name is compared without case, so "COMPUTERNAME" also falls back.
    if (value.empty() && EqualsNoCase(sName, "ComputerName")) value = env.HostName();
    return value;
}

} // namespace varnex

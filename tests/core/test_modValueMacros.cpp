/*
 * Checks value expansion: %NAME% environment references, $MACRO$ macros with optional |pattern
 * date formats, the business date that follows the store file's day start, store, server and drive
 * values, command-line switches, and the bounds that make self-referring text stop. The fixture
 * points NW at a temporary folder; WriteStore places the store file under that folder's Data
 * folder. ExpandValue gets a context holding the fake clock, environment, file store and program
 * info Varnex 2.0.0.
 */
#include "CoreFakes.h"
#include "PathSeparator.h"
#include "modValueMacros.h"

#include <gtest/gtest.h>

#include <random>

using namespace varnex;
using namespace varnex::test;

namespace {

class MacroTest : public ::testing::Test {
protected:
    TempFolder dir;
    FakeClock clock; // Wednesday 2024-01-31 13:05:09
    FakeEnvironment env;
    FaultyFileStore fs;
    // The AppInfo supplies "Varnex" for $PROGRAM$ and "2.00" for $VERSION$.
    MacroContext ctx{clock, env, fs, AppInfo{"Varnex", 2, 0, 0}};

    // With NW set here, StoreFilePath(env) and the Data folder both lie under the temporary
    // folder.
    void SetUp() override { env.vars["NW"] = dir.Path(); }

    void WriteStore(const std::string& sContent) {
        // Makes the Data folder, which the business-date test removes to drop the store file, and
        // then writes the content at StoreFilePath(env).
        fs.MakeDirectory(JoinPath(dir.Path(), "Data"));
        WriteFile(StoreFilePath(env), sContent);
    }
};

TEST_F(MacroTest, ExpandsEnvironmentReferencesAndMacros) {
    env.vars["TEMP"] = "/tmp/t";
    env.vars["LOWER"] = "low";
    env.vars["NEST"] = "%TEMP%/n";
    env.vars["MAC"] = "$TODAY8$";
    env.sCommandLine = "C:\\Varnex\\Varnex.exe /Drv= a:  /Other=1";
    // Unknown %NAME% references stay as they are, while unknown $NAME$ macros are removed. Names
    // are trimmed and matched without regard to case. %TODAY% falls back to the macro when no such
    // variable exists. Variable values are expanded again, as %NEST% and %MAC% show. A lone % or $
    // with no partner stays in the output.
    const std::pair<const char*, const char*> cases[] = {
        {"100%", "100%"},
        {"a%%b", "a%%b"},
        {"%TEMP%\\x", "/tmp/t\\x"},
        {"% temp %", "/tmp/t"},
        {"%TODAY%", "240131"},
        {"%today%", "240131"},
        {"%NOSUCH%", "%NOSUCH%"},
        {"%NOSUCH%%TODAY%", "%NOSUCH%240131"},
        {"%TODAY|YYYY%", "2024"},
        {"$TODAY|YYYY$", "2024"},
        {"$today|yyyy$", "2024"},
        {"$NOSUCH$abc", "abc"},
        {"$ today8 $", "20240131"},
        {"$ANSIDATE$-$ANSIDATE6$-$HOY$-$ANSIDATE8$", "240131-240131-240131-20240131"},
        {"$DAYOFWEEKS$ $DAYOFWEEKN$", "Wed 4"},
        {"$YESTERDAY|YYYYMMDD$", "20240130"},
        {"$TODAY|YYYY-MM-DD HH:NN:SS$", "2024-01-31 13:05:09"},
        {"$TODAY|\\Y\\M\\D YY\\\\$", "YMD 24\\"},
        {"$LASTMONTH$", "2312"},
        {"$LASTMONTH|YYYYMMDD$", "20231201"},
        {"$PROGRAM$ $VERSION$", "Varnex 2.00"},
        {"$DRV$", "A:"},
        {"$FOO|YYYY$x", "x"},
        {"a$b", "a$b"},
        {"$$", "$$"},
        {"$ $", "$ $"},
        {"%LOWER%$TODAY8$", "low20240131"},
        {"a%b%TODAY%", "a%b%TODAY%"},
        {"%%TODAY%", "%240131"},
        {"%TODAY", "%TODAY"},
        {"%NEST%", "/tmp/t/n"},
        {"%MAC%", "20240131"},
        {"$$TODAY8$", "$20240131"},
        {"$ $TODAY8$", "$ 20240131"},
        {"a$b$", "a"},
        {"$TODAY8", "$TODAY8"},
        {"", ""},
    };
    clock.now = At(2024, 1, 31, 13, 5, 9);
    for (const auto& [in, out] : cases) {
        // LASTMONTH cases run on 15 January, so the previous month is December 2023, and with a
        // pattern it gives that month's first day.
        if (std::string(in).find("LASTMONTH") != std::string::npos)
            clock.now = At(2024, 1, 15);
        else
            clock.now = At(2024, 1, 31, 13, 5, 9);
        EXPECT_EQ(ExpandValue(ctx, in), out) << in;
    }
}

TEST_F(MacroTest, DatePatterns) {
    const auto when = At(2024, 3, 7, 8, 9, 5);
    const std::pair<const char*, const char*> cases[] = {
        {"YYYYMMDD", "20240307"}, {"YYMM", "2403"}, {"Y", "4"},           {"YYY", "024"},
        {"YYYYY", "02024"},       {"M/D", "3/7"},   {"HHNNSS", "080905"}, {"\\H\\N\\S", "HNS"},
        {"DD\\", "07"},           {"x.YY", "x.24"}, {"ymd", "ymd"},
    };
    for (const auto& [pattern, out] : cases)
        EXPECT_EQ(FormatDatePattern(when, pattern), out) << pattern;
}

TEST_F(MacroTest, BusinessDateFollowsTheStoresDayStart) {
    struct {
        LocalDateTime now;
        const char* sStore; // nullptr: no store file
        const char* sExpected;
    } const cases[] = {
        {At(2024, 1, 31, 5, 59, 59), "[General]\r\n", "20240130"},
        {At(2024, 1, 31, 6, 0, 0), "[General]\r\n", "20240131"},
        {At(2024, 1, 31, 5, 59, 0), nullptr, "20240131"},
        {At(2024, 1, 1, 5, 59), "", "20231231"},
        {At(2024, 3, 1, 0, 0), "", "20240229"},
        {At(2024, 1, 31, 4, 29), "[general]\r\nbusinessdaystart=4:30\r\n", "20240130"},
        {At(2024, 1, 31, 4, 30), "[general]\r\nbusinessdaystart=4:30\r\n", "20240131"},
        {At(2024, 1, 31, 5, 0), "[General]\r\nBusinessDayStart=soon\r\n", "20240130"},
        {At(2024, 1, 31, 0, 0, 10), "[General]\r\nBusinessDayStart=00:00\r\n", "20240131"},
    };
    for (const auto& c : cases) {
        // Removing Data drops the store file, so each case starts without one.
        std::filesystem::remove_all(JoinPath(dir.Path(), "Data"));
        if (c.sStore) WriteStore(c.sStore);
        clock.now = c.now;
        EXPECT_EQ(ExpandValue(ctx, "$BUSINESSDATE8$"), c.sExpected)
            << c.now.lHour << ":" << c.now.lMinute << " " << (c.sStore ? c.sStore : "(none)");
    }

    WriteStore("");
    clock.now = At(2024, 1, 31, 5, 59); // business date Tuesday 30th
    // At 05:59 the business day is still Tuesday the 30th. Weekday numbers count Sunday as 1,
    // giving 3. A time pattern applied to the business date reads midnight.
    EXPECT_EQ(ExpandValue(ctx, "$BUSINESSDATE$ $BUSINESSDATE6$ $BUSINESSDAYOFWEEKS$ "
                               "$BUSINESSDAYOFWEEKN$ $BUSINESSDATEYESTERDAY|YYMMDD$ "
                               "$BUSINESSDATE|YYYYMMDDHHNNSS$"),
              "240130 240130 Tue 3 240129 20240130000000");
}

TEST_F(MacroTest, WeekdayNamesAreInTheSystemsLanguage) {
    // Weekday names come from the environment, listed from Sunday, and the business weekday uses
    // the same list.
    env.weekdayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    WriteStore("");
    clock.now = At(2024, 1, 31, 13, 5); // a Wednesday, inside its business day
    EXPECT_EQ(ExpandValue(ctx, "$DAYOFWEEKS$ $BUSINESSDAYOFWEEKS$"), "Mi Mi");
    clock.now = At(2024, 1, 31, 5, 59); // still Tuesday's business day
    EXPECT_EQ(ExpandValue(ctx, "$DAYOFWEEKS$ $BUSINESSDAYOFWEEKS$"), "Mi Di");
}

TEST_F(MacroTest, StoreNamesComeUpperCasedFromTheStoreFile) {
    // Without a store file each value is "__". With one, Local and StoreName are read from
    // [Pendrix] and upper-cased, and $STORE$ gives the same value as $LOCAL$.
    EXPECT_EQ(ExpandValue(ctx, "$LOCAL$.$STORE$.$STORENAME$"), "__.__.__");
    WriteStore("[Pendrix]\r\nLocal=shop7\r\nStoreName=Main Street\r\n");
    EXPECT_EQ(ExpandValue(ctx, "$LOCAL$.$STORE$.$STORENAME$"), "SHOP7.SHOP7.MAIN STREET");
}

TEST_F(MacroTest, ServerIsTheNetworkPartOfNw) {
    const std::string s(1, kPathSeparator);
    // An NW that starts with two separators gives the separators plus the first name. A first
    // segment of two characters, such as C: or ab, gives nothing. A longer first segment, such as
    // abc, is returned.
    const std::pair<std::string, std::string> cases[] = {
        {s + s + "SRV01" + s + "share", s + s + "SRV01"},
        {"C:" + s + "nw", ""},
        {"ab" + s + "c", ""},
        {"abc" + s + "d", "abc"},
        {"", ""},
    };
    for (const auto& [nw, server] : cases) {
        env.vars["NW"] = nw;
        EXPECT_EQ(ExpandValue(ctx, "$SERVER$|$SERVERNAME$"), server + "|" + server) << nw;
    }
}

TEST(CommandLineSwitch, ReadsTheValueAfterNameAndEquals) {
    struct {
        const char* sLine;
        const char* sValue;
    } const cases[] = {
        {"varnex /Drv=A", "A"},
        {"varnex /drv=  b:\\x  /Other=1", "B:\\X"},
        {"varnex /OTHER=1 /DRV=c", "C"},
        {"varnex /DRV=", ""},
        {"varnex /Drv A", ""},
        {"varnex", ""},
        {"/DRV=B/C", "B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLineSwitch(c.sLine, "Drv"), c.sValue) << c.sLine;
}

TEST_F(MacroTest, SelfReferringVariablesStillEnd) {
    env.vars["SELF"] = "%SELF%";
    env.vars["GROW"] = "x%GROW%";
    env.vars["TWICE"] = "%TWICE%%TWICE%";
    env.vars["PING"] = "%PONG%";
    env.vars["PONG"] = "%PING%";
    env.vars["MACRO"] = "$DOLLAR$";
    for (const char* in : {"%SELF%", "%GROW%", "%TWICE%", "%PING%", "a%SELF%b%TODAY%"}) {
        // Each expansion stops within kMaxExpandedLength and still holds a '%', so it ended by
        // hitting the bound, not by resolving.
        const std::string out = ExpandValue(ctx, in);
        EXPECT_LE(out.size(), kMaxExpandedLength) << in;
        EXPECT_NE(out.find('%'), std::string::npos) << in << ": stopped with a reference left";
    }
    // %GROW% adds one x for each replacement the pass allows, then leaves the reference in place.
    EXPECT_EQ(ExpandValue(ctx, "%GROW%"), std::string(kMaxReplacementsPerPass, 'x') + "%GROW%");

    // A store name that names itself loops through the macro pass instead.
    WriteStore("[Pendrix]\r\nStoreName=$storename$x\r\n");
    // The self-naming store name is replaced kMaxReplacementsPerPass times, and each added x comes
    // back upper-cased like any store value.
    const std::string out = ExpandValue(ctx, "$STORENAME$");
    EXPECT_EQ(out, "$STORENAME$" + std::string(kMaxReplacementsPerPass, 'X'));
}

TEST(AppInfoText, VersionTexts) {
    EXPECT_EQ(VersionMacroText(ThisProgram()), "2.00");
    EXPECT_EQ(AppVersionText(ThisProgram()), " v2.0.0");
    EXPECT_EQ(ThisProgram().sTitle, "Varnex");
    // The minor and revision numbers are joined after the dot without padding: 2,1,5 gives "2.15"
    // and 10,12,3 gives "10.123".
    EXPECT_EQ(VersionMacroText(AppInfo{"X", 2, 1, 5}), "2.15");
    EXPECT_EQ(VersionMacroText(AppInfo{"X", 10, 12, 3}), "10.123");
}

TEST(ComputerName, FallsBackToTheHostName) {
    FakeEnvironment env;
    // The ComputerName lookup ignores case and falls back to the environment's host name; any
    // other unset variable gives an empty string.
    EXPECT_EQ(EnvironmentValue(env, "ComputerName"), "hosty");
    EXPECT_EQ(EnvironmentValue(env, "COMPUTERNAME"), "hosty");
    env.vars["ComputerName"] = "PC01";
    EXPECT_EQ(EnvironmentValue(env, "ComputerName"), "PC01");
    EXPECT_EQ(EnvironmentValue(env, "NW"), "");
}

} // namespace

namespace {

// Texts made of reference characters and the names of self-referring
// variables and macros: every expansion ends, within its bound.
TEST_F(MacroTest, RandomReferenceSoupAlwaysEnds) {
    env.vars["A"] = "%A%$A$";
    env.vars["B"] = "%B%%A%x";
    // A TODAY variable that refers to itself takes the place of the TODAY macro in % references.
    env.vars["TODAY"] = "%TODAY%";
    // A fixed seed gives the same 2000 texts on every run.
    std::mt19937 rng(99);
    const std::string alphabet = "%$|\\ ABTODAYLASTMONTH8";
    for (int n = 0; n < 2000; ++n) {
        std::string text;
        const std::size_t length = rng() % 24;
        for (std::size_t i = 0; i < length; ++i)
            text += alphabet[rng() % alphabet.size()];
        const std::string out = ExpandValue(ctx, text);
        // The bound also allows for the input's own length, because text that is never expanded
        // stays in the output.
        EXPECT_LE(out.size(), kMaxExpandedLength + text.size()) << text;
    }
}

} // namespace

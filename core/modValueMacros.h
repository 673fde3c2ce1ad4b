#pragma once
// Value expansion for configured folder and file names: %NAME% takes the
// value of an environment variable (or, when that is empty, of the macro of
// that name) and $NAME$ or $NAME|PATTERN$ the value of a named macro: dates,
// the business date, store and server names, the program's title and
// version.

#include "AppInfo.h"
#include "LocalDateTime.h"
#include "seams/IClock.h"
#include "seams/IEnvironment.h"
#include "seams/IFileStore.h"

#include <string>
#include <string_view>

namespace varnex {

// Everything the expansion reads from outside: the clock, the environment
// (variables and command line), the file system (the store file) and the
// program's own title and version.
struct MacroContext {
    const IClock& clock;
    const IEnvironment& env;
    IFileStore& fs;
    AppInfo app = ThisProgram();
};

// A self-referring environment variable (A=%A%, or A=x%A%) would expand
// forever. Each pass therefore stops, returning the text it has reached,
// after this many replacements or before the text would grow past this
// length (the largest environment block value Windows allows).
inline constexpr int kMaxReplacementsPerPass = 256;
inline constexpr std::size_t kMaxExpandedLength = 32767;

// The environment pass, then the macro pass on its result.
std::string ExpandValue(const MacroContext& ctx, std::string_view sValue);

std::string ExpandEnvironmentReferences(const MacroContext& ctx, std::string_view sValue);
std::string ExpandMacroReferences(const MacroContext& ctx, std::string_view sValue);

// The value of one macro. sName is a plain name ("TODAY8") or a name, the
// separator and a date pattern ("TODAY|YYYY"); unknown names give "".
std::string MacroValue(const MacroContext& ctx, std::string_view sName,
                       std::string_view sSeparator = "|");

// Today, or yesterday before the store's business day start (default
// 06:00); today when there is no store file. At midnight.
LocalDateTime BusinessDate(const MacroContext& ctx);

// The store settings file: NW + "\Data\Tivel.Ini".
std::string StoreFilePath(const IEnvironment& env);

// Y, M, D, H, N, S runs give year, month, day, hour, minute and second with
// as many digits as the run is long (a year cut to its last digits when the
// run is shorter than four); a backslash makes the next character literal;
// any other character is copied.
std::string FormatDatePattern(const LocalDateTime& when, std::string_view sPattern);

// The value after "/" + sName + "=" in the upper-cased command line, without
// leading spaces, cut before the next "/", without trailing spaces; empty
// when the switch is not there.
std::string CommandLineSwitch(std::string_view sCommandLine, std::string_view sName);

// An environment variable, where "ComputerName" falls back to the host name
// on systems that do not set it.
std::string EnvironmentValue(const IEnvironment& env, const std::string& sName);

} // namespace varnex

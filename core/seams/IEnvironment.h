#pragma once
// What the process knows of its surroundings: environment variables, its own
// command line, where its executable lies, the machine's name and the
// system's language for weekday names.

#include <string>

namespace varnex {

class IEnvironment {
public:
    virtual ~IEnvironment() = default;
    // The value of an environment variable; empty when it is not set.
    virtual std::string Variable(const std::string& sName) const = 0;
    // The whole command line as one text, the program's own path first.
    virtual std::string CommandLine() const = 0;
    // The folder holding the executable, without a trailing separator.
    virtual std::string ExecutableFolder() const = 0;
    // The executable's file name with its extension, without a folder.
    virtual std::string ExecutableName() const = 0;
    // The machine's network name.
    virtual std::string HostName() const = 0;
    // The abbreviated name of a weekday (Sunday = 0 to Saturday = 6) in the
    // system's language.
    virtual std::string WeekdayAbbreviation(int lWeekday) const = 0;
};

} // namespace varnex

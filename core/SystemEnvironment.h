#pragma once
// The process's real environment. Given the arguments of main, the command
// line is built from them; otherwise it is asked of the operating system.

#include "seams/IEnvironment.h"

#include <optional>

namespace varnex {

class SystemEnvironment : public IEnvironment {
public:
    SystemEnvironment() = default;
    SystemEnvironment(int argc, const char* const* argv);

    std::string Variable(const std::string& sName) const override;
    std::string CommandLine() const override;
    std::string ExecutableFolder() const override;
    std::string ExecutableName() const override;
    std::string HostName() const override;
    std::string WeekdayAbbreviation(int lWeekday) const override;
    // The running program's own file, in full.
    std::string ExecutablePath() const;

private:
    std::optional<std::string> m_sCommandLine;
    std::string m_sArgv0;
};

} // namespace varnex

#pragma once
// The commands of varnex-cli. Each command lives in its own cmd*.cpp file and
// registers itself with VARNEX_CLI_COMMAND; main.cpp only dispatches.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace varnex::cli {

// Exit statuses shared by every command.
enum ExitCode : int {
    ExitOk = 0,
    ExitUsage = 1,   // wrong usage: unknown command, missing or bad arguments
    ExitFailure = 2, // the command could not do its job (unreadable file, bad index, ...)
};

using CommandArgs = std::vector<std::string>;

// A command's arguments once the dispatcher has checked them against what the
// command declares: exactly its number of positional arguments, and only its
// own options.
struct ParsedArgs {
    CommandArgs positional;
    CommandArgs options; // every option as given, in order ("--zoom", "2", "--mono", ...)

    bool Has(const std::string& sOption) const;
};

using CommandFunction = int (*)(const ParsedArgs& args, std::ostream& out, std::ostream& err);

struct CliCommand {
    std::string sName;
    std::string sSynopsis;    // arguments after the name, for the usage lines
    std::string sHelp;        // one paragraph for --help
    std::size_t lPositional;  // how many positional arguments it takes
    CommandArgs flags;        // options without a value ("--json")
    CommandArgs valueOptions; // options taking a value, as "--zoom N" or "--zoom=N"
    CommandFunction run;
};

// Splits `args` for `command`. Wrong usage (an unknown option, a missing
// value, a wrong count of positional arguments) writes one line and the
// command's usage on `err` and returns false.
bool ParseArgs(const CliCommand& command, const CommandArgs& args, ParsedArgs& parsed,
               std::ostream& err);

const std::vector<CliCommand>& AllCommands();

struct CommandRegistrar {
    explicit CommandRegistrar(CliCommand command);
};

} // namespace varnex::cli

#define VARNEX_CLI_CONCAT2(a, b) a##b
#define VARNEX_CLI_CONCAT(a, b) VARNEX_CLI_CONCAT2(a, b)
#define VARNEX_CLI_COMMAND(...)                                                                    \
    static const ::varnex::cli::CommandRegistrar VARNEX_CLI_CONCAT(s_registrar_, __LINE__) {       \
        ::varnex::cli::CliCommand {                                                                \
            __VA_ARGS__                                                                            \
        }                                                                                          \
    }

#pragma once
// The commands of varnex-cli. Each command lives in its own cmd*.cpp file and
// registers itself with VARNEX_CLI_COMMAND; main.cpp only dispatches.

#include <cstddef>
#include <iosfwd>
#include <optional>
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
// command declares: its number of positional arguments (or more, where it
// takes more), and only its own options.
struct ParsedArgs {
    CommandArgs positional;
    CommandArgs options;   // every option as given, in order ("--zoom", "2", "--mono", ...)
    bool bVerbose = false; // --verbose, which every command takes

    bool Has(const std::string& sOption) const;
    // The value given to a value option (its last one), or sDefault.
    std::string Value(const std::string& sOption, const std::string& sDefault) const;
};

using CommandFunction = int (*)(const ParsedArgs& args, std::ostream& out, std::ostream& err);

// An option that takes a value, as "--zoom N" or "--zoom=N".
struct ValueOption {
    std::string sName;
    CommandArgs allowed; // the values it accepts; empty: any
};

struct CliCommand {
    std::string sName;
    std::string sSynopsis;   // arguments after the name, for the usage lines
    std::string sHelp;       // one paragraph for --help
    std::size_t lPositional; // how many positional arguments it takes
    CommandArgs flags;       // options without a value ("--json")
    std::vector<ValueOption> valueOptions;
    // The extensions (upper case, as SaveExtension gives them) the last
    // positional argument, the output file, may carry; empty: any name.
    CommandArgs outExtensions;
    CommandFunction run;
    // lPositional is the fewest positional arguments, and more may follow
    // ("add IMAGE FILE...").
    bool bMorePositional = false;
};

// Splits `args` for `command` and checks them: wrong usage (an unknown
// option, a missing or unaccepted value, a wrong count of positional
// arguments, an output of another extension) writes one line, and for a
// wrong count the command's usage, on `err` and returns nothing.
std::optional<ParsedArgs> ParseArgs(const CliCommand& command, const CommandArgs& args,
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

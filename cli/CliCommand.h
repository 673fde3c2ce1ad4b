#pragma once
// The commands of varnex-cli. Each command lives in its own cmd*.cpp file and
// registers itself with VARNEX_CLI_COMMAND; main.cpp only dispatches.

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
using CommandFunction = int (*)(const CommandArgs& args, std::ostream& out, std::ostream& err);

struct CliCommand {
    std::string sName;
    std::string sSynopsis; // arguments after the name, for the usage lines
    std::string sHelp;     // one paragraph for --help
    CommandFunction run;
};

const std::vector<CliCommand>& AllCommands();

struct CommandRegistrar {
    explicit CommandRegistrar(CliCommand command);
};

} // namespace varnex::cli

#define VARNEX_CLI_CONCAT2(a, b) a##b
#define VARNEX_CLI_CONCAT(a, b) VARNEX_CLI_CONCAT2(a, b)
#define VARNEX_CLI_COMMAND(...)                                                                    \
    static const ::varnex::cli::CommandRegistrar VARNEX_CLI_CONCAT(s_registrar_, __LINE__){        \
        ::varnex::cli::CliCommand{__VA_ARGS__}}

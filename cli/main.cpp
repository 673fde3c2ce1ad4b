// varnex-cli: the command-line companion of Varnex over the same engine.

#include "CliCommand.h"

#include <algorithm>
#include <iostream>

namespace varnex::cli {

namespace {
std::vector<CliCommand>& Registry() {
    static std::vector<CliCommand> commands;
    return commands;
}

void PrintUsage(std::ostream& os) {
    os << "Usage: varnex-cli COMMAND ARGUMENTS...\n"
          "Looks inside Opus Discovery disk images (.opd/.opu) of the ZX Spectrum.\n\n"
          "Commands:\n";
    for (const auto& c : AllCommands()) {
        os << "  varnex-cli " << c.sName << (c.sSynopsis.empty() ? "" : " ") << c.sSynopsis << "\n";
        std::size_t start = 0;
        while (start < c.sHelp.size()) {
            auto end = c.sHelp.find('\n', start);
            if (end == std::string::npos) end = c.sHelp.size();
            os << "      " << c.sHelp.substr(start, end - start) << "\n";
            start = end + 1;
        }
    }
    os << "\nINDEX counts the disk's files from 1, as the catalogue lists them.\n"
          "Exit status: 0 success, 1 wrong usage, 2 the command failed.\n";
}
} // namespace

CommandRegistrar::CommandRegistrar(CliCommand command) {
    auto& all = Registry();
    all.push_back(std::move(command));
    std::sort(all.begin(), all.end(),
              [](const CliCommand& a, const CliCommand& b) { return a.sName < b.sName; });
}

const std::vector<CliCommand>& AllCommands() {
    return Registry();
}

bool ParsedArgs::Has(const std::string& sOption) const {
    return std::find(options.begin(), options.end(), sOption) != options.end();
}

bool ParseArgs(const CliCommand& command, const CommandArgs& args, ParsedArgs& parsed,
               std::ostream& err) {
    const auto declared = [](const CommandArgs& list, const std::string& a) {
        return std::find(list.begin(), list.end(), a) != list.end();
    };
    const std::string sWho = "varnex-cli " + command.sName + ": ";
    bool bOk = true;
    for (std::size_t i = 0; i < args.size() && bOk; ++i) {
        const std::string& a = args[i];
        if (a.size() < 2 || a[0] != '-') {
            parsed.positional.push_back(a);
        } else if (declared(command.flags, a)) {
            parsed.options.push_back(a);
        } else if (declared(command.valueOptions, a)) {
            if (i + 1 < args.size()) {
                parsed.options.push_back(a);
                parsed.options.push_back(args[++i]);
            } else {
                err << sWho << a << " needs a value\n";
                bOk = false;
            }
        } else if (const auto eq = a.find('=');
                   eq != std::string::npos && declared(command.valueOptions, a.substr(0, eq))) {
            parsed.options.push_back(a.substr(0, eq));
            parsed.options.push_back(a.substr(eq + 1));
        } else {
            err << sWho << "unknown option " << a << "\n";
            bOk = false;
        }
    }
    // A wrong count of arguments is best explained by the usage line alone.
    if (bOk && parsed.positional.size() != command.lPositional) bOk = false;
    if (!bOk) err << "usage: varnex-cli " << command.sName << " " << command.sSynopsis << "\n";
    return bOk;
}

} // namespace varnex::cli

int main(int argc, char** argv) {
    using namespace varnex::cli;
    std::ios::sync_with_stdio(false);
    if (argc < 2) {
        PrintUsage(std::cerr);
        return ExitUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(std::cout);
        return ExitOk;
    }
    if (name == "--version") {
        std::cout << VARNEX_TITLE << " v" << VARNEX_VERSION_MAJOR << "." << VARNEX_VERSION_MINOR
                  << "." << VARNEX_VERSION_PATCH << "\n";
        return ExitOk;
    }
    const auto& all = AllCommands();
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const CliCommand& c) { return c.sName == name; });
    if (it == all.end()) {
        std::cerr << "varnex-cli: unknown command '" << name << "' (see varnex-cli --help)\n";
        return ExitUsage;
    }
    const CommandArgs args(argv + 2, argv + argc);
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::cout << "varnex-cli " << it->sName << " " << it->sSynopsis << "\n"
                  << it->sHelp << "\n";
        return ExitOk;
    }
    ParsedArgs parsed;
    if (!ParseArgs(*it, args, parsed, std::cerr)) return ExitUsage;
    try {
        return it->run(parsed, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "varnex-cli: " << e.what() << "\n";
        return ExitFailure;
    }
}

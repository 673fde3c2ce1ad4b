// varnex-cli: the command-line companion of Varnex over the same engine.

#include "AppInfo.h"
#include "CliCommand.h"
#include "ConsoleText.h"
#include "SaveExtension.h"

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <optional>
#include <streambuf>
#include <system_error>

namespace varnex::cli {

namespace {
// A function-local static is built on first use, so commands registering themselves during static
// initialisation in other files find the vector ready whatever the order of initialisation.
std::vector<CliCommand>& Registry() {
    static std::vector<CliCommand> commands;
    return commands;
}

// Each help text is split at '\n' and printed indented by six spaces. Text after the last newline
// is still printed, and a final newline adds no empty line.
void PrintUsage(std::ostream& os) {
    os << "Usage: varnex-cli COMMAND ARGUMENTS...\n"
          "Looks inside, makes and changes Opus Discovery disk images (.opd/.opu/.img)\n"
          "of the ZX Spectrum.\n\n"
          "Commands:\n";
    for (const auto& c : AllCommands()) {
        // An empty synopsis leaves no trailing space after the name.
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
          "Every command also takes --verbose: faults found while decoding, and the\n"
          "causes of failed saves, are then written as the activity log words them.\n"
          "Exit status: 0 success, 1 wrong usage, 2 the command failed.\n";
}
} // namespace

// The vector is sorted again after each registration, so AllCommands and the usage listing are in
// name order however the registrations run. Two commands of the same name are both kept.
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

std::string ParsedArgs::Value(const std::string& sOption, const std::string& sDefault) const {
    // Value options are stored as the name followed by the value; the last
    // one given counts.
    std::string value = sDefault;
    // Flags take one entry and value options two, so the scan steps one entry at a time and skips
    // the value after a match. With {"--force", "--label", "A"}, Value("--label") gives "A"; the
    // bound ensures a matched name has a value after it.
    for (std::size_t i = 0; i + 1 < options.size(); ++i)
        if (options[i] == sOption) value = options[++i];
    return value;
}

namespace {

// "1, 2 or 3"
std::string Alternatives(const CommandArgs& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // With one value the text is just that value, with none it is empty, and {"0x00", "0xE5"}
        // gives "0x00 or 0xE5".
        if (i > 0) text += i + 1 == values.size() ? " or " : ", ";
        text += values[i];
    }
    return text;
}

const ValueOption* FindValueOption(const CliCommand& command, const std::string& sName) {
    for (const auto& option : command.valueOptions)
        if (option.sName == sName) return &option;
    return nullptr;
}

} // namespace

// Each argument is classed as positional, --verbose, a flag, a value option with its value in the
// next argument, or "name=value". Parsing stops at the first error. The count and output-extension
// checks follow, and any failure ends with the usage line and nullopt.
std::optional<ParsedArgs> ParseArgs(const CliCommand& command, const CommandArgs& args,
                                    std::ostream& err) {
    ParsedArgs parsed;
    const std::string sWho = "varnex-cli " + command.sName + ": ";
    const auto isFlag = [&](const std::string& a) {
        return std::find(command.flags.begin(), command.flags.end(), a) != command.flags.end();
    };
    // Takes the value of a value option; false after saying why it cannot.
    const auto takeValue = [&](const ValueOption& option, const std::string& value) {
        // An empty allowed list accepts any value.
        if (!option.allowed.empty() && std::find(option.allowed.begin(), option.allowed.end(),
                                                 value) == option.allowed.end()) {
            err << sWho << option.sName << " must be " << Alternatives(option.allowed) << ", not '"
                << value << "'\n";
            return false;
        }
        parsed.options.push_back(option.sName);
        parsed.options.push_back(value);
        return true;
    };
    bool bOk = true;
    for (std::size_t i = 0; i < args.size() && bOk; ++i) {
        const std::string& a = args[i];
        const auto eq = a.find('=');
        // An argument not starting with '-', or "-" alone, is positional.
        if (a.size() < 2 || a[0] != '-') {
            parsed.positional.push_back(a);
        } else if (a == "--verbose") {
            parsed.bVerbose = true;
        } else if (isFlag(a)) {
            parsed.options.push_back(a);
        } else if (const ValueOption* option = FindValueOption(command, a)) {
            if (i + 1 < args.size()) {
                bOk = takeValue(*option, args[++i]);
            } else {
                err << sWho << a << " needs a value"
                    << (option->allowed.empty() ? "" : " of " + Alternatives(option->allowed))
                    << "\n";
                bOk = false;
            }
        } else if (const ValueOption* named = eq == std::string::npos
                                                  ? nullptr
                                                  : FindValueOption(command, a.substr(0, eq))) {
            bOk = takeValue(*named, a.substr(eq + 1));
        } else {
            err << sWho << "unknown option " << a << "\n";
            bOk = false;
        }
    }
    // A wrong count of arguments is best explained by the usage line alone.
    const std::size_t lGiven = parsed.positional.size();
    // With bMorePositional, lPositional is a minimum; otherwise the count must match it exactly.
    if (bOk && (command.bMorePositional ? lGiven < command.lPositional
                                        : lGiven != command.lPositional))
        bOk = false;
    if (bOk && !command.outExtensions.empty()) {
        // The extension is taken from the last positional argument, and only once the count check
        // has passed.
        const std::string ext = SaveExtension(parsed.positional.back());
        if (std::find(command.outExtensions.begin(), command.outExtensions.end(), ext) ==
            command.outExtensions.end()) {
            err << sWho << UnrecognizedExtensionText(ext) << "\n";
            bOk = false;
        }
    }
    if (!bOk) {
        err << "usage: varnex-cli " << command.sName << " " << command.sSynopsis << "\n";
        return std::nullopt;
    }
    return parsed;
}

// Standard output written straight to the descriptor, keeping the cause of
// a failed write: a full disk or a closed pipe must be reported, not lost.
class OutputBuffer : public std::streambuf {
public:
    // Whatever is still buffered is written when the buffer is destroyed.
    ~OutputBuffer() override { Drain(); }
    // The errno of the first failed write, or 0 while every write has succeeded.
    int Failure() const { return m_lErrno; }

protected:
    // Drains the full buffer, then stores ch at the start of the emptied one. Returning eof on a
    // failed drain makes the ostream mark itself bad.
    int_type overflow(int_type ch) override {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    // The put area is set up on first use. Writes repeat until every byte is out or one fails;
    // EINTR is retried, and a failure with errno left at 0 is recorded as EIO. The first error is
    // kept for good, so each later drain writes nothing and returns false, and the buffer is reset
    // in any case.
    bool Drain() {
        if (pbase() == nullptr) setp(m_buffer, m_buffer + sizeof m_buffer);
        const char* p = pbase();
        while (p < pptr() && m_lErrno == 0) {
            errno = 0;
            const long put = WriteStandardStream(1, p, static_cast<std::size_t>(pptr() - p));
            if (put > 0) {
                p += put;
            } else if (errno != EINTR) {
                m_lErrno = errno != 0 ? errno : EIO;
            }
        }
        setp(m_buffer, m_buffer + sizeof m_buffer);
        return m_lErrno == 0;
    }

    char m_buffer[65536];
    int m_lErrno = 0;
};

} // namespace varnex::cli

int main(int argc, char** argv) {
    using namespace varnex::cli;
    TakeUtf8Arguments(argc, argv);
    std::ios::sync_with_stdio(false);
    UseConsoleForErrors(std::cerr);
    OutputBuffer outBuffer;
    std::ostream out(&outBuffer);
    // Whatever a command reports, output that did not arrive makes it fail.
    const auto finish = [&](int status) {
        out.flush();
        if (outBuffer.Failure() == 0) return status;
        std::cerr << "varnex-cli: cannot write the output: "
                  << std::generic_category().message(outBuffer.Failure()) << "\n";
        return static_cast<int>(ExitFailure);
    };
    // With no command given, the usage goes to the error stream and the exit is a usage error.
    if (argc < 2) {
        PrintUsage(std::cerr);
        return ExitUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(out);
        return finish(ExitOk);
    }
    if (name == "--version") {
        const varnex::AppInfo app = varnex::ThisProgram();
        out << app.sTitle << varnex::AppVersionText(app) << "\n";
        return finish(ExitOk);
    }
    const auto& all = AllCommands();
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const CliCommand& c) { return c.sName == name; });
    if (it == all.end()) {
        std::cerr << "varnex-cli: unknown command '" << name << "' (see varnex-cli --help)\n";
        return ExitUsage;
    }
    const CommandArgs args(argv + 2, argv + argc);
    // "--help" anywhere after the command name shows that command's help before parsing, so it
    // works even among arguments that would not parse.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        out << "varnex-cli " << it->sName << " " << it->sSynopsis << "\n" << it->sHelp << "\n";
        return finish(ExitOk);
    }
    const std::optional<ParsedArgs> parsed = ParseArgs(*it, args, std::cerr);
    // ParseArgs has already explained the problem and printed the usage line.
    if (!parsed) return ExitUsage;
    try {
        // An exception escaping a command is reported on the error stream and becomes a failure;
        // finish still flushes the output in both paths.
        return finish(it->run(*parsed, out, std::cerr));
    } catch (const std::exception& e) {
        std::cerr << "varnex-cli: " << e.what() << "\n";
        return finish(ExitFailure);
    }
}

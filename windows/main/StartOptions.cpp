/*
 * Reads the command line in one pass after the program name, sorting each argument into the
 * options it belongs to.
 */
#include "StartOptions.h"

namespace varnex {

namespace {

bool IsFloppyOption(const std::string& sArg) {
    return sArg == "--floppy-image" || sArg == "--floppy-faults";
}

// The "--floppy-image=FILE" spelling, value and all in one argument.
bool IsJoinedFloppyOption(const std::string& sArg) {
    return sArg.rfind("--floppy-image=", 0) == 0 || sArg.rfind("--floppy-faults=", 0) == 0;
}

} // namespace

StartOptions ParseStartOptions(const std::vector<std::string>& args) {
    StartOptions options;
    options.Arguments = args;
    if (!args.empty()) options.FloppyArguments.push_back(args[0]);
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool bHasValue = i + 1 < args.size();
        if (IsFloppyOption(a)) {
            options.FloppyArguments.push_back(a);
            // The next argument is taken as the value even if it starts with "--"; an option given
            // last keeps no value.
            if (bHasValue) options.FloppyArguments.push_back(args[++i]);
        } else if (IsJoinedFloppyOption(a)) {
            options.FloppyArguments.push_back(a);
        } else if (a == "--snapshot") {
            // Without a following argument, --snapshot is dropped.
            if (bHasValue) options.sSnapshotFolder = args[++i];
        } else if (a == "--help" || a == "-h" || a == "--version") {
            if (options.eConsole == ConsoleRequest::None)
                options.eConsole =
                    a == "--version" ? ConsoleRequest::Version : ConsoleRequest::Help;
        } else if (a.rfind("--", 0) == 0 || (a.size() > 1 && a[0] == '-')) {
            continue; // Qt's own options, or options of a later version
        } else if (!options.sImageFile) {
            // Only the first plain argument becomes the image and later ones are ignored; a lone
            // "-" counts as plain.
            options.sImageFile = a;
        }
    }
    return options;
}

} // namespace varnex

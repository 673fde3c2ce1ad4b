#pragma once
// The program's command line, read once at start into what each part needs:
// the image to open, the folder of a snapshot run, the floppy layer's own
// options, and a request the console answers (--help, --version) instead of
// starting.

#include <optional>
#include <string>
#include <vector>

namespace varnex {

enum class ConsoleRequest { None, Help, Version };

struct StartOptions {
    // Every argument as given, the program first: the environment's command
    // line, where the /Drv= switch is looked up.
    std::vector<std::string> Arguments;
    std::optional<std::string> sImageFile;
    // --snapshot FOLDER: draw the windows into FOLDER and end.
    std::optional<std::string> sSnapshotFolder;
    // The program, then each --floppy-image / --floppy-faults option with its
    // value, as the floppy layer's ChooseFloppyBackend reads them.
    std::vector<std::string> FloppyArguments;
    // The first of --help (-h) and --version given.
    ConsoleRequest eConsole = ConsoleRequest::None;
};

// args[0] is the program. An option's value is never taken for anything
// else, whatever it is called; other options (Qt's own, once Qt has not
// taken them) are passed over; the first other argument is the image.
StartOptions ParseStartOptions(const std::vector<std::string>& args);

} // namespace varnex

#pragma once
// What the program says about itself: the Help > About text and the
// console's --help and --version answers.

#include "StartOptions.h"

#include <optional>
#include <string>

namespace varnex {

struct AboutFacts {
    std::string sTitle;        // "Varnex"
    std::string sVersion;      // " v2.0.0", as the message title carries it
    std::string sSettingsFile; // the settings file in use
    std::string sTodaysLog;    // today's activity log file
};

// The About box's text: name, version, licence, and where the settings and
// today's log are.
std::string AboutText(const AboutFacts& facts);

// `varnex --version`: "Varnex 2.0.0".
std::string VersionLine(const AboutFacts& facts);

// `varnex --help`: how the program is started and its options.
std::string CommandLineHelp(const AboutFacts& facts);

// What the program prints instead of starting when its command line asks
// for --help (or -h) or --version; nothing for a start as usual.
std::optional<std::string> ConsoleAnswer(ConsoleRequest eRequest, const AboutFacts& facts);

} // namespace varnex

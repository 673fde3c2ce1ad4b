/*
 * Builds the program's self-description from AboutFacts: the About text, a one-line version, the
 * command-line help, and the console answer that picks between the last two. Each shows the
 * version through PlainVersion, without its leading spaces and "v".
 */
#include "AboutText.h"

namespace varnex {

namespace {

// The version as people write it: " v2.0.0" becomes "2.0.0".
std::string PlainVersion(const std::string& sVersion) {
    // Skips every leading space and "v". For " v2.0.0" the first other character is at index 2,
    // giving "2.0.0". A string made only of those characters comes back unchanged.
    std::size_t lStart = sVersion.find_first_not_of(" v");
    return lStart == std::string::npos ? sVersion : sVersion.substr(lStart);
}

} // namespace

std::string AboutText(const AboutFacts& facts) {
    return facts.sTitle + " " + PlainVersion(facts.sVersion) +
           "\n\nOpens the floppy disks of the Opus Discovery, the disk interface of the ZX "
           "Spectrum, and shows the files kept on them as BASIC listings, bytes and "
           "pictures.\n\n"
           "Licence: " +
           facts.sTitle +
           " may be used and passed on freely, unchanged and free of charge. Qt is used "
           "under the GNU Lesser General Public License v3.\n\n"
           "Settings file: " +
           facts.sSettingsFile + "\nToday's activity log: " + facts.sTodaysLog;
}

std::string VersionLine(const AboutFacts& facts) {
    return facts.sTitle + " " + PlainVersion(facts.sVersion);
}

// VersionLine is placed in the middle of the help text, so the help always names the same title
// and version as --version.
std::string CommandLineHelp(const AboutFacts& facts) {
    return "Usage: varnex [IMAGE]\n"
           "       varnex --snapshot FOLDER IMAGE\n\n" +
           VersionLine(facts) +
           " opens the Opus Discovery disk image IMAGE (.opd or .opu) and lists its files.\n\n"
           "Options:\n"
           "  --floppy-image FILE     read disks from a simulated drive over the image FILE\n"
           "  --floppy-faults FAULTS  faults of the simulated drive (crc=TRACK:SECTOR,...)\n"
           "  --snapshot FOLDER       draw the windows over IMAGE to PNG files in FOLDER and end\n"
           "  --help                  print this and end\n"
           "  --version               print the version and end\n\n"
           "The command-line tool varnex-cli works on images without a window.\n";
}

// None gives nullopt, so the caller starts as usual. The version answer gets a trailing newline,
// which the help text already ends with.
std::optional<std::string> ConsoleAnswer(ConsoleRequest eRequest, const AboutFacts& facts) {
    switch (eRequest) {
    case ConsoleRequest::Help:
        return CommandLineHelp(facts);
    case ConsoleRequest::Version:
        return VersionLine(facts) + "\n";
    case ConsoleRequest::None:
        break;
    }
    return std::nullopt;
}

} // namespace varnex

/*
 * Decides where floppy reads go and builds the matching port. ChooseFloppyBackend starts from the
 * environment's values and lets command-line options override them. CreateFloppyPort then builds a
 * simulated drive over an image file when a path was chosen, else the platform's driver port; on
 * failure it returns null and says why in sProblem. DriverMissingMessage gives the start-up
 * warning for the same platform test the port is built under.
 */
#include "FloppyBackend.h"

#include "AppError.h"
#include "DiskImage.h"
#include "FloppyFaults.h"
#include "LocalFileStore.h"
#include "SimulatedFloppyPort.h"

#if defined(_WIN32)
#include "WindowsFloppyPort.h"
#elif defined(__linux__)
#include "LinuxFloppyPort.h"
#endif

namespace varnex {

namespace {

// The value of option sName at args[i], as "NAME VALUE" or "NAME=VALUE";
// advances i past it.
bool OptionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& sName,
                 std::string& sValue) {
    const std::string& sArg = args[i];
    // Separate form: the value is the next argument, so a bare option as the last argument yields
    // false and is ignored.
    if (sArg == sName) {
        if (i + 1 >= args.size()) return false;
        sValue = args[++i];
        return true;
    }
    // Joined form: the name must be followed directly by '=', so "--floppy-image=a.img" gives
    // "a.img" while "--floppy-imagex" matches nothing.
    if (sArg.size() > sName.size() && sArg.compare(0, sName.size(), sName) == 0 &&
        sArg[sName.size()] == '=') {
        sValue = sArg.substr(sName.size() + 1);
        return true;
    }
    return false;
}

// Set apart from the first sentence by a space, as a sentence should be.
const char* const SecondSentence =
    " Without the driver, Varnex still opens, makes and edits disk images and flux captures; only "
    "reading a floppy in a drive needs it.";

} // namespace

FloppyBackendChoice ChooseFloppyBackend(const std::vector<std::string>& args,
                                        const std::string& sEnvImage,
                                        const std::string& sEnvFaults) {
    // Arguments override the environment, and a repeated option keeps its last value. Example: the
    // environment names a.img with "crc=0:1" and the arguments give only "--floppy-image b.img",
    // so b.img is read with no faults.
    FloppyBackendChoice choice{sEnvImage, sEnvFaults};
    bool bImageGiven = false;
    bool bFaultsGiven = false;
    // args[0] is the program itself.
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string sValue;
        if (OptionValue(args, i, "--floppy-image", sValue)) {
            choice.sImagePath = sValue;
            bImageGiven = true;
        } else if (OptionValue(args, i, "--floppy-faults", sValue)) {
            choice.sFaults = sValue;
            bFaultsGiven = true;
        }
    }
    // Faults from the environment belong to the environment's image only.
    if (bImageGiven && !bFaultsGiven) choice.sFaults.clear();
    return choice;
}

std::unique_ptr<IFloppyPort> CreateFloppyPort(const FloppyBackendChoice& choice,
                                              std::string& sProblem) {
    if (choice.Simulated()) {
        try {
            // Faults are parsed before the image is read, so when both are bad the fault is what
            // sProblem reports; either failure lands in the same catch, prefixed with the image
            // path.
            FloppyFaults faults = ParseFloppyFaults(choice.sFaults);
            LocalFileStore files;
            return std::make_unique<SimulatedFloppyPort>(ReadImageFile(files, choice.sImagePath),
                                                         std::move(faults));
        } catch (const AppError& e) {
            sProblem =
                "Simulated floppy drive over \"" + choice.sImagePath + "\": " + e.Description();
            return nullptr;
        }
    }
#if defined(_WIN32)
    // The driver port ignores sFaults, and sProblem is left untouched here.
    return MakeWindowsFloppyPort(SystemWin32FloppyCalls());
#elif defined(__linux__)
    return MakeLinuxFloppyPort(SystemLinuxFloppyCalls());
#else
    sProblem = "This system has no floppy driver Varnex can read disks through.";
    return nullptr;
#endif
}

// Uses the same platform test as CreateFloppyPort, so the message names the driver that branch
// would have opened.
std::string DriverMissingMessage() {
#if defined(_WIN32)
    return std::string("FDRawCmd Driver is missing. Please install it to be able to read "
                       "physical disks.") +
           SecondSentence;
#elif defined(__linux__)
    return std::string("The floppy driver (/dev/fd0) is missing or cannot be opened. Please load "
                       "it to be able to read physical disks.") +
           SecondSentence;
#else
    return std::string("This system has no floppy driver. Please start Varnex with "
                       "--floppy-image FILE to read a simulated disk.") +
           SecondSentence;
#endif
}

} // namespace varnex

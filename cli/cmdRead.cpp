// varnex-cli read DRIVE OUT.opd: a physical Opus disk read into an image
// file, side by side as the disk read window reads it, through the same
// floppy backend (the platform's driver, or a drive simulated over an image
// file for trying it without one).

#include "AppError.h"
#include "CliCommand.h"
#include "CliSupport.h"
#include "FileWriters.h"
#include "FloppyBackend.h"
#include "LocalFileStore.h"
#include "OpusDiskReader.h"
#include "PathSeparator.h"
#include "SystemEnvironment.h"
#include "modFDRawCmd.h"

#include <ostream>

namespace varnex::cli {

namespace {

constexpr const char* kWho = "varnex-cli read: ";

// The backend as the program chooses it, the options of this command taking
// the place of the program's own.
FloppyBackendChoice ChooseBackend(const ParsedArgs& args) {
    std::vector<std::string> options{"varnex-cli"};
    for (const char* name : {"--floppy-image", "--floppy-faults"}) {
        const std::string value = args.Value(name, "");
        if (!value.empty()) options.insert(options.end(), {name, value});
    }
    // The environment read as the program reads it (wide on Windows).
    const SystemEnvironment env;
    return ChooseFloppyBackend(options, env.Variable("VARNEX_FLOPPY_IMAGE"),
                               env.Variable("VARNEX_FLOPPY_FAULTS"));
}

int RunRead(const ParsedArgs& args, std::ostream&, std::ostream& err) {
    std::string sDrive = args.positional[0];
    // "A:" as Windows writes a drive, or the read window's one letter.
    if (sDrive.size() == 2 && sDrive[1] == ':') sDrive.resize(1);
    const auto byDrive = DriveNumberFromText(sDrive);
    if (!byDrive) {
        err << kWho << FDReadText::InvalidDrive << " (a drive letter, A to Z)\n";
        return ExitUsage;
    }
    const std::string& sOut = args.positional[1];
    LocalFileStore files = CommandFileStore("read", err);
    // Checked before the read, which takes a while: a disk read for nothing
    // is a poor surprise.
    if (!IsRegularOrMissing(files, sOut, kWho, "nothing was read", err)) return ExitFailure;
    if (files.Exists(sOut) && !args.Has("--force")) {
        err << kWho << ShownPath(sOut) << " already exists; add --force to replace it\n";
        return ExitFailure;
    }

    std::string sProblem;
    const std::unique_ptr<IFloppyPort> port = CreateFloppyPort(ChooseBackend(args), sProblem);
    if (!port) {
        err << kWho << sProblem << "\n";
        return ExitFailure;
    }
    CliLog log(err, kWho, args.bVerbose, CliLog::Echo::Everything);
    std::uint32_t lVersion = 0;
    if (!IsDriverPresent(*port, log, lVersion)) {
        err << kWho << DriverMissingMessage() << "\n";
        return ExitFailure;
    }
    std::string sError = "no answer from the drive";
    if (!CheckDiskInDrive(*port, *byDrive, sError)) {
        err << kWho << "no disk can be read in drive " << static_cast<char>('A' + *byDrive) << ": ("
            << sError << "); insert a floppy and try again\n";
        return ExitFailure;
    }

    DiskReadOptions options;
    options.bDoubleSided = args.Has("--double-sided");
    options.bDoubleStep = !args.Has("--no-double-step");
    options.bSectorBySector = args.Has("--sector-by-sector");
    options.byFiller = args.Value("--filler", "0xE5") == "0x00" ? 0x00 : 0xE5;
    OpusDiskReader reader(*port, log, *byDrive, options);
    while (!reader.Finished())
        err << reader.ReadNextSide() << "\n" << std::flush;

    try {
        files.Replace(sOut, reader.Image());
    } catch (const AppError& e) {
        err << kWho << CouldNotSaveText(e) << "\n";
        return ExitFailure;
    }
    err << reader.SidesDone() << " sides read into [" << ShownPath(sOut) << "]";
    if (reader.SidesFilled() > 0)
        err << "; " << reader.SidesFilled()
            << " of them hold filler bytes where they could not be read";
    err << ".\n";
    return reader.SidesFilled() == 0 ? ExitOk : ExitFailure;
}

} // namespace

VARNEX_CLI_COMMAND(
    "read",
    "DRIVE OUT.opd [--double-sided] [--no-double-step] [--filler 0x00|0xE5] "
    "[--sector-by-sector] [--force] [--floppy-image FILE] [--floppy-faults FAULTS]",
    "Reads the Opus disk in floppy drive DRIVE (A, B, ...) into the image OUT.opd,\n"
    "every cylinder and side its boot sector states (until track 0 is read, and\n"
    "when it states nothing: tracks 0 to 39, one side, or both with\n"
    "--double-sided, which also adds side 1 to a disk that states one), three\n"
    "tries per side, with one line per side on the error stream. A 40-track disk\n"
    "is read in an 80-track drive by double stepping, unless --no-double-step; a\n"
    "disk of more than 40 cylinders is read single-stepped. Both sides of each\n"
    "cylinder follow each other in the image, as flux readers write them. What stays\n"
    "unreadable is filled with 0xE5 (or --filler 0x00); --sector-by-sector reads a\n"
    "bad side again one sector at a time, so only its bad sectors are filled.\n"
    "The image is written whole when the read ends; an existing OUT is replaced\n"
    "only with --force. --floppy-image FILE reads from a drive simulated over an\n"
    "image file (as does VARNEX_FLOPPY_IMAGE), with the faults FAULTS injected\n"
    "(see the README). Exit status 2 also when some sides hold filler bytes.",
    2, {"--double-sided", "--no-double-step", "--sector-by-sector", "--force"},
    {{"--filler", {"0x00", "0xE5"}}, {"--floppy-image", {}}, {"--floppy-faults", {}}},
    {"OPD", "OPU"}, RunRead);

} // namespace varnex::cli

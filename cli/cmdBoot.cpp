// varnex-cli boot IMAGE [--repair]: whether the disk's boot sector tells the
// Opus's DOS the disk's geometry, and, on request, the boot sector made to.

#include "BootSector.h"
#include "CliCommand.h"
#include "CliSupport.h"
#include "ImageEdit.h"
#include "PathSeparator.h"

#include <ostream>

namespace varnex::cli {

namespace {

// "#0647". (Appended rather than added to a literal, which MinGW's GCC 12
// takes for an overlapping copy.)
std::string ValueText(std::uint16_t wValue) {
    std::string sText = "#";
    return sText += Hex(wValue, 4);
}

// "[PATH]", as the commands name an image.
std::string Named(const std::string& sImage) {
    std::string sText = "[";
    return (sText += ShownPath(sImage)) += "]";
}

// "the boot sector tells the DOS the disk's geometry (40 cylinders, ...);
// the disk's own value is #0647"
std::string WorkingText(const BootSectorCheck& check, const DiskGeometry& geometry) {
    return BootSectorText(check) + " (" + GeometryText(geometry) + "); the disk's own value is " +
           ValueText(check.DiskValue);
}

int RunBoot(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
    const std::string& sImage = args.positional[0];
    OpenedDisk disk;
    if (!OpenDisk(sImage, disk, err, args.bVerbose)) return ExitFailure;
    const DiskGeometry& geometry = disk.geometry.Geometry;
    const BootSectorCheck check = CheckBootSector(disk.image, geometry);
    const std::string sShown = Named(sImage);
    if (check.Works()) {
        (args.Has("--repair") ? err : out)
            << sShown << ": " << WorkingText(check, geometry)
            << (args.Has("--repair") ? "; nothing to repair.\n" : ".\n");
        return ExitOk;
    }
    // What reading the disk noted, each said above as a warning line.
    VerboseLog quiet(err, {}, false);
    const std::optional<DiskCatalogue> catalogue = ReadDiskCatalogue(disk.image, quiet);
    const bool bDamaged = catalogue && !catalogue->Notes.empty();
    const bool bCapture = disk.load.Flux != FluxContainer::None;
    if (!args.Has("--repair")) {
        out << sShown << ": " << BootSectorText(check) << ".\n";
        if (bCapture)
            out << "It is a flux capture: `varnex-cli convert` makes an image of it, which "
                   "`varnex-cli boot IMAGE --repair` can repair.\n";
        else if (bDamaged)
            out << "The disk is damaged (the warnings above say how), so it is not repaired.\n";
        else
            out << "`varnex-cli boot " << ShownPath(sImage)
                << " --repair` puts the routine back.\n";
        return ExitOk;
    }
    if (bCapture) {
        err << "varnex-cli boot: " << ShownPath(sImage)
            << " is a flux capture, which is never written; `varnex-cli convert` makes an image "
               "of it to repair; nothing was changed\n";
        return ExitFailure;
    }
    return EditImageFile(
        "boot", sImage,
        [&](OpusDiskEditor& editor) {
            // The editor refuses a damaged disk, naming what reading it noted.
            editor.RepairBootSector(NewDiskValue());
            const ByteString image = editor.Image();
            return std::vector<std::string>{
                sShown + ": " +
                WorkingText(CheckBootSector(image, editor.Geometry()), editor.Geometry()) + "."};
        },
        err);
}

} // namespace

VARNEX_CLI_COMMAND("boot", "IMAGE [--repair]",
                   "Says whether the boot sector of the disk image IMAGE tells the Opus's DOS\n"
                   "the disk's geometry: the Opus calls a short routine in it (bytes 7 to 30)\n"
                   "that sets the drive to the disk's cylinders, sectors and sides. Without it\n"
                   "(a disk made by an earlier Varnex holds a bare return there) the DOS keeps\n"
                   "40 cylinders on one side, and a double-sided disk fails past track 40.\n"
                   "--repair rewrites bytes 5 to 30 for the disk's geometry: the routine, and\n"
                   "a value of the disk's own at bytes 5-6 where they hold 0 (bytes 0 to 4 too,\n"
                   "where they do not state the geometry); the rest of the disk is kept. A\n"
                   "damaged disk (one whose reading gives a warning) is not repaired.",
                   1, {"--repair"}, {}, {}, RunBoot);

} // namespace varnex::cli

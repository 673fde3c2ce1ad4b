#include "CliSupport.h"

#include "AppError.h"
#include "DiskImage.h"
#include "OpusCatalogue.h"
#include "StreamSeams.h"
#include "TextEncoding.h"

#include <charconv>
#include <ostream>

namespace varnex::cli {

bool OpenDisk(const std::string& sPath, OpenedDisk& disk, std::ostream& err) {
    ByteString image;
    try {
        image = ReadImageFile(sPath);
    } catch (const AppError& e) {
        err << "varnex-cli: cannot read " << sPath << ": " << e.Description() << "\n";
        return false;
    } catch (const std::exception& e) {
        err << "varnex-cli: cannot read " << sPath << ": " << e.what() << "\n";
        return false;
    }
    if (image.size() != OpusGeometry::ImageSize)
        err << "varnex-cli: warning: " << sPath << " is " << image.size()
            << " bytes, not the 184,320 of a standard Opus disk image; decoding it anyway\n";

    // The command line has no activity log: a trapped decoding error is
    // shown on the error stream instead, so it is never silently lost.
    StreamLogSink log(err, "varnex-cli: warning: " + sPath + ": ");
    std::vector<OpusFileInfo> files;
    if (!GetDiskFiles(image, files, log)) {
        const bool bHoldsAnEntry =
            image.size() >= OpusGeometry::CatalogueStart + OpusGeometry::EntrySize;
        err << "varnex-cli: " << sPath << ": the catalogue cannot be decoded ("
            << (bHoldsAnEntry ? "no entry before its end mark"
                              : "the image ends before its first entry")
            << ")\n";
        return false;
    }
    disk.sPath = sPath;
    disk.image = std::move(image);
    disk.files = std::move(files);
    return true;
}

bool ResolveIndex(const OpenedDisk& disk, const std::string& sIndex, std::size_t& lIndex,
                  std::ostream& err) {
    const std::size_t lastFile = disk.files.empty() ? 0 : disk.files.size() - 1;
    std::size_t value = 0;
    const char* first = sIndex.data();
    const char* last = first + sIndex.size();
    const auto res = std::from_chars(first, last, value);
    const bool bNumber = !sIndex.empty() && res.ec == std::errc() && res.ptr == last;
    if (!bNumber || value < 1 || value > lastFile) {
        err << "varnex-cli: no file " << sIndex << " in the catalogue of " << disk.sPath;
        if (lastFile == 0)
            err << " (the disk holds no files)\n";
        else
            err << " (files are numbered 1 to " << lastFile << ")\n";
        return false;
    }
    lIndex = value;
    return true;
}

bool OpenDiskFile(const ParsedArgs& args, OpenedDisk& disk, std::size_t& lIndex,
                  std::ostream& err) {
    return OpenDisk(args.positional.at(0), disk, err) &&
           ResolveIndex(disk, args.positional.at(1), lIndex, err);
}

void WriteText(std::ostream& out, std::string_view sCp1252) {
    out << ProgramTextToUtf8(sCp1252);
}

} // namespace varnex::cli

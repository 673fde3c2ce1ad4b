#pragma once
// What every varnex-cli command that opens a disk shares: loading the image
// and decoding its catalogue with the command line's rules, finding a file by
// its index, and writing the program's 8-bit text as UTF-8.

#include "CliCommand.h"
#include "OpusFileInfo.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace varnex::cli {

struct OpenedDisk {
    std::string sPath;
    ByteString image;
    std::vector<OpusFileInfo> files; // element 0 is the disk's own entry
};

// Loads IMAGE and decodes its catalogue. An image of another size than a
// standard disk is decoded anyway after a warning line on `err` (the command
// line cannot ask). On failure writes one clear line on `err` and returns false.
bool OpenDisk(const std::string& sPath, OpenedDisk& disk, std::ostream& err);

// Parses INDEX as a file of the catalogue (1 and up). On failure writes one
// clear line on `err` and returns false.
bool ResolveIndex(const OpenedDisk& disk, const std::string& sIndex, std::size_t& lIndex,
                  std::ostream& err);

// Opens the disk named by the first positional argument and resolves the
// file index given by the second, as `OpenDisk` and `ResolveIndex` do.
bool OpenDiskFile(const ParsedArgs& args, OpenedDisk& disk, std::size_t& lIndex, std::ostream& err);

// Writes 8-bit program text (Windows-1252) to `out` as UTF-8.
void WriteText(std::ostream& out, std::string_view sCp1252);

} // namespace varnex::cli

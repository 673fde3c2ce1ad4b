#pragma once
// What every varnex-cli command that opens a disk shares: loading the image
// through the engine's loader and decoding its catalogue with the command
// line's rules, finding a file by its index, and writing the program's 8-bit
// text as UTF-8.

#include "CliCommand.h"
#include "ImageLoader.h"
#include "LocalFileStore.h"
#include "OpusCatalogue.h"
#include "OpusFileInfo.h"
#include "seams/IFileStore.h"
#include "seams/ILogSink.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnex::cli {

struct LoadedImage {
    ByteString image;
    ImageLoadDetails details; // the flux container and sector map, if any
};

struct OpenedDisk {
    std::string sPath;
    ByteString image;
    std::vector<OpusFileInfo> files; // element 0 is the disk's own entry
    GeometryDecision geometry;       // the layout the image was read with
    ImageLoadDetails load;           // the flux container and sector map, if any
};

// The first half of OpenDisk: the image (an image file, or the disk a flux
// capture holds) with what the loader found, its catalogue undecoded. A
// length that fits no layout is said as a warning line. On failure writes
// one clear line on `err` and returns nothing.
std::optional<LoadedImage> LoadDisk(const std::string& sPath, std::ostream& err, bool bVerbose);

// Loads IMAGE as the program's loader does, answering its question Yes:
// an image whose length fits no disk layout is decoded after a warning line
// on `err`, one too large to be a disk is refused unread, and an image that
// does not look like an Opus disk at all is decoded after a warning. What
// the catalogue's decoding notes (a boot sector that disagrees with the
// length, a damaged catalogue size) is said as a warning line each.
// On failure writes one clear line on `err` (the log's form with bVerbose)
// and returns false.
bool OpenDisk(const std::string& sPath, OpenedDisk& disk, std::ostream& err, bool bVerbose);

// An INDEX argument as a number (digits only); nothing for anything else.
std::optional<std::size_t> ParseIndex(const std::string& sIndex);
// The same for command sCommand; anything else is wrong usage, said in one
// line on `err`.
std::optional<std::size_t> ParseIndexArgument(const std::string& sIndex,
                                              const std::string& sCommand, std::ostream& err);

// Parses INDEX as a file of the catalogue (1 and up). Returns ExitOk, or
// ExitUsage for an INDEX that is no number and ExitFailure for one the
// catalogue does not hold, after one clear line on `err`.
int ResolveIndex(const OpenedDisk& disk, const std::string& sIndex, std::size_t& lIndex,
                 std::ostream& err, const std::string& sCommand);

// Opens the disk named by the first positional argument and resolves the
// file index given by the second, as `OpenDisk` and `ResolveIndex` do. An
// INDEX that is no number is wrong usage, found before the disk is read.
int OpenDiskFile(const ParsedArgs& args, const std::string& sCommand, OpenedDisk& disk,
                 std::size_t& lIndex, std::ostream& err);

// The engine's log as the command line keeps it: nowhere, unless --verbose
// asks for its lines on the error stream, each after sPrefix ("varnex-cli
// list: "). The messages a command prints itself already name the cause of
// a failure. With --verbose a command that tells its progress through the
// log shows Everything; the others show the Faults, errors and warnings (and
// entries logged whatever the level) as the activity log would hold them,
// leaving out debugging entries such as the loader's dump of the catalogue.
class CliLog : public ILogSink {
public:
    enum class Echo { Faults, Everything };
    CliLog(std::ostream& err, std::string sPrefix, bool bVerbose, Echo eEcho = Echo::Faults)
        : m_err(err), m_sPrefix(std::move(sPrefix)), m_bVerbose(bVerbose), m_eEcho(eEcho) {}
    bool LogThis(const std::string& sWhat, int eSeverity, bool bLogAnyway) override;

private:
    std::ostream& m_err;
    std::string m_sPrefix;
    bool m_bVerbose;
    Echo m_eEcho;
};

// Only a regular file (or a link to one) is ever written over or added to:
// not a FIFO, a device or a folder. False, after one line on `err` naming
// what sOut is and that nothing was done (sNothing: "nothing was written"),
// when sOut exists and is something else.
bool IsRegularOrMissing(IFileStore& files, const std::string& sOut, const std::string& sPrefix,
                        const std::string& sNothing, std::ostream& err);

// The file store of command sCommand: a wait for another program's lock on
// a file it writes is said on `err` once, after the first second
// ("varnex-cli add: waiting for another program to finish with FILE..."),
// and given up after the store's bound.
LocalFileStore CommandFileStore(const std::string& sCommand, std::ostream& err);

// Writes 8-bit program text (Windows-1252) to `out` as UTF-8.
void WriteText(std::ostream& out, std::string_view sCp1252);

} // namespace varnex::cli

// varnex-cli catalog IMAGE [--json]: the files of a disk, as the main window
// lists them.

#include "BootSector.h"
#include "CliCommand.h"
#include "CliSupport.h"
#include "OpusDiskEditor.h"
#include "OpusFileDescription.h"
#include "PathSeparator.h"
#include "TextEncoding.h"

#include <ostream>

namespace varnex::cli {

namespace {

// A JSON string literal of 8-bit program text.
std::string JsonString(std::string_view sCp1252) {
    std::string out = "\"";
    for (char ch : Cp1252ToUtf8(sCp1252)) {
        // The cast matters because char may be signed: the bytes of a UTF-8 sequence would then be
        // negative and would pass the b < 0x20 test, so they would be escaped as control
        // characters.
        const auto b = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (b < 0x20) {
            out += "\\u00" + Hex(b, 2);
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// Two hex digits per byte, with no separators, so two bytes make four characters; empty input
// gives an empty string.
std::string HexBytes(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out += Hex(ByteAt(bytes, i), 2);
    return out;
}

// Rows start at index 1 because entry 0 of disk.files stands for the disk itself, whose name
// WriteJson reports as "disk". The index written is the one the other commands take as INDEX.
void WriteRows(const OpenedDisk& disk, std::ostream& out) {
    for (std::size_t i = 1; i < disk.files.size(); ++i) {
        const OpusFileInfo& f = disk.files[i];
        const OpusFileDescription d = DescribeOpusFile(f);
        out << i << '\t';
        // Names and the second parameter text go through WriteText rather than straight to the
        // stream, as the other fields do.
        WriteText(out, f.Entry.Name);
        out << '\t' << d.sType << '\t' << d.sParam1 << '\t';
        WriteText(out, d.sParam2);
        out << '\t' << d.sParam3 << '\n';
    }
}

const char* SourceText(GeometrySource source) {
    switch (source) {
    case GeometrySource::BootSector:
        return "boot sector";
    case GeometrySource::FileSize:
        return "file size";
    case GeometrySource::Assumed:
        return "assumed";
    }
    // Reached only for a GeometrySource value that the switch does not list, which then gives an
    // empty "from".
    return "";
}

// The JSON is written by hand, field by field, in a fixed order; every string goes through
// JsonString and every number is streamed as it is.
void WriteJson(const OpenedDisk& disk, std::ostream& out) {
    const DiskGeometry& g = disk.geometry.Geometry;
    out << "{\n  \"disk\": " << JsonString(disk.files[0].Entry.Name)
        << ",\n  \"geometry\": {\"cylinders\": " << g.Cylinders << ", \"sides\": " << g.Heads
        << ", \"sectors_per_track\": " << g.SectorsPerTrack
        << ", \"sector_bytes\": " << g.SectorBytes << ", \"from\": \""
        << SourceText(disk.geometry.Source) << "\", \"text\": " << JsonString(GeometryText(g))
        << "},\n  \"files\": [";
    for (std::size_t i = 1; i < disk.files.size(); ++i) {
        const OpusFileInfo& f = disk.files[i];
        const OpusFileDescription d = DescribeOpusFile(f);
        // The first element is preceded by a newline only and each later one by a comma and
        // newline, so the array never ends in a trailing comma.
        out << (i == 1 ? "\n" : ",\n") << "    {\"index\": " << i
            << ", \"name\": " << JsonString(f.Entry.Name) << ", \"raw_name\": \""
            << HexBytes(f.Entry.RawName) << "\""
            << ", \"hidden\": " << (IsHiddenFile(f) ? "true" : "false")
            << ", \"type\": " << f.FileType << ", \"type_text\": " << JsonString(d.sType)
            << ", \"length\": " << f.DataLength << ", \"param1\": " << f.Param1
            << ", \"param2\": " << f.Param2 << ", \"texts\": [" << JsonString(d.sParam1) << ", "
            << JsonString(d.sParam2) << ", " << JsonString(d.sParam3) << "]}";
    }
    // With no files the array closes right after its opening bracket, giving "files": [] rather
    // than an empty indented block.
    out << (disk.files.size() > 1 ? "\n  ]\n}\n" : "]\n}\n");
}

int RunCatalog(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
    OpenedDisk disk;
    if (!OpenDisk(args.positional[0], disk, err, args.bVerbose)) return ExitFailure;
    if (args.bVerbose) {
        err << "varnex-cli: " << ShownPath(disk.sPath) << ": "
            << GeometryText(disk.geometry.Geometry) << " [" << SourceText(disk.geometry.Source)
            << "]\n";
        // A disk the Opus's DOS would read with the wrong geometry.
        const BootSectorCheck boot = CheckBootSector(disk.image, disk.geometry.Geometry);
        // This is checked only under --verbose; the listing itself never depends on the boot
        // sector.
        if (!boot.Works())
            err << "varnex-cli: " << ShownPath(disk.sPath) << ": " << BootSectorText(boot)
                << " (varnex-cli boot --repair puts the routine back)\n";
    }
    if (args.Has("--json"))
        WriteJson(disk, out);
    else
        WriteRows(disk, out);
    // An empty listing is said, on the error stream so that the listing
    // itself stays rows only for scripts.
    if (disk.files.size() <= 1 && !args.Has("--json")) {
        // This is only for the row form: --json already shows an empty files array, so nothing is
        // added there.
        err << "varnex-cli: " << ShownPath(disk.sPath) << ": 0 files";
        try {
            // Building the editor or counting its blocks may throw; the free count is then left
            // off, and the line still ends with the newline below.
            err << ", " << NumberWithCommas(OpusDiskEditor(disk.image).FreeBlocks())
                << " blocks free";
        } catch (const std::exception&) {
            // A disk the editor cannot read safely has no free space to speak of.
        }
        err << "\n";
    }
    out.flush();
    // The stream's state shows a write that failed, a closed pipe say, and that gives a failing
    // exit even though every row was handed over.
    return out ? ExitOk : ExitFailure;
}

} // namespace

VARNEX_CLI_COMMAND("catalog", "IMAGE [--json]",
                   "Lists the files of an Opus disk image, one line per file: index, name, type,\n"
                   "parameter 1, parameter 2 and parameter 3, separated by tabs (UTF-8).\n"
                   "--json gives the disk's name, its geometry (cylinders, sides, sectors per\n"
                   "track, sector bytes, and whether the boot sector, the file size or nothing\n"
                   "told them) and, per file, its index, name, raw name bytes (hex), whether it\n"
                   "is hidden (its name begins with CHR$ 0), type, length, param1, param2, and\n"
                   "the three parameter texts. --verbose states the geometry on stderr, and\n"
                   "says when the boot sector will not tell the Opus's DOS that geometry.\n"
                   "Single-sided 40-cylinder and double-sided 80-cylinder images (and any layout\n"
                   "their boot sector states) are read in the disk's own sector order. An image\n"
                   "whose length fits no layout, or one that does not look like an Opus disk, is\n"
                   "decoded after a warning; one over 4 MiB is refused.",
                   1, {"--json"}, {}, {}, RunCatalog);

} // namespace varnex::cli

// varnex-cli map IMAGE [--json]: what became of each sector of a disk
// decoded from a flux capture of any disk, with the layout its IDs show
// (every sector of an image file is as stored).

#include "CaptureInput.h"
#include "CliCommand.h"
#include "CliSupport.h"
#include "SectorOwners.h"

#include <cstdio>
#include <ostream>

namespace varnex::cli {

namespace {

// One character per status for the track grid; these are the marks the legend written after the
// grid explains, and '?' is returned for a value none of the cases match.
char StatusMark(SectorStatus eStatus) {
    switch (eStatus) {
    case SectorStatus::Good:
        return '.';
    case SectorStatus::Retried:
        return 'r';
    case SectorStatus::Voted:
        return 'v';
    case SectorStatus::Bad:
        return 'b';
    case SectorStatus::Missing:
        return 'm';
    case SectorStatus::WrongTrack:
        return 'w';
    }
    return '?';
}

// Four upper-case hex digits after "0x", e.g. 0x1D0F; the longest text is six characters plus the
// terminator, so eight bytes suffice.
std::string CrcText(std::uint16_t crc) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", crc);
    return text;
}

// A voted sector whose CRC checks after the vote gets a fixed sentence. Any other gets its status
// text, the revolution only when it is not negative, and the copy count with singular or plural.
// For example, revolution 2 with one copy gives "<status>, revolution 2, 1 copy read".
std::string SectorDetail(const SectorReport& s) {
    if (s.Status == SectorStatus::Voted && s.CrcOk)
        return "recovered by vote, CRC good after the vote";
    std::string text = SectorStatusText(s.Status);
    if (s.Revolution >= 0) text += ", revolution " + std::to_string(s.Revolution);
    text += ", " + std::to_string(s.Copies) + (s.Copies == 1 ? " copy read" : " copies read");
    return text;
}

// What the catalogue says each sector holds, when it decodes with the map's
// own geometry; else nothing is named.
struct Owners {
    // The catalogue's file list, which SectorOwnerText uses to name the file an owner points to.
    std::vector<OpusFileInfo> files;
    // Indexed like map.Sectors; both writers compare the sector's index with its size, so an empty
    // vector names no holder anywhere.
    std::vector<SectorOwner> owners; // empty when unknown
};

// Returns no owners when a capture's layout is not Opus, when the catalogue does not decode, or
// when its geometry differs from the map's. The catalogue is read through its own log, built with
// an empty prefix and false where other commands pass --verbose.
Owners FindOwners(const DiskOrCapture& d, std::ostream& err) {
    Owners found;
    if (d.layout && !d.layout->IsOpus()) return found;
    const std::string_view image = d.image;
    const SectorMap& map = d.map;
    CliLog quiet(err, "", false);
    const std::optional<DiskCatalogue> catalogue = ReadDiskCatalogue(image, quiet);
    // Owners are indexed by sector position, so a catalogue decoded with another geometry would
    // name the wrong sector at each place.
    if (!catalogue || catalogue->Geometry.Geometry != map.Geometry) return found;
    found.files = catalogue->Files;
    found.owners = SectorOwners(*catalogue);
    return found;
}

// The key written as "holds" in the JSON; Free, and any value the cases do not list, both give
// "free".
const char* OwnerKey(SectorOwner::Kind eKind) {
    switch (eKind) {
    case SectorOwner::Kind::Boot:
        return "boot";
    case SectorOwner::Kind::Catalogue:
        return "catalogue";
    case SectorOwner::Kind::File:
        return "file";
    case SectorOwner::Kind::Free:
        break;
    }
    return "free";
}

std::string SourceText(const DiskOrCapture& d) {
    // FluxContainer::None means the map came from an image file; otherwise the container's name is
    // followed by " capture".
    return d.eFlux == FluxContainer::None ? "image file" : FluxContainerName(d.eFlux) + " capture";
}

// The number the ID fields give the sector at this place in a track.
int SectorId(const DiskOrCapture& d, int index) {
    // Without a layout, or past the end of its ID list, the position itself is the number: an
    // image file's sector at position 3 shows as 3.
    const std::size_t i = static_cast<std::size_t>(index);
    return d.layout && i < d.layout->SectorIds.size() ? d.layout->SectorIds[i] : index;
}

// Writes the source and layout (or bare geometry), a heading row of sector numbers, one row of
// marks per track, the legend, the summary, then one detail line for each sector that is not Good.
void WriteTable(const DiskOrCapture& d, const Owners& owners, std::ostream& out) {
    const SectorMap& map = d.map;
    out << SourceText(d) << ": ";
    if (d.layout) {
        out << FluxLayoutText(*d.layout) << (d.layout->IsOpus() ? "" : ": not an Opus disk")
            << "\n";
        for (const std::string& sNote : d.layout->Notes)
            out << "note: " << sNote << "\n";
    } else {
        out << GeometryText(map.Geometry) << "\n";
    }
    const int spt = map.Geometry.SectorsPerTrack;
    out << "sector        ";
    // Only the last digit of each ID is shown, so each column stays one character wide: ID 12
    // shows as '2'.
    for (int s = 0; s < spt; ++s)
        out << static_cast<char>('0' + SectorId(d, s) % 10);
    out << "\n";
    // The grid takes map.Sectors as consecutive runs of spt entries, one run per track. Each row
    // is labelled with the cylinder and side of its run's first sector.
    for (std::size_t i = 0; i < map.Sectors.size(); i += static_cast<std::size_t>(spt)) {
        char head[32];
        std::snprintf(head, sizeof head, "cyl %2d side %d ", map.Sectors[i].Place.Cylinder,
                      map.Sectors[i].Place.Head);
        out << head;
        // The second bound stops a short last run from reading past the end of the vector.
        for (int s = 0; s < spt && i + s < map.Sectors.size(); ++s)
            out << StatusMark(map.Sectors[i + s].Status);
        out << "\n";
    }
    out << "(. good  r good on a later revolution  v recovered by vote  b bad  m missing  w wrong "
           "track)\n";
    out << SectorMapSummary(map) << "\n";
    for (std::size_t i = 0; i < map.Sectors.size(); ++i) {
        const SectorReport& s = map.Sectors[i];
        if (s.Status == SectorStatus::Good) continue;
        out << "cylinder " << s.Place.Cylinder << " side " << s.Place.Head << " sector "
            << SectorId(d, s.Place.Sector) << ": " << SectorDetail(s);
        // Holders are named only when FindOwners matched the catalogue to the map's geometry.
        if (i < owners.owners.size()) {
            out << "; holds ";
            WriteText(out, SectorOwnerText(owners.owners[i], owners.files));
        }
        out << "\n";
    }
}

// Wraps the text in double quotes and puts a backslash before each '"' and '\': the text a"b
// becomes "a\"b".
std::string JsonString(const std::string& sText) {
    std::string quoted = "\"";
    for (const char c : sText) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

void WriteJson(const DiskOrCapture& d, const Owners& owners, std::ostream& out) {
    const SectorMap& map = d.map;
    const DiskGeometry& g = map.Geometry;
    out << "{\n  \"source\": \""
        << (d.eFlux == FluxContainer::None ? "image" : FluxContainerName(d.eFlux)) << "\",\n"
        << "  \"geometry\": {\"cylinders\": " << g.Cylinders << ", \"sides\": " << g.Heads
        << ", \"sectors_per_track\": " << g.SectorsPerTrack
        << ", \"sector_bytes\": " << g.SectorBytes << "},\n";
    // The layout object appears only when the input carried a layout, so image files have no
    // "layout" key.
    if (d.layout) {
        out << "  \"layout\": {\"opus\": " << (d.layout->IsOpus() ? "true" : "false")
            << ", \"sector_ids\": [";
        for (std::size_t i = 0; i < d.layout->SectorIds.size(); ++i)
            out << (i ? ", " : "") << d.layout->SectorIds[i];
        out << "], \"notes\": [";
        for (std::size_t i = 0; i < d.layout->Notes.size(); ++i)
            out << (i ? ", " : "") << JsonString(d.layout->Notes[i]);
        out << "]},\n";
    }
    out << "  \"summary\": {";
    const auto counts = CountByStatus(map);
    // Summary keys follow the SectorStatus values 0 to kSectorStatusCount - 1, and the counts are
    // read at those same indices.
    for (std::size_t k = 0; k < kSectorStatusCount; ++k)
        out << (k ? ", " : "") << "\"" << SectorStatusKey(static_cast<SectorStatus>(k))
            << "\": " << counts[k];
    out << "},\n  \"all_read\": " << (AllSectorsRead(map) ? "true" : "false")
        << ",\n  \"sectors\": [";
    for (std::size_t i = 0; i < map.Sectors.size(); ++i) {
        const SectorReport& s = map.Sectors[i];
        // A comma precedes every element but the first, and each sector object starts on its own
        // line.
        out << (i ? "," : "") << "\n    {\"cylinder\": " << s.Place.Cylinder
            << ", \"side\": " << s.Place.Head << ", \"sector\": " << SectorId(d, s.Place.Sector)
            << ", \"status\": \"" << SectorStatusKey(s.Status)
            << "\", \"revolution\": " << s.Revolution << ", \"copies\": " << s.Copies
            << ", \"crc\": \"" << CrcText(s.Crc)
            << "\", \"crc_ok\": " << (s.CrcOk ? "true" : "false");
        if (i < owners.owners.size()) {
            out << ", \"holds\": \"" << OwnerKey(owners.owners[i].What) << "\"";
            // "file" is the owner's FileIndex, written only for sectors that belong to a file.
            if (owners.owners[i].What == SectorOwner::Kind::File)
                out << ", \"file\": " << owners.owners[i].FileIndex;
        }
        out << "}";
    }
    out << "\n  ]\n}\n";
}

int RunMap(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
    // positional[0] exists because the command is registered with one positional argument, which
    // ParseArgs enforces before RunMap is called.
    const std::optional<DiskOrCapture> input =
        ReadDiskOrCapture(args.positional[0], "varnex-cli map: ", err, args.bVerbose);
    if (!input) return ExitFailure;
    const Owners owners = FindOwners(*input, err);
    if (args.Has("--json"))
        WriteJson(*input, owners, out);
    else
        WriteTable(*input, owners, out);
    // As convert: a disk not read whole is a failure a script must see.
    return AllSectorsRead(input->map) ? ExitOk : ExitFailure;
}

} // namespace

// One positional argument and the flag --json; the empty extension list means ParseArgs does not
// check IMAGE's extension.
VARNEX_CLI_COMMAND("map", "IMAGE [--json]",
                   "The sector map of IMAGE: the layout a capture's IDs show (sectors per track,\n"
                   "their size and numbers, cylinders, sides; whether it is an Opus disk) and\n"
                   "where its tracks disagree; per cylinder and side, one mark per sector\n"
                   "(. good, r good only on a later revolution, v recovered by vote from damaged\n"
                   "copies, b one damaged copy, m missing, w wrong track: the track holds\n"
                   "another's flux; m and w are filler in the image), the summary, and a line\n"
                   "for each sector that was not good at once, naming what it holds (the boot\n"
                   "sector, the catalogue, a file) when the catalogue decodes. IMAGE may be a\n"
                   "flux capture of any disk (SCP, HFE, a KryoFlux stream set) or an image file,\n"
                   "whose sectors are all as stored. --json gives the source, the geometry, the\n"
                   "layout, the counts and every sector with its status, revolution, copies,\n"
                   "data CRC and holder. Exit status 2 when not every sector was read whole.",
                   1, {"--json"}, {}, {}, RunMap);

} // namespace varnex::cli

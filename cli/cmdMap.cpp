// varnex-cli map IMAGE [--json]: what became of each sector of a disk
// decoded from a flux capture (every sector of an image file is as stored).

#include "CliCommand.h"
#include "CliSupport.h"
#include "SectorOwners.h"

#include <cstdio>
#include <ostream>

namespace varnex::cli {

namespace {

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
    }
    return '?';
}

std::string CrcText(std::uint16_t crc) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", crc);
    return text;
}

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
    std::vector<OpusFileInfo> files;
    std::vector<SectorOwner> owners; // empty when unknown
};

Owners FindOwners(std::string_view image, const SectorMap& map, std::ostream& err) {
    Owners found;
    CliLog quiet(err, "", false);
    const std::optional<DiskCatalogue> catalogue = ReadDiskCatalogue(image, quiet);
    if (!catalogue || catalogue->Geometry.Geometry != map.Geometry) return found;
    found.files = catalogue->Files;
    found.owners = SectorOwners(*catalogue);
    return found;
}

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

std::string SourceText(const ImageLoadDetails& d) {
    return d.Flux == FluxContainer::None ? "image file" : FluxContainerName(d.Flux) + " capture";
}

void WriteTable(const ImageLoadDetails& d, const Owners& owners, std::ostream& out) {
    const SectorMap& map = d.Map;
    out << SourceText(d) << ": " << GeometryText(map.Geometry) << "\n";
    const int spt = map.Geometry.SectorsPerTrack;
    out << "sector        ";
    for (int s = 0; s < spt; ++s)
        out << static_cast<char>('0' + s % 10);
    out << "\n";
    for (std::size_t i = 0; i < map.Sectors.size(); i += static_cast<std::size_t>(spt)) {
        char head[32];
        std::snprintf(head, sizeof head, "cyl %2d side %d ", map.Sectors[i].Place.Cylinder,
                      map.Sectors[i].Place.Head);
        out << head;
        for (int s = 0; s < spt && i + s < map.Sectors.size(); ++s)
            out << StatusMark(map.Sectors[i + s].Status);
        out << "\n";
    }
    out << "(. good  r good on a later revolution  v recovered by vote  b bad  m missing)\n";
    out << SectorMapSummary(map) << "\n";
    for (std::size_t i = 0; i < map.Sectors.size(); ++i) {
        const SectorReport& s = map.Sectors[i];
        if (s.Status == SectorStatus::Good) continue;
        out << "cylinder " << s.Place.Cylinder << " side " << s.Place.Head << " sector "
            << s.Place.Sector << ": " << SectorDetail(s);
        if (i < owners.owners.size()) {
            out << "; holds ";
            WriteText(out, SectorOwnerText(owners.owners[i], owners.files));
        }
        out << "\n";
    }
}

void WriteJson(const ImageLoadDetails& d, const Owners& owners, std::ostream& out) {
    const SectorMap& map = d.Map;
    const DiskGeometry& g = map.Geometry;
    out << "{\n  \"source\": \""
        << (d.Flux == FluxContainer::None ? "image" : FluxContainerName(d.Flux)) << "\",\n"
        << "  \"geometry\": {\"cylinders\": " << g.Cylinders << ", \"sides\": " << g.Heads
        << ", \"sectors_per_track\": " << g.SectorsPerTrack
        << ", \"sector_bytes\": " << g.SectorBytes << "},\n  \"summary\": {";
    const auto counts = CountByStatus(map);
    for (std::size_t k = 0; k < kSectorStatusCount; ++k)
        out << (k ? ", " : "") << "\"" << SectorStatusKey(static_cast<SectorStatus>(k))
            << "\": " << counts[k];
    out << "},\n  \"all_read\": " << (AllSectorsRead(map) ? "true" : "false")
        << ",\n  \"sectors\": [";
    for (std::size_t i = 0; i < map.Sectors.size(); ++i) {
        const SectorReport& s = map.Sectors[i];
        out << (i ? "," : "") << "\n    {\"cylinder\": " << s.Place.Cylinder
            << ", \"side\": " << s.Place.Head << ", \"sector\": " << s.Place.Sector
            << ", \"status\": \"" << SectorStatusKey(s.Status)
            << "\", \"revolution\": " << s.Revolution << ", \"copies\": " << s.Copies
            << ", \"crc\": \"" << CrcText(s.Crc)
            << "\", \"crc_ok\": " << (s.CrcOk ? "true" : "false");
        if (i < owners.owners.size()) {
            out << ", \"holds\": \"" << OwnerKey(owners.owners[i].What) << "\"";
            if (owners.owners[i].What == SectorOwner::Kind::File)
                out << ", \"file\": " << owners.owners[i].FileIndex;
        }
        out << "}";
    }
    out << "\n  ]\n}\n";
}

int RunMap(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
    const std::optional<LoadedImage> loaded = LoadDisk(args.positional[0], err, args.bVerbose);
    if (!loaded) return ExitFailure;
    const ImageLoadDetails& details = loaded->details;
    const Owners owners = FindOwners(loaded->image, details.Map, err);
    if (args.Has("--json"))
        WriteJson(details, owners, out);
    else
        WriteTable(details, owners, out);
    return ExitOk;
}

} // namespace

VARNEX_CLI_COMMAND("map", "IMAGE [--json]",
                   "The sector map of IMAGE: per cylinder and side, one mark per sector (. good,\n"
                   "r good only on a later revolution, v recovered by vote from damaged copies,\n"
                   "b one damaged copy, m missing: filler in the image), the summary, and a\n"
                   "line for each sector that was not good at once, naming what it holds (the\n"
                   "boot sector, the catalogue, a file) when the catalogue decodes. IMAGE may\n"
                   "be a flux capture (SCP, HFE, a KryoFlux stream set) or an image file, whose\n"
                   "sectors are all as stored. --json gives the source, the geometry, the\n"
                   "counts and every sector with its status, revolution, copies, data CRC and\n"
                   "holder.",
                   1, {"--json"}, {}, {}, RunMap);

} // namespace varnex::cli

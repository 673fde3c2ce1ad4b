// varnex-cli map IMAGE [--json]: what became of each sector of a disk
// decoded from a flux capture (every sector of an image file is as stored).

#include "CliCommand.h"
#include "CliSupport.h"

#include <cstdio>
#include <ostream>

namespace varnex::cli {

namespace {

char StatusMark(SectorStatus eStatus) {
    switch (eStatus) {
    case SectorStatus::Good: return '.';
    case SectorStatus::Retried: return 'r';
    case SectorStatus::Voted: return 'v';
    case SectorStatus::Bad: return 'b';
    case SectorStatus::Missing: return 'm';
    }
    return '?';
}

std::string CrcText(std::uint16_t crc) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", crc);
    return text;
}

std::string SectorDetail(const SectorReport& s) {
    if (s.Status == SectorStatus::Voted && s.CrcOk) return "recovered by vote, CRC good after the vote";
    std::string text = SectorStatusText(s.Status);
    if (s.Revolution >= 0) text += ", revolution " + std::to_string(s.Revolution);
    text += ", " + std::to_string(s.Copies) + (s.Copies == 1 ? " copy read" : " copies read");
    return text;
}

std::string SourceText(const ImageLoadDetails& d) {
    return d.Flux == FluxContainer::None ? "image file" : FluxContainerName(d.Flux) + " capture";
}

void WriteTable(const ImageLoadDetails& d, std::ostream& out) {
    const SectorMap& map = d.Map;
    out << SourceText(d) << ": " << GeometryText(map.Geometry) << "\n";
    const int spt = map.Geometry.SectorsPerTrack;
    out << "sector        ";
    for (int s = 0; s < spt; ++s) out << static_cast<char>('0' + s % 10);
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
    for (const SectorReport& s : map.Sectors)
        if (s.Status != SectorStatus::Good)
            out << "cylinder " << s.Place.Cylinder << " side " << s.Place.Head << " sector "
                << s.Place.Sector << ": " << SectorDetail(s) << "\n";
}

void WriteJson(const ImageLoadDetails& d, std::ostream& out) {
    const SectorMap& map = d.Map;
    const DiskGeometry& g = map.Geometry;
    out << "{\n  \"source\": \""
        << (d.Flux == FluxContainer::None ? "image" : FluxContainerName(d.Flux)) << "\",\n"
        << "  \"geometry\": {\"cylinders\": " << g.Cylinders << ", \"sides\": " << g.Heads
        << ", \"sectors_per_track\": " << g.SectorsPerTrack << ", \"sector_bytes\": "
        << g.SectorBytes << "},\n  \"summary\": {";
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
            << ", \"status\": \"" << SectorStatusKey(s.Status) << "\", \"revolution\": "
            << s.Revolution << ", \"copies\": " << s.Copies << ", \"crc\": \"" << CrcText(s.Crc)
            << "\", \"crc_ok\": " << (s.CrcOk ? "true" : "false") << "}";
    }
    out << "\n  ]\n}\n";
}

int RunMap(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
    ByteString image;
    ImageLoadDetails details;
    if (!LoadDisk(args.positional[0], image, details, err, args.bVerbose)) return ExitFailure;
    if (args.Has("--json"))
        WriteJson(details, out);
    else
        WriteTable(details, out);
    return ExitOk;
}

} // namespace

VARNEX_CLI_COMMAND("map", "IMAGE [--json]",
                   "The sector map of IMAGE: per cylinder and side, one mark per sector (. good,\n"
                   "r good only on a later revolution, v recovered by vote from damaged copies,\n"
                   "b one damaged copy, m missing: filler in the image), the summary, and a\n"
                   "line for each sector that was not good at once. IMAGE may be a flux\n"
                   "capture (SCP, HFE, a KryoFlux stream set) or an image file, whose sectors\n"
                   "are all as stored. --json gives the source, the geometry, the counts and\n"
                   "every sector with its status, revolution, copies and data CRC.",
                   1, {"--json"}, {}, {}, RunMap);

} // namespace varnex::cli

/*
 * Maps sectors between the disk's logical order and the image file's track order, writes and reads
 * the boot sector's five geometry bytes, and picks a layout for a loaded file. The views move
 * whole tracks, because a track stays contiguous in both orders. DecideGeometry tries the boot
 * sector, then three known lengths, then a fallback.
 */
#include "DiskGeometry.h"

#include <algorithm>

namespace varnex {

namespace {

// The first byte of every plausible boot sector; GeometryFromBootSector rejects any other.
constexpr std::uint8_t kJumpRelative = 0x18;
constexpr std::uint8_t kTwoSidesFlag = 0x10;
// Bounds of a plausible boot sector: drives step at most 86 cylinders, and
// no format of the Opus puts more than 32 sectors on a track.
constexpr int kMaxCylinders = 86;
constexpr int kMaxSectorsPerTrack = 32;

std::size_t Sz(int v) { return static_cast<std::size_t>(v); }

} // namespace

ByteString BootSectorStart(const DiskGeometry& g) {
    // Smallest code, capped at 3, whose 128 << code reaches SectorBytes: 256 bytes gives code 1,
    // so flags are 0x40 on one side, 0x50 on two.
    int sizeCode = 0;
    while ((128 << sizeCode) < g.SectorBytes && sizeCode < 3) ++sizeCode;
    ByteString start;
    start += static_cast<char>(kJumpRelative);
    start += '\x05';
    start += static_cast<char>(g.Cylinders);
    start += static_cast<char>(g.SectorsPerTrack);
    start += static_cast<char>((sizeCode << 6) | (g.Heads == 2 ? kTwoSidesFlag : 0));
    return start;
}

namespace {

// "80 cylinders, 2 sides, ", which both forms begin with.
std::string CylindersAndSides(const DiskGeometry& g) {
    return std::to_string(g.Cylinders) + " cylinders, " + std::to_string(g.Heads) +
           (g.Heads == 1 ? " side, " : " sides, ");
}

} // namespace

std::string GeometryText(const DiskGeometry& g) {
    return CylindersAndSides(g) + std::to_string(g.SectorsPerTrack) + " sectors of " +
           std::to_string(g.SectorBytes) + " bytes";
}

std::string GeometryShortText(const DiskGeometry& g) {
    return CylindersAndSides(g) + std::to_string(g.SectorsPerTrack) + " \xD7 " +
           std::to_string(g.SectorBytes);
}

SectorPlace PlaceOfLogicalSector(const DiskGeometry& g, std::size_t lSector) {
    // Logical sectors fill side 0 first: with 80 cylinders, 2 sides and 18 sectors, sector 1450 is
    // on track 80, so cylinder 0, side 1, sector 10.
    const std::size_t track = lSector / Sz(g.SectorsPerTrack);
    return SectorPlace{static_cast<int>(track % Sz(g.Cylinders)),
                       static_cast<int>(track / Sz(g.Cylinders)),
                       static_cast<int>(lSector % Sz(g.SectorsPerTrack))};
}

std::size_t LogicalSectorAt(const DiskGeometry& g, const SectorPlace& p) {
    // Inverse of PlaceOfLogicalSector: cylinder 0, side 1, sector 10 on that disk gives
    // (1*80+0)*18+10 = 1450.
    return (Sz(p.Head) * Sz(g.Cylinders) + Sz(p.Cylinder)) * Sz(g.SectorsPerTrack) + Sz(p.Sector);
}

std::size_t ImageOffsetOf(const DiskGeometry& g, const SectorPlace& p) {
    // Image order interleaves the sides within each cylinder: that same place lies (0*2+1)*18+10 =
    // 28 sectors in, at byte 7168.
    return ((Sz(p.Cylinder) * Sz(g.Heads) + Sz(p.Head)) * Sz(g.SectorsPerTrack) + Sz(p.Sector)) *
           Sz(g.SectorBytes);
}

std::size_t ImageOffsetOfLogicalByte(const DiskGeometry& g, std::size_t lLogical) {
    if (g.Heads == 1) return lLogical;
    const std::size_t bytes = Sz(g.SectorBytes);
    return ImageOffsetOf(g, PlaceOfLogicalSector(g, lLogical / bytes)) + lLogical % bytes;
}

ByteString LogicalView(std::string_view image, const DiskGeometry& g) {
    if (g.Heads == 1) return ByteString(image);
    // Whole tracks move at once: a track is contiguous in both orders.
    const std::size_t trackBytes = g.TrackBytes();
    const std::size_t tracks = Sz(g.Cylinders) * Sz(g.Heads);
    ByteString view;
    view.reserve(std::min(image.size(), g.ImageBytes()));
    for (std::size_t t = 0; t < tracks; ++t) {
        const SectorPlace first{static_cast<int>(t % Sz(g.Cylinders)),
                                static_cast<int>(t / Sz(g.Cylinders)), 0};
        const std::size_t at = ImageOffsetOf(g, first);
        // Double-sided 40 cylinders, 5,000 bytes: track 0's 4,608 bytes are kept, then logical
        // track 1 (cylinder 1, side 0) starts at 9,216, past the end.
        if (at >= image.size()) break;
        const std::size_t inside = std::min(trackBytes, image.size() - at);
        view.append(image.substr(at, inside - inside % Sz(g.SectorBytes)));
        if (inside < trackBytes) break;
    }
    return view;
}

ByteString ImageFromLogical(std::string_view logical, const DiskGeometry& g, char byFill) {
    ByteString padded(logical.substr(0, g.ImageBytes()));
    padded.resize(g.ImageBytes(), byFill);
    if (g.Heads == 1) return padded;
    ByteString image(g.ImageBytes(), byFill);
    const std::size_t trackBytes = g.TrackBytes();
    const std::size_t tracks = Sz(g.Cylinders) * Sz(g.Heads);
    for (std::size_t t = 0; t < tracks; ++t) {
        const SectorPlace first{static_cast<int>(t % Sz(g.Cylinders)),
                                static_cast<int>(t / Sz(g.Cylinders)), 0};
        image.replace(ImageOffsetOf(g, first), trackBytes, padded, t * trackBytes, trackBytes);
    }
    return image;
}

std::optional<DiskGeometry> GeometryFromBootSector(std::string_view image) {
    if (image.size() < 5 || ByteAt(image, 0) != kJumpRelative) return std::nullopt;
    const int cylinders = ByteAt(image, 2);
    const int sectors = ByteAt(image, 3);
    const std::uint8_t flags = ByteAt(image, 4);
    if (cylinders < 1 || cylinders > kMaxCylinders || sectors < 1 || sectors > kMaxSectorsPerTrack)
        return std::nullopt;
    // The top two flag bits give 128, 256, 512 or 1024 bytes; bit 4 alone decides two sides.
    return DiskGeometry{cylinders, (flags & kTwoSidesFlag) ? 2 : 1, sectors, 128 << (flags >> 6)};
}

GeometryDecision DecideGeometry(std::string_view image, std::uintmax_t lFileLength) {
    const std::optional<DiskGeometry> boot = GeometryFromBootSector(image);
    GeometryDecision d;
    // A boot sector whose layout has exactly the file's length wins outright and has nothing to
    // disagree with.
    if (boot && boot->ImageBytes() == lFileLength) {
        d.Geometry = *boot;
        d.Source = GeometrySource::BootSector;
        d.LengthExplained = true;
        return d;
    }
    // BootDisagrees, when set here, always differs from the chosen layout: an equal one would have
    // matched the length above.
    const auto known = [&](const DiskGeometry& g) {
        d.Geometry = g;
        d.Source = GeometrySource::FileSize;
        d.LengthExplained = true;
        if (boot) d.BootDisagrees = boot;
        return d;
    };
    if (lFileLength == kSingleSided40.ImageBytes()) return known(kSingleSided40);
    if (lFileLength == kDoubleSided80.ImageBytes()) return known(kDoubleSided80);
    // 368,640 bytes also fits one side of 80 cylinders; that layout is taken only when the boot
    // sector states it, through the first test.
    if (lFileLength == kDoubleSided40.ImageBytes()) return known(kDoubleSided40);
    // A stated layout with an unmatched length is used, but LengthExplained stays false so the
    // loader asks.
    if (boot) {
        d.Geometry = *boot;
        d.Source = GeometrySource::BootSector;
        return d;
    }
    d.Geometry = kSingleSided40;
    return d;
}

} // namespace varnex

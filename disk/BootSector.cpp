#include "BootSector.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <vector>

namespace varnex {

namespace {

constexpr char kJump[] = {'\x18', '\x05'}; // JR +5: from byte 2 on to byte 7
constexpr char kAfterRoutine = '\xFF';
constexpr std::uint8_t kBareReturn = 0xC9;

// The routine of bytes 7-30, written from what the DOS expects of it. The
// DOS calls the boot sector with HL pointing at byte 2 (cylinders, then
// sectors per track, then the flags) and IX at the drive's table (the same
// three, in that order). The routine uses A, D, HL and the flags, and
// leaves the boot sector as it is.
constexpr unsigned char kRoutine[] = {
    0x7E,             // LD A,(HL)    A = the disk's cylinders (byte 2)
    0xDD, 0x77, 0x00, // LD (IX+0),A  the table's cylinders
    0x23,             // INC HL       HL -> byte 3
    0x7E,             // LD A,(HL)    A = the disk's sectors per track
    0xDD, 0x77, 0x01, // LD (IX+1),A  the table's sectors per track
    0xDD, 0x7E, 0x02, // LD A,(IX+2)  A = the table's flags
    0xE6, 0x2F,       // AND 0x2F     keep bits 5 and 3-0: the DOS's own
    0x57,             // LD D,A       and put them aside
    0x23,             // INC HL       HL -> byte 4
    0x7E,             // LD A,(HL)    A = the disk's flags
    0xE6, 0xD0,       // AND 0xD0     bits 7-6 (sector size) and 4 (two sides)
    0xB2,             // OR D         joined to the bits kept
    0xDD, 0x77, 0x02, // LD (IX+2),A  the table's flags
    0xC9,             // RET          back to the DOS
};
static_assert(sizeof(kRoutine) == BootSector::RoutineEnd - BootSector::RoutineAt,
              "the routine fills bytes 7 to 30");

std::uint16_t ValueAt(std::string_view bytes) {
    if (bytes.size() < BootSector::DiskValueAt + 2) return 0;
    return static_cast<std::uint16_t>(ByteAt(bytes, BootSector::DiskValueAt) |
                                      ByteAt(bytes, BootSector::DiskValueAt + 1) << 8);
}

void PutValue(ByteString& sector, std::uint16_t wValue) {
    sector[BootSector::DiskValueAt] = static_cast<char>(wValue & 0xFF);
    sector[BootSector::DiskValueAt + 1] = static_cast<char>(wValue >> 8);
}

bool StartsWithTheJump(std::string_view bytes) {
    return bytes.size() >= 2 && bytes[0] == kJump[0] && bytes[1] == kJump[1];
}

std::mt19937 SeededEngine() {
    // The time joins the system's randomness, in case that is poor (or
    // missing, where random_device throws).
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::vector<std::uint32_t> seeds{static_cast<std::uint32_t>(ticks),
                                     static_cast<std::uint32_t>(ticks >> 32)};
    try {
        std::random_device device;
        for (int i = 0; i < 4; ++i)
            seeds.push_back(device());
    } catch (const std::exception&) {
    }
    std::seed_seq seq(seeds.begin(), seeds.end());
    return std::mt19937(seq);
}

} // namespace

ByteString BootGeometryRoutine() {
    return ByteString(reinterpret_cast<const char*>(kRoutine), sizeof(kRoutine));
}

std::uint16_t NewDiskValue() {
    thread_local std::mt19937 engine = SeededEngine();
    std::uniform_int_distribution<unsigned> values(1, 0xFFFF);
    return static_cast<std::uint16_t>(values(engine));
}

ByteString OpusBootSector(const DiskGeometry& geometry, std::uint16_t wDiskValue) {
    ByteString sector = BootSectorStart(geometry) + ByteString(2, '\0') + BootGeometryRoutine();
    PutValue(sector, wDiskValue);
    sector.resize(std::max(static_cast<std::size_t>(geometry.SectorBytes), sector.size()),
                  kAfterRoutine);
    return sector;
}

std::uint16_t BootDiskValue(std::string_view image) {
    return ValueAt(image);
}

BootSectorCheck CheckBootSector(std::string_view image, const DiskGeometry& geometry) {
    BootSectorCheck check;
    check.DiskValue = ValueAt(image);
    if (!StartsWithTheJump(image)) {
        check.State = BootState::JumpElsewhere;
        return check;
    }
    check.Stated = GeometryFromBootSector(image);
    if (!check.Stated) {
        check.State = BootState::NoGeometry;
    } else if (!(*check.Stated == geometry)) {
        check.State = BootState::OtherGeometry;
    } else if (image.size() >= BootSector::RoutineEnd &&
               image.substr(BootSector::RoutineAt, sizeof(kRoutine)) == BootGeometryRoutine()) {
        check.State = BootState::Working;
    } else if (image.size() > BootSector::RoutineAt &&
               ByteAt(image, BootSector::RoutineAt) == kBareReturn) {
        check.State = BootState::BareReturn;
    } else {
        check.State = BootState::NoRoutine;
    }
    return check;
}

std::string BootSectorText(const BootSectorCheck& check) {
    const std::string sWillNot = "the boot sector will not tell the DOS the disk's geometry: ";
    switch (check.State) {
    case BootState::Working:
        return "the boot sector tells the DOS the disk's geometry";
    case BootState::BareReturn:
        return sWillNot + "byte 7 holds a bare return where the Opus's routine belongs, as "
                          "earlier Varnex wrote it";
    case BootState::NoRoutine:
        return sWillNot + "bytes 7 to 30 do not hold the routine that sets it";
    case BootState::JumpElsewhere:
        return sWillNot + "it does not begin with the jump to the routine (18 05)";
    case BootState::NoGeometry:
        return sWillNot + "it states none";
    case BootState::OtherGeometry:
        return sWillNot + "it states " + (check.Stated ? GeometryText(*check.Stated) : "another");
    }
    return {};
}

ByteString RepairedBootSector(std::string_view sSector, const DiskGeometry& geometry,
                              std::uint16_t wNewValue) {
    ByteString sector(sSector);
    sector.resize(std::max({sector.size(), static_cast<std::size_t>(geometry.SectorBytes),
                            BootSector::RoutineEnd}),
                  kAfterRoutine);
    const std::optional<DiskGeometry> stated = GeometryFromBootSector(sector);
    // Bytes 2-4 that state the geometry already are kept, with any flag
    // bits the routine does not pass on.
    if (!(stated && *stated == geometry)) sector.replace(0, 5, BootSectorStart(geometry));
    sector.replace(0, 2, kJump, 2);
    if (ValueAt(sector) == 0) PutValue(sector, wNewValue);
    sector.replace(BootSector::RoutineAt, sizeof(kRoutine), BootGeometryRoutine());
    return sector;
}

} // namespace varnex

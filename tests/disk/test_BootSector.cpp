// The boot sector the Opus's DOS reads a disk's geometry from: our routine
// is byte for byte the one on every real disk, and run in a real Z80
// emulator it sets the drive's table as the DOS needs; new disks get it
// with a value of their own, edits keep what a disk has, and a disk without
// a working routine is found, repaired on request, and refused when damaged.

#include "AppError.h"
#include "BootSector.h"
#include "DiskGeometry.h"
#include "DiskTestSupport.h"
#include "EarlierVarnexDisk.h"
#include "OpusCatalogue.h"
#include "OpusDiskEditor.h"
#include "OpusImageWriter.h"
#include "RecordingLog.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>

#ifdef VARNEX_HAVE_Z80EX
#include <z80ex/z80ex.h>
#endif

namespace varnex {
namespace {

using test::EarlierVarnexBootSector;
using test::EarlierVarnexDisk;

const ByteString kRoutine("\x7E\xDD\x77\x00\x23\x7E\xDD\x77\x01\xDD\x7E\x02"
                          "\xE6\x2F\x57\x23\x7E\xE6\xD0\xB2\xDD\x77\x02\xC9",
                          24);

// The first sector of a real disk of the corpus; empty when it is absent.
ByteString CorpusDisk(const char* sFile) {
    const auto path = std::filesystem::path(VARNEX_CORPUS_DIR) / sFile;
    return std::filesystem::exists(path) ? test::ReadFile(path.string()) : ByteString();
}

constexpr const char* kCorpusDisks[] = {"rom_written_success.opd", "blank_40t_single_sided.opd",
                                        "blank_80t_double_sided.opd"};

TEST(BootSector, TheRoutineIsTheOneEveryRealDiskHolds) {
    EXPECT_EQ(BootGeometryRoutine(), kRoutine);
    int lFound = 0;
    for (const char* sFile : kCorpusDisks) {
        const ByteString real = CorpusDisk(sFile);
        if (real.empty()) continue;
        ++lFound;
        EXPECT_EQ(real.substr(0, 2), ByteString("\x18\x05")) << sFile;
        EXPECT_EQ(real.substr(7, 24), BootGeometryRoutine()) << sFile;
        EXPECT_TRUE(CheckBootSector(real, DecideGeometry(real).Geometry).Works()) << sFile;
    }
    if (lFound == 0) GTEST_SKIP() << "no real disks in " << VARNEX_CORPUS_DIR;
}

TEST(BootSector, ANewDiskHasTheBootSectorTheOpusFormatWrites) {
    const struct {
        DiskGeometry geometry;
        std::uint16_t wValue;
        ByteString start;
    } cases[] = {
        {kSingleSided40, 0x0647, ByteString("\x18\x05\x28\x12\x40\x47\x06", 7)},
        {kDoubleSided80, 0x0E2A, ByteString("\x18\x05\x50\x12\x50\x2A\x0E", 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GeometryText(c.geometry));
        const ByteString sector = OpusBootSector(c.geometry, c.wValue);
        EXPECT_EQ(sector, c.start + kRoutine + ByteString(225, '\xFF'));
        EXPECT_EQ(BootDiskValue(sector), c.wValue);
        EXPECT_TRUE(CheckBootSector(sector, c.geometry).Works());

        OpusImageWriter writer("w", c.geometry);
        writer.SetDiskValue(c.wValue);
        EXPECT_EQ(writer.Build().substr(0, 256), sector);
    }
}

TEST(BootSector, TheOpusFormatLeavesFFAfterTheRoutine) {
    // The disk the ROM itself wrote; the blank disks of the corpus hold what
    // their formatter's memory held there, so ours follow the ROM.
    const ByteString rom = CorpusDisk("rom_written_success.opd");
    if (rom.empty()) GTEST_SKIP() << "no real disks in " << VARNEX_CORPUS_DIR;
    EXPECT_EQ(rom.substr(31, 128 - 31), ByteString(128 - 31, '\xFF'));
}

TEST(BootSector, EveryNewDiskHasAValueOfItsOwn) {
    std::set<std::uint16_t> values;
    for (int i = 0; i < 1000; ++i) {
        const std::uint16_t w = NewDiskValue();
        EXPECT_NE(w, 0);
        values.insert(w);
    }
    EXPECT_GT(values.size(), 900u); // 1,000 draws from 65,535 values
    std::set<std::uint16_t> disks;
    for (int i = 0; i < 8; ++i) {
        const ByteString image = OpusDiskEditor::NewDisk(kDoubleSided80, "new").Image();
        EXPECT_NE(BootDiskValue(image), 0);
        disks.insert(BootDiskValue(image));
    }
    EXPECT_GT(disks.size(), 1u);
}

TEST(BootSector, WhatABootSectorDoesForTheDos) {
    ByteString working = OpusBootSector(kSingleSided40, 0x03BA);
    ByteString otherRoutine = working;
    otherRoutine[20] = '\x00';
    ByteString elsewhere = working;
    elsewhere[1] = '\x07';
    ByteString noCylinders = working;
    noCylinders[2] = '\x00';
    ByteString fill(256, '\xE5');
    ByteString writerBefore = BootSectorStart(kSingleSided40) + ByteString(251, '\xE5');
    const std::string sWillNot = "the boot sector will not tell the DOS the disk's geometry: ";
    const struct {
        const char* sWhat;
        ByteString sector;
        DiskGeometry geometry;
        BootState eState;
        std::string sText;
    } cases[] = {
        {"the Opus's", working, kSingleSided40, BootState::Working,
         "the boot sector tells the DOS the disk's geometry"},
        {"earlier Varnex", EarlierVarnexBootSector(kDoubleSided80), kDoubleSided80,
         BootState::BareReturn,
         sWillNot + "byte 7 holds a bare return where the Opus's routine belongs, as earlier "
                    "Varnex wrote it"},
        {"another routine", otherRoutine, kSingleSided40, BootState::NoRoutine,
         sWillNot + "bytes 7 to 30 do not hold the routine that sets it"},
        {"the writer's fill", writerBefore, kSingleSided40, BootState::NoRoutine,
         sWillNot + "bytes 7 to 30 do not hold the routine that sets it"},
        {"a jump elsewhere", elsewhere, kSingleSided40, BootState::JumpElsewhere,
         sWillNot + "it does not begin with the jump to the routine (18 05)"},
        {"no boot sector", fill, kSingleSided40, BootState::JumpElsewhere,
         sWillNot + "it does not begin with the jump to the routine (18 05)"},
        {"no cylinders", noCylinders, kSingleSided40, BootState::NoGeometry,
         sWillNot + "it states none"},
        {"another geometry", working, kDoubleSided80, BootState::OtherGeometry,
         sWillNot + "it states 40 cylinders, 1 side, 18 sectors of 256 bytes"},
        {"cut short", working.substr(0, 20), kSingleSided40, BootState::NoRoutine,
         sWillNot + "bytes 7 to 30 do not hold the routine that sets it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sWhat);
        const BootSectorCheck check = CheckBootSector(c.sector, c.geometry);
        EXPECT_EQ(check.State, c.eState);
        EXPECT_EQ(check.Works(), c.eState == BootState::Working);
        EXPECT_EQ(BootSectorText(check), c.sText);
    }
    EXPECT_EQ(CheckBootSector(working, kSingleSided40).DiskValue, 0x03BA);
    EXPECT_EQ(CheckBootSector("", kSingleSided40).State, BootState::JumpElsewhere);
}

TEST(BootSector, ARepairRewritesBytes5To30AndKeepsTheRest) {
    // Earlier Varnex: 0 at bytes 5-6 takes the new value; 0xE5 after the
    // routine stays.
    ByteString before = EarlierVarnexBootSector(kDoubleSided80);
    ByteString repaired = RepairedBootSector(before, kDoubleSided80, 0x6754);
    EXPECT_EQ(repaired,
              ByteString("\x18\x05\x50\x12\x50\x54\x67", 7) + kRoutine + ByteString(225, '\xE5'));
    EXPECT_TRUE(CheckBootSector(repaired, kDoubleSided80).Works());

    // A value of the disk's own is kept, and so are flag bits the routine
    // does not pass on.
    before = ByteString("\x18\x05\x28\x12\x6F\x04\x06\x00", 8) + ByteString(248, '\x11');
    repaired = RepairedBootSector(before, kSingleSided40, 0x6754);
    EXPECT_EQ(repaired.substr(0, 7), before.substr(0, 7));
    EXPECT_EQ(repaired.substr(7, 24), kRoutine);
    EXPECT_EQ(repaired.substr(31), before.substr(31));

    // Bytes 0-4 that state no geometry, or another, are written for the
    // disk's; a wrong jump is set right.
    for (ByteString start : {ByteString(5, '\xE5'), ByteString("\x18\x05\x50\x12\x50", 5),
                             ByteString("\x18\x07\x28\x12\x40", 5)}) {
        repaired = RepairedBootSector(start + ByteString(251, '\0'), kSingleSided40, 0x0604);
        EXPECT_EQ(repaired.substr(0, 7), ByteString("\x18\x05\x28\x12\x40\x04\x06", 7));
        EXPECT_TRUE(CheckBootSector(repaired, kSingleSided40).Works());
    }
    // A sector cut short is filled as the format fills it.
    repaired = RepairedBootSector("\x18\x05\x28\x12\x40", kSingleSided40, 1);
    EXPECT_EQ(repaired.substr(0, 7), ByteString("\x18\x05\x28\x12\x40\xFF\xFF", 7));
    EXPECT_EQ(repaired.substr(7), kRoutine + ByteString(225, '\xFF'));
}

TEST(BootSector, TheEditorRepairsOnlyTheBootSector) {
    for (const DiskGeometry& g : {kSingleSided40, kDoubleSided80}) {
        SCOPED_TRACE(GeometryText(g));
        const ByteString old = EarlierVarnexDisk(g);
        OpusDiskEditor editor(old);
        editor.RepairBootSector(0x1234);
        const ByteString image = editor.Image();
        ASSERT_EQ(image.size(), old.size());
        EXPECT_EQ(image.substr(0, 5), old.substr(0, 5));
        EXPECT_EQ(image.substr(5, 26), ByteString("\x34\x12", 2) + kRoutine);
        EXPECT_EQ(image.substr(31), old.substr(31));
        EXPECT_TRUE(CheckBootSector(image, g).Works());
    }
}

TEST(BootSector, ADamagedDiskIsNotRepaired) {
    // The boot sector states two sides of 80 on a file of one side's
    // length: reading the disk notes it.
    ByteString damaged = EarlierVarnexDisk(kSingleSided40);
    damaged.replace(0, 5, BootSectorStart(kDoubleSided80));
    test::RecordingLog log;
    const auto catalogue = ReadDiskCatalogue(damaged, log);
    ASSERT_TRUE(catalogue);
    ASSERT_FALSE(catalogue->Notes.empty());

    // Refused naming the damage, whether opening it for editing refuses it
    // already or the repair does.
    try {
        OpusDiskEditor editor(damaged);
        editor.RepairBootSector(0x1234);
        FAIL() << "repaired a damaged disk";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Number(), 5);
        EXPECT_NE(
            e.Description().find("cannot be edited safely: " + DecodeNoteText(catalogue->Notes[0])),
            std::string::npos)
            << e.Description();
    }
}

TEST(BootSector, EditsKeepTheDisksOwnBytes) {
    // A boot sector unlike any we write: its own value, its own bytes past
    // the routine, and an earlier Varnex's bare return.
    for (const bool bWorking : {true, false}) {
        SCOPED_TRACE(bWorking ? "a working boot sector" : "a bare return");
        ByteString image = EarlierVarnexDisk(kDoubleSided80);
        ByteString boot = OpusBootSector(kDoubleSided80, 0x6754);
        for (std::size_t i = 31; i < 256; ++i)
            boot[i] = static_cast<char>(i);
        if (!bWorking) boot[7] = '\xC9';
        image.replace(0, 256, boot);

        OpusDiskEditor editor(image);
        editor.AddFile({3, 32768, 0, "more", ByteString(3000, 'm')});
        editor.RenameFile(1, "renamed");
        editor.SetLabel("relabelled");
        editor.DeleteFiles({1});
        editor.Compact();
        EXPECT_EQ(editor.Image().substr(0, 256), boot);
    }
}

#ifdef VARNEX_HAVE_Z80EX

// 64 KiB of memory for z80ex, with every write recorded.
struct Memory {
    std::array<std::uint8_t, 0x10000> bytes{};
    std::vector<std::uint16_t> writes;
};

Z80EX_BYTE ReadMemory(Z80EX_CONTEXT*, Z80EX_WORD addr, int, void* data) {
    return static_cast<Memory*>(data)->bytes[addr];
}
void WriteMemory(Z80EX_CONTEXT*, Z80EX_WORD addr, Z80EX_BYTE value, void* data) {
    auto* memory = static_cast<Memory*>(data);
    memory->bytes[addr] = value;
    memory->writes.push_back(addr);
}
Z80EX_BYTE ReadPort(Z80EX_CONTEXT*, Z80EX_WORD, void*) {
    return 0xFF;
}
void WritePort(Z80EX_CONTEXT*, Z80EX_WORD, Z80EX_BYTE, void*) {}
Z80EX_BYTE ReadInterruptVector(Z80EX_CONTEXT*, void*) {
    return 0xFF;
}

constexpr std::uint16_t kSectorAt = 0x6000; // where the DOS has read the boot sector
constexpr std::uint16_t kTableAt = 0x7000;  // the drive's table: IX
constexpr std::uint16_t kReturnTo = 0x0100; // the DOS's CALL comes back here
constexpr std::uint16_t kStackTop = 0xFF00;

struct Called {
    bool bReturned = false;
    std::array<std::uint8_t, 5> table{}; // IX-1 to IX+3
    std::vector<std::uint16_t> writes;   // every address written
    std::uint16_t wSp = 0;
    ByteString sectorAfter;
};

// Calls the boot sector at its first byte, as the DOS does, with HL at
// byte 2 and IX at a table holding `table` (IX-1 to IX+3).
Called CallBootSector(const ByteString& sector, const std::array<std::uint8_t, 5>& table) {
    Memory memory;
    std::copy(sector.begin(), sector.end(), memory.bytes.begin() + kSectorAt);
    std::copy(table.begin(), table.end(), memory.bytes.begin() + kTableAt - 1);
    memory.bytes[kReturnTo] = 0x76; // HALT, never reached by a routine that returns
    // The return address the DOS's CALL pushed.
    memory.bytes[kStackTop - 2] = kReturnTo & 0xFF;
    memory.bytes[kStackTop - 1] = kReturnTo >> 8;

    Z80EX_CONTEXT* cpu = z80ex_create(ReadMemory, &memory, WriteMemory, &memory, ReadPort, nullptr,
                                      WritePort, nullptr, ReadInterruptVector, nullptr);
    z80ex_reset(cpu);
    z80ex_set_reg(cpu, regPC, kSectorAt);
    z80ex_set_reg(cpu, regHL, kSectorAt + 2);
    z80ex_set_reg(cpu, regIX, kTableAt);
    z80ex_set_reg(cpu, regSP, kStackTop - 2);
    z80ex_set_reg(cpu, regDE, 0xA5A5);
    Called called;
    for (int i = 0; i < 200 && !called.bReturned; ++i) {
        z80ex_step(cpu);
        called.bReturned = z80ex_get_reg(cpu, regPC) == kReturnTo && z80ex_last_op_type(cpu) == 0;
    }
    called.wSp = z80ex_get_reg(cpu, regSP);
    z80ex_destroy(cpu);
    std::copy(memory.bytes.begin() + kTableAt - 1, memory.bytes.begin() + kTableAt + 4,
              called.table.begin());
    called.writes = memory.writes;
    called.sectorAfter =
        ByteString(reinterpret_cast<const char*>(&memory.bytes[kSectorAt]), sector.size());
    return called;
}

TEST(BootSectorInAZ80, TheRoutineTellsTheDosTheGeometry) {
    const struct {
        DiskGeometry geometry;
        std::uint8_t byTableFlags; // the table's flags before the call
        std::uint8_t byExpectedFlags;
    } cases[] = {
        // One side: size code 1 (256 bytes, 0x40); the table's own bits kept.
        {kSingleSided40, 0xFF, 0x6F},
        {kSingleSided40, 0x00, 0x40},
        {kSingleSided40, 0x9A, 0x4A},
        // Two sides: 0x50, the two-sides bit set whatever the table held.
        {kDoubleSided80, 0xFF, 0x7F},
        {kDoubleSided80, 0x00, 0x50},
        {kDoubleSided80, 0x85, 0x55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GeometryText(c.geometry) + ", table flags " + std::to_string(c.byTableFlags));
        const ByteString sector = OpusDiskEditor::NewDisk(c.geometry, "z80").Image().substr(0, 256);
        // The DOS's power-on table: 40 cylinders, 18 sectors; a byte either
        // side that no one may touch.
        const Called called = CallBootSector(sector, {0xA5, 40, 18, c.byTableFlags, 0x5A});
        ASSERT_TRUE(called.bReturned) << "the routine did not return";
        EXPECT_EQ(called.wSp, kStackTop);
        EXPECT_EQ(called.table[1], c.geometry.Cylinders);
        EXPECT_EQ(called.table[2], c.geometry.SectorsPerTrack);
        EXPECT_EQ(called.table[3], c.byExpectedFlags);
        EXPECT_EQ(called.table[0], 0xA5);
        EXPECT_EQ(called.table[4], 0x5A);
        // Only the table's three bytes are written, and the sector is left
        // as it was.
        for (const std::uint16_t w : called.writes)
            EXPECT_TRUE(w >= kTableAt && w <= kTableAt + 2) << "wrote at " << w;
        EXPECT_EQ(called.sectorAfter, sector);
        // The geometry the DOS now holds is the disk's.
        const ByteString told = ByteString("\x18\x05", 2) + static_cast<char>(called.table[1]) +
                                static_cast<char>(called.table[2]) +
                                static_cast<char>(called.table[3]);
        EXPECT_EQ(GeometryFromBootSector(told), c.geometry);
    }
}

TEST(BootSectorInAZ80, RealDisksSetTheTableAsOursDo) {
    int lFound = 0;
    for (const char* sFile : kCorpusDisks) {
        const ByteString real = CorpusDisk(sFile);
        if (real.empty()) continue;
        ++lFound;
        SCOPED_TRACE(sFile);
        const DiskGeometry g = DecideGeometry(real).Geometry;
        const std::array<std::uint8_t, 5> table{0xA5, 40, 18, 0xAF, 0x5A};
        const Called theirs = CallBootSector(real.substr(0, 256), table);
        const Called ours = CallBootSector(OpusBootSector(g, BootDiskValue(real)), table);
        ASSERT_TRUE(theirs.bReturned);
        EXPECT_EQ(ours.table, theirs.table);
        EXPECT_EQ(ours.writes, theirs.writes);
    }
    if (lFound == 0) GTEST_SKIP() << "no real disks in " << VARNEX_CORPUS_DIR;
}

TEST(BootSectorInAZ80, ABareReturnLeavesTheDosWithItsOwnGeometry) {
    // Why double-sided disks of earlier Varnex failed at track 40, and what
    // a repair changes.
    const ByteString old = EarlierVarnexBootSector(kDoubleSided80);
    const std::array<std::uint8_t, 5> table{0xA5, 40, 18, 0x40, 0x5A};
    const Called before = CallBootSector(old, table);
    ASSERT_TRUE(before.bReturned);
    EXPECT_EQ(before.table, table);
    const Called after = CallBootSector(RepairedBootSector(old, kDoubleSided80, 0x1234), table);
    ASSERT_TRUE(after.bReturned);
    EXPECT_EQ(after.table, (std::array<std::uint8_t, 5>{0xA5, 80, 18, 0x50, 0x5A}));
}

#else

TEST(BootSectorInAZ80, TheRoutineTellsTheDosTheGeometry) {
    GTEST_SKIP() << VARNEX_Z80EX_MISSING;
}

#endif

} // namespace
} // namespace varnex

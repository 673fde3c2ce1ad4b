// varnex-cli read run as the real program over a simulated drive: what it
// writes must be what the disk reader (the read window's engine) makes of
// the same disk and faults, and every way it can go wrong must say so and
// leave no image behind.

#include "CliTest.h"
#include "FloppyFaults.h"
#include "OpusDiskReader.h"
#include "RecordingLog.h"
#include "SimulatedFloppyPort.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace varnex;
using namespace varnex::test;
namespace fs = std::filesystem;

namespace {

// Every sector different from its neighbours, so a side or sector read into
// the wrong place shows.
ByteString DiskBytes(std::size_t lSize) {
    ByteString disk(lSize, '\0');
    for (std::size_t i = 0; i < lSize; ++i)
        disk[i] = static_cast<char>((i * 7 + i / 512) & 0xFF);
    return disk;
}

// What the read window's engine reads from the same disk.
ByteString ReaderImage(const ByteString& disk, const std::string& sFaults,
                       const DiskReadOptions& options) {
    // The simulated port gets the same fault text as the CLI, so both reads meet the same faults.
    SimulatedFloppyPort port(disk, ParseFloppyFaults(sFaults));
    RecordingLog log;
    OpusDiskReader reader(port, log, 0, options);
    // Reads one side per call until the reader reports it is done; only then is the image taken.
    while (!reader.Finished())
        reader.ReadNextSide();
    return reader.Image();
}

// Counts each place sPart occurs. The search restarts one character after a match, so overlapping
// matches count too. Here it is used with "\n" to count printed lines.
std::size_t CountLines(const std::string& sText, const std::string& sPart) {
    std::size_t lCount = 0;
    for (std::size_t at = sText.find(sPart); at != std::string::npos;
         at = sText.find(sPart, at + 1))
        ++lCount;
    return lCount;
}

using CliRead = CliTest;

TEST_F(CliRead, WritesWhatTheDiskReaderReads) {
    // Each case pairs the command-line options with the DiskReadOptions meant to say the same
    // thing to the reader, and gives the exit status and one progress line that must appear.
    const struct {
        const char* sWhat;
        std::size_t lDiskSize;
        std::string sFaults;
        std::string sOptions;
        DiskReadOptions options;
        // 0 when every side was read; 2 when a side or some of its sectors could not be read.
        int lStatus;
        const char* sLine; // a line the read must print
    } cases[] = {
        {"clean one side", 184320, "", "", {}, 0, "0:39 Read OK"},
        {"clean both sides",
         368640,
         "",
         "--double-sided",
         {true, true, false, 0xE5},
         0,
         "1:39 Read OK"},
        {"a bad side filled", 184320, "crc=0:12", "", {}, 2, "0:12 CRC Error (0x00000017)"},
        {"a bad side filled with zeros",
         184320,
         "missing=0:3",
         "--filler 0x00",
         {true, false, false, 0x00},
         2,
         "0:3 Sector Not Found (0x0000001B)"},
        {"two sectors rescued",
         184320,
         "crc=0:12:3,0:12:7",
         "--sector-by-sector --filler=0x00",
         {true, false, true, 0x00},
         2,
         "0:12 Sectors 3, 7 unreadable: CRC Error (0x00000017)"},
        {"a fault that clears on retry", 184320, "crc=0:20x2", "", {}, 0, "0:20 Read OK"},
        {"a 40-cylinder drive",
         184320,
         "cylinders=40",
         "--no-double-step",
         {false, false, false, 0xE5},
         0,
         "0:39 Read OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sWhat);
        const ByteString disk = DiskBytes(c.lDiskSize);
        // Each case reuses the same source and output names. The output is removed first, so a
        // file left by the previous case cannot pass for this one.
        const std::string sDisk = m_dir.Write("source.bin", disk);
        const std::string sOut = m_dir / "read.opd";
        fs::remove(sOut);
        const CliRun r =
            RunCli(m_dir, "read A " + Quoted(sOut) + " --floppy-image " + Quoted(sDisk) +
                              " --floppy-faults " + Quoted(c.sFaults) + " " + c.sOptions);
        EXPECT_EQ(r.status, c.lStatus) << r.err;
        EXPECT_NE(r.err.find(std::string(c.sLine) + "\n"), std::string::npos) << r.err;
        // One line per side read, 40 for one side and 80 for both, plus one more line.
        EXPECT_EQ(CountLines(r.err, "\n"), (c.options.bDoubleSided ? 80u : 40u) + 1) << r.err;
        // The file the CLI wrote must equal the reader's image byte for byte, at the full disk
        // size even when sides failed.
        const ByteString expected = ReaderImage(disk, c.sFaults, c.options);
        EXPECT_EQ(expected.size(), c.lDiskSize);
        EXPECT_TRUE(ReadFile(sOut) == expected);
    }
}

TEST_F(CliRead, RefusesWithoutReadingOrWriting) {
    const std::string sDisk = m_dir.Write("source.bin", DiskBytes(184320));
    const std::string sExisting = m_dir.Write("old.opd", "keep me");
    const std::string sNew = m_dir / "new.opd";
    const std::string sImage = " --floppy-image " + Quoted(sDisk);
    const std::string sFolder = m_dir / "folder.opd";
    fs::create_directory(sFolder);
    // Every case must stop before reading: no Read OK line, no new image, and the existing image
    // left untouched.
    const struct {
        const char* sWhat;
        std::string sArgs;
        int lStatus;
        const char* sSays;
    } cases[] = {
        {"a drive that is no letter", "read 1 " + Quoted(sNew) + sImage, 1,
         "The drive selected seems not to be valid."},
        {"a space before the letter", "read " + Quoted(" a") + " " + Quoted(sNew) + sImage, 1,
         "The drive selected seems not to be valid."},
        {"an output that is no disk image", "read A " + Quoted(m_dir / "new.tap") + sImage, 1,
         "Extension [TAP] not recognized."},
        {"an empty drive", "read A " + Quoted(sNew) + sImage + " --floppy-faults nodisk", 2,
         "no disk can be read in drive A: (Not Ready (0x00000015))"},
        {"no driver", "read A " + Quoted(sNew) + sImage + " --floppy-faults nodriver", 2,
         "missing"},
        {"faults that cannot be read", "read A " + Quoted(sNew) + sImage + " --floppy-faults crc",
         2, "crc"},
        {"a simulated disk that is no disk",
         "read A " + Quoted(sNew) + " --floppy-image " + Quoted(sExisting), 2, ""},
        {"an existing image", "read A " + Quoted(sExisting) + sImage, 2,
         "already exists; add --force to replace it"},
        {"a folder", "read A " + Quoted(sFolder) + sImage, 2, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sWhat);
        const CliRun r = RunCli(m_dir, c.sArgs);
        EXPECT_EQ(r.status, c.lStatus) << r.err;
        // An empty sSays, as in the case of the simulated disk that is no disk, is found at
        // position 0, so that case checks only the status.
        EXPECT_NE(r.err.find(c.sSays), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Read OK"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(sNew));
        EXPECT_EQ(ReadFile(sExisting), "keep me");
    }
}

TEST_F(CliRead, ForceReplacesAnExistingImageWhole) {
    const ByteString disk = DiskBytes(184320);
    const std::string sDisk = m_dir.Write("source.bin", disk);
    // The old file is larger than the disk, so the check below shows it was replaced whole rather
    // than overwritten from its start.
    const std::string sOut = m_dir.Write("old.opd", std::string(400000, 'x'));
    // The lower-case letter with a colon, "b:", still selects drive B, which the fault text also
    // names.
    const CliRun r = RunCli(m_dir, "read b: " + Quoted(sOut) + " --force --floppy-image " +
                                       Quoted(sDisk) + " --floppy-faults drive=B");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(ReadFile(sOut) == disk);
    // The folder then holds only the source and the output.
    EXPECT_EQ(m_dir.Names().size(), 2u) << "no side file left behind";
}

} // namespace

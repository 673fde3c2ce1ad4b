// What no edit of varnex-cli may do, whichever command it is: write over an
// image the user made read-only (or may not write), edit a disk whose
// decoding found damage, wait without a word behind another program, or
// show a file's name otherwise than the catalogue does.
// Each case is run over every command that writes an image, and each must
// end with exit status 2, a message naming the cause, and the image as it
// was. Permissions are POSIX's here; the read-only attribute on Windows is
// the file store's own test.

#include "CliTest.h"
#include "DiskGeometry.h"
#include "DiskTestSupport.h"
#include "OpusImageWriter.h"
#include "OutputTestSupport.h"
#include "TapeBlocks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

using namespace varnex;
using namespace varnex::test;
namespace fs = std::filesystem;

namespace {

ByteString SoundDisk() {
    OpusImageWriter writer("sound");
    writer.AddFile(3, 32768, 0, "one", ByteString(600, '1')); // blocks 7 to 9
    writer.AddFile(3, 32768, 0, "two", ByteString(10, '2'));  // block 10
    return writer.Build();
}

// Every command that writes an image, as arguments after the image.
struct Command {
    const char* sName;
    std::string sAfter;
};

class CliEditRefusals : public CliTest {
protected:
    std::vector<Command> Commands(bool bWithNew) {
        const std::string tape = m_dir.Write(
            "one.tap", BuildTapBlocks(MakeRecord(3, "tape      ", std::string(100, 't'), 32768)));
        std::vector<Command> commands = {
            {"label", "relabelled"}, {"rename", "1 renamed"}, {"delete", "2"},
            {"compact", ""},         {"add", Quoted(tape)},
        };
        if (bWithNew) commands.push_back({"new", "--force"});
        return commands;
    }

    // Runs each command on a fresh copy of `image` (made ready by `prepare`)
    // and checks that it is refused with sWhy and leaves the copy as it was.
    void ExpectRefusedByEach(const std::vector<Command>& commands, const ByteString& image,
                             const std::string& sWhy,
                             const std::function<void(const std::string&)>& prepare = {},
                             const std::string& sExtension = ".opd") {
        for (const Command& c : commands) {
            SCOPED_TRACE(c.sName);
            const std::string path = m_dir / (std::string(c.sName) + sExtension);
            std::error_code ec;
            fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
            WriteFile(path, image);
            if (prepare) prepare(path);
            const CliRun r = Run(std::string(c.sName) + " " + Quoted(path) + " " + c.sAfter);
            EXPECT_EQ(r.status, 2) << r.err;
            EXPECT_NE(r.err.find(sWhy), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(std::string(c.sName) == "new" ? "nothing was written"
                                                               : "the image was not changed"),
                      std::string::npos)
                << r.err;
            EXPECT_EQ(ReadFile(path), image);
        }
    }
};

TEST_F(CliEditRefusals, ADamagedDiskIsRefusedByEveryEditWithItsDamageNamed) {
    const ByteString sound = SoundDisk();
    ByteString bootSaysLarger = sound; // 720 blocks said to be 1,440 by the boot sector
    bootSaysLarger.replace(0, 5, BootSectorStart(kDoubleSided80));
    ByteString wildHeaders = sound;
    for (std::uint16_t block : {7, 10})
        PokeLE16(wildHeaders, FileOffsetOf(block) + 1, 0xFFFF);
    ByteString impossibleFirst = sound;
    PokeLE16(impossibleFirst, CatalogueEntryOffset(2) + 2, 2);
    ByteString wildCatalogue = sound;
    PokeLE16(wildCatalogue, CatalogueEntryOffset(0) + 4, 900);
    ByteString smallSectors(kSingleSided40.ImageBytes() / 2, '\xE5');
    smallSectors.replace(0, 4096, sound.substr(0, 4096));
    smallSectors.replace(0, 5, BootSectorStart({40, 1, 18, 128}));

    const struct {
        const char* sCase;
        const ByteString& image;
        std::string sWhy;
    } cases[] = {
        {"boot sector at odds with the length", bootSaysLarger,
         "the boot sector states 80 cylinders, 2 sides, 18 sectors of 256 bytes, but the file's "
         "length fits another layout"},
        {"headers claiming 65,535 bytes", wildHeaders,
         "file 1 [one] has a header claiming 65,535 bytes, more than its 3 blocks hold"},
        {"a first block in the catalogue", impossibleFirst,
         "file 2 [two] claims blocks 2 to 10, outside the disk's blocks 7 to 718"},
        {"a catalogue past the disk", wildCatalogue,
         "the disk's entry states a catalogue ending at block 900, which cannot be"},
        {"128-byte sectors", smallSectors,
         "its sectors are 128 bytes, and only disks of 256-byte sectors are edited"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sCase);
        ExpectRefusedByEach(Commands(false), c.image,
                            "The disk cannot be edited safely: " + c.sWhy);
    }
}

TEST_F(CliEditRefusals, ATapeNameWithControlCodesReadsAsTheCatalogueListsIt) {
    const std::string image = m_dir / "names.opd";
    ASSERT_EQ(Run("new " + Quoted(image)).status, 0);
    const std::string tape = m_dir.Write(
        "codes.tap",
        BuildTapBlocks(MakeRecord(3, std::string("\0hidden   ", 10), std::string(10, 'h'))) +
            BuildTapBlocks(MakeRecord(3, "a\x10\x02red    ", std::string(10, 'r'))));
    const CliRun added = Run("add " + Quoted(image) + " " + Quoted(tape));
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.err.substr(0, added.err.find("2 files")),
              "added 1 [{chr 0}hidden] (hidden: the name begins with CHR$ 0, which the "
              "Spectrum's CAT skips), blocks 7 to 7\n"
              "added 2 [a{INK 2}red], blocks 8 to 8\n");
    const std::string listed = Run("catalog " + Quoted(image)).out;
    EXPECT_NE(listed.find("1\t{chr 0}hidden   \t"), std::string::npos) << listed;
    EXPECT_NE(listed.find("2\ta{INK 2}red    \t"), std::string::npos) << listed;
}

TEST_F(CliEditRefusals, AFluxCaptureIsNotEditedHoweverLarge) {
    // Five times the largest disk: the size is not the reason to give.
    const ByteString capture = "SCP" + ByteString(5u << 20, '\0');
    ExpectRefusedByEach(Commands(false), capture,
                        ": captures are read, not edited (write the disk out as an image with "
                        "varnex-cli convert, and edit that)",
                        {}, ".scp");
}

#ifndef _WIN32
TEST_F(CliEditRefusals, AReadOnlyImageIsKeptByEveryCommand) {
    ExpectRefusedByEach(Commands(true), SoundDisk(), " is read-only", [](const std::string& p) {
        fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    });
}

TEST_F(CliEditRefusals, AsAnOrdinaryUserTheFileOrItsFolderIsNamed) {
    // Run as root, the commands run as nobody: root may write anything.
    const bool bRoot = ::geteuid() == 0;
    const std::string sNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    if (bRoot && std::system("setpriv --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "running as root without setpriv to become an ordinary user";
    const auto runAs = [&](const std::string& sArgs) {
        const std::string out = m_dir / ".out", err = m_dir / ".err";
        CliRun r;
        r.status = RunShell((bRoot ? sNobody : "") + Quoted(CliProgram().string()) + " " + sArgs +
                            " >" + Quoted(out) + " 2>" + Quoted(err) + " </dev/null");
        r.err = ReadFile(err);
        return r;
    };
    // A file someone else owns, in a folder this user may write: the file is
    // what stops the write. A file of this user's in a folder it may not
    // write: the folder is.
    const std::string open = m_dir / "open", closed = m_dir / "closed";
    fs::create_directory(open);
    fs::create_directory(closed);
    fs::permissions(open, fs::perms::all);
    const std::string theirs = open + "/theirs.opd", mine = closed + "/mine.opd";
    const ByteString sound = SoundDisk(); // each new disk has a value of its own
    WriteFile(theirs, sound);
    WriteFile(mine, sound);
    fs::permissions(mine, fs::perms::all);
    if (bRoot) {
        ASSERT_EQ(::chown(mine.c_str(), 65534, 65534), 0);
    } else {
        fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const struct {
        std::string sImage;
        std::string sWhy;
    } cases[] = {
        {theirs, "Permission denied: " + theirs + " is read-only"},
        {mine, "Permission denied: the folder " + closed + " may not be written by this user, so " +
                   mine + " cannot be written there"},
    };
    for (const auto& c : cases) {
        if (!bRoot && c.sImage == theirs) continue; // no other user's file to be had
        for (const Command& command : Commands(true)) {
            SCOPED_TRACE(command.sName);
            const CliRun r =
                runAs(std::string(command.sName) + " " + Quoted(c.sImage) + " " + command.sAfter);
            EXPECT_EQ(r.status, 2) << r.err;
            EXPECT_NE(r.err.find(c.sWhy), std::string::npos) << r.err;
            EXPECT_EQ(ReadFile(c.sImage), sound);
        }
    }
    fs::permissions(closed, fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(CliEditRefusals, AWaitForAnotherProgramIsSaidAndTheEditThenMade) {
    const std::string image = m_dir.Write("held.opd", SoundDisk());
    const int other = ::open(image.c_str(), O_RDONLY | O_CLOEXEC); // not the shell's too
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    // Let go once the wait has been said (on the error stream, which the
    // runner keeps in a file of the scratch folder).
    std::thread letGo([&] {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20) &&
               ReadFile(m_dir / ".stderr").find("waiting") == std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::close(other);
    });
    const CliRun r = Run("label " + Quoted(image) + " after");
    letGo.join();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "varnex-cli label: waiting for another program to finish with " + image +
                         "...\n[" + image + "] is labelled [after].\n");
    EXPECT_EQ(ReadFile(image).substr(CatalogueEntryOffset(0) + 6, 10), "after     ");
}
#endif

} // namespace

// The main window's decisions without a window: rows, caption, viewer
// choice, keys, and the recent images list.

#include "AboutText.h"
#include "CatalogueEntry.h"
#include "CoreFakes.h"
#include "DiskWindowLogic.h"
#include "OpusImageWriter.h"
#include "RecentImages.h"
#include "WindowPlacement.h"
#include "WindowTestContext.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace varnex::test {
namespace {

// Only the entry kind, file type and data length are set here; every other field keeps the value a
// default-constructed OpusFileInfo gives it.
OpusFileInfo FileOf(int lType, int lLength) {
    OpusFileInfo f;
    f.EntryKind = 1;
    f.FileType = lType;
    f.DataLength = lLength;
    return f;
}

// Only type 3 with a length of exactly 6912 picks the screen viewer. One byte short (6911), the
// 6144 length and type 4 at 6912 all fall back to bytes. Type 0 gives the program viewer, and
// types 1, 2 and 255 give bytes.
TEST(DiskWindowLogic, ViewerFollowsTypeAndScreenLength) {
    struct Case {
        int lType, lLength;
        ViewerKind eExpected;
    };
    std::vector<Case> cases = {
        {0, 100, ViewerKind::Program}, {1, 65, ViewerKind::Bytes},   {2, 23, ViewerKind::Bytes},
        {3, 6912, ViewerKind::Screen}, {3, 6911, ViewerKind::Bytes}, {3, 6144, ViewerKind::Bytes},
        {4, 6912, ViewerKind::Bytes},  {255, 1, ViewerKind::Bytes},
    };
    // Each failure names the type and length, so the failing row of the table can be found.
    for (const Case& c : cases)
        EXPECT_EQ(ViewerForFile(FileOf(c.lType, c.lLength)), c.eExpected)
            << "type " << c.lType << " length " << c.lLength;
}

TEST(DiskWindowLogic, RowsCaptionAndStatusOfADisk) {
    WindowTestContext t;
    OpusImageWriter w("Games");
    // This file has catalogue index 1, since rows are numbered from 1. The disk's own entry takes
    // entry 0, as the log test below edits it.
    w.AddFile(0, 10, 5, "prog", ByteString(5, '\0'));
    w.AddFile(3, 16384, 0, "pic", ByteString(6912, '\0'));
    ASSERT_TRUE(t.LoadDisk(w.Build()));
    DiskWindowLogic logic(t.ctx);

    // The byte total in the status bar is the sum of the two files' data, 5 + 6912 = 6,917. The
    // caption shows the label padded with spaces to ten characters ("Games" plus five spaces).
    const auto rows = logic.FillFileList();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].lFileIndex, 1);
    EXPECT_EQ(rows[0].sType, "BASIC");
    EXPECT_EQ(rows[0].lIcon, 2);
    EXPECT_EQ(rows[1].lFileIndex, 2);
    EXPECT_EQ(rows[1].sType, "SCREEN$");
    EXPECT_EQ(rows[1].sParam2, "Addr: #4000 - 16384");
    EXPECT_FALSE(logic.Blank());
    EXPECT_EQ(logic.Caption(), "Varnex v2.0.0 - [Games     ]");
    EXPECT_EQ(logic.StatusText(),
              "Games  \xB7  2 files  \xB7  6,917 bytes  \xB7  40 cylinders, 1 side, 18 \xD7 256"
              "  \xB7  683 blocks free");

    // The same catalogue without the boot sector's jump is doubted aloud.
    ByteString image = w.Build();
    // Zeroing the first byte clears the boot sector's jump. The catalogue is still listed, and
    // only the status bar adds its doubt at the end.
    image[0] = '\0';
    ASSERT_TRUE(t.LoadDisk(image));
    logic.FillFileList();
    EXPECT_EQ(logic.StatusText(), "Games  \xB7  2 files  \xB7  6,917 bytes  \xB7  40 cylinders, 1 "
                                  "side, 18 \xD7 256  \xB7  683 blocks free  \xB7  does not look "
                                  "like an Opus disk (no boot sector or disk entry)");
    // Opened from a file, the status bar names it first.
    const std::string sPath = t.PathInFolder("games.opd");
    // The image is written unaltered, so the doubt note goes. Opening from a file puts the file's
    // name first and records its path.
    WriteFile(sPath, w.Build());
    ASSERT_TRUE(logic.OpenImageFile(sPath));
    logic.FillFileList();
    EXPECT_EQ(logic.StatusText(), "games.opd  \xB7  Games  \xB7  2 files  \xB7  6,917 bytes  \xB7  "
                                  "40 cylinders, 1 side, 18 \xD7 256  \xB7  683 blocks free");
    EXPECT_EQ(logic.ImagePath(), sPath);

    // Read from a drive with sectors that had to be filled: said so.
    ASSERT_TRUE(logic.AfterPhysicalRead(false, 3));
    logic.FillFileList();
    EXPECT_EQ(logic.StatusText(),
              "read from a drive  \xB7  Games  \xB7  2 files  \xB7  6,917 "
              "bytes  \xB7  40 cylinders, 1 side, 18 \xD7 256  \xB7  683 blocks free"
              "  \xB7  3 sides with unreadable sectors filled");
    EXPECT_EQ(logic.ImagePath(), "");
}

TEST(DiskWindowLogic, ADoubleSidedDiskStatesItsShapeAndMarksHiddenFiles) {
    WindowTestContext t;
    OpusImageWriter w("Two", kDoubleSided80);
    w.AddFile(3, 32768, 0, "seen", ByteString(3, 'a'));
    // The explicit length of 7 keeps the leading zero byte. A plain literal would stop at it and
    // give an empty name.
    w.AddFile(3, 32768, 0, std::string("\0hidden", 7), ByteString(3, 'b'));
    ASSERT_TRUE(t.LoadDisk(w.Build()));
    DiskWindowLogic logic(t.ctx);
    const auto rows = logic.FillFileList();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0].bHidden);
    // A name starting with a zero byte marks the row hidden. That byte is shown as the text "{chr
    // 0}", so the name's first seven characters are that text.
    EXPECT_TRUE(rows[1].bHidden);
    EXPECT_EQ(rows[1].sName.substr(0, 7), "{chr 0}");
    EXPECT_NE(logic.StatusText().find("80 cylinders, 2 sides, 18 \xD7 256"), std::string::npos)
        << logic.StatusText();
}

TEST(DiskWindowLogic, BlankAndOwnEntryOnlyDisks) {
    WindowTestContext t;
    DiskWindowLogic logic(t.ctx);
    // With nothing loaded, the list still shows one placeholder row with no file index and icon 7.
    // Blank and HasListing are both true, yet view commands stay off even with a selection.
    const auto blank = logic.FillFileList(); // no catalogue at all
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_EQ(blank[0].lFileIndex, std::nullopt);
    EXPECT_EQ(blank[0].sName, "<blank disk>");
    EXPECT_EQ(blank[0].lIcon, 7);
    EXPECT_TRUE(logic.Blank());
    EXPECT_TRUE(logic.HasListing());
    EXPECT_FALSE(logic.ViewCommandsEnabled(true));
    EXPECT_EQ(logic.Caption(), "Varnex v2.0.0 - [BlankImg]");

    // An empty catalogue gives no rows at all. It is not blank, so view commands then follow the
    // selection flag alone.
    ASSERT_TRUE(t.LoadDisk(OpusImageWriter("Empty").Build()));
    EXPECT_TRUE(logic.FillFileList().empty());
    EXPECT_TRUE(logic.ViewCommandsEnabled(true));
    EXPECT_FALSE(logic.ViewCommandsEnabled(false)); // they act on a selected file
    EXPECT_EQ(logic.Caption(), "Varnex v2.0.0 - [Empty     ]");
}

TEST(DiskWindowLogic, ViewCommandsWaitForAListingAndASelection) {
    WindowTestContext t;
    DiskWindowLogic logic(t.ctx);
    // Before any FillFileList nothing is listed, so view commands are off even with a selection.
    EXPECT_FALSE(logic.HasListing());
    EXPECT_FALSE(logic.ViewCommandsEnabled(true));
    ASSERT_TRUE(t.LoadDisk(OpusImageWriter("One").Build()));
    logic.FillFileList();
    EXPECT_TRUE(logic.ViewCommandsEnabled(true));
}

// Every way an open can fail says which file and why, and leaves the disk
// that was current exactly as it was.
TEST(DiskWindowLogic, FailedOpensNameTheFileAndTheCause) {
    // The faulty store fails reads whenever bFailRead is set. This lets an existing file
    // ("locked") report permission denied.
    FaultyFileStore store;
    WindowTestContext t(&store);
    DiskWindowLogic logic(t.ctx);
    OpusImageWriter w("First");
    w.AddFile(0, 10, 3, "prog", ByteString(3, '\0'));
    const std::string sFirst = t.PathInFolder("first.opd");
    WriteFile(sFirst, w.Build());
    ASSERT_TRUE(logic.OpenImageFile(sFirst));
    logic.FillFileList();
    const std::string sStatus = logic.StatusText();
    const ByteString before = t.ctx.DiskImage;

    const std::string sFolder = t.PathInFolder("disks.opd");
    std::filesystem::create_directory(sFolder);
    const std::string sEmpty = t.PathInFolder("empty.opd");
    WriteFile(sEmpty, "");
    const std::string sFF = t.PathInFolder("ff.opd");
    // This file holds only 0xFF bytes and yields no catalogue.
    WriteFile(sFF, ByteString(184320, '\xFF'));
    const std::string sLocked = t.PathInFolder("locked.opd");
    WriteFile(sLocked, w.Build());
    // This path is never written, so it does not exist.
    const std::string sGone = t.PathInFolder("gone.opd");

    struct Case {
        std::string sPath;
        bool bFailRead;
        std::vector<MessageButton> answers;
        std::vector<std::string> messages;
    };
    const std::string sQuestion = "This seems not to be a real OPUS Discovery disk image file.\r\n"
                                  "Should the file be loaded anyway?";
    // An empty file first gets the "not a real image" question. Answering Yes then reports it
    // empty, and No reports the load ignored; both fail. The other cases ask nothing, so their
    // answer lists are empty.
    std::vector<Case> cases = {
        {sFolder, false, {}, {"[" + sFolder + "] is a folder, not a disk image file."}},
        {sLocked, true, {}, {"[" + sLocked + "] cannot be read: permission denied."}},
        {sEmpty,
         false,
         {MessageButton::Yes},
         {sQuestion, "[" + sEmpty + "] is empty: it holds no Opus catalogue to list."}},
        {sEmpty, false, {MessageButton::No}, {sQuestion, "File load ignored."}},
        {sFF, false, {}, {"[" + sFF + "] holds no Opus catalogue, so there is nothing to list."}},
        {sGone, false, {}, {"File [" + sGone + "] not found."}},
    };
#ifndef _WIN32
    const std::string sFifo = t.PathInFolder("pipe.opd");
    // mkfifo returns 0 on success. The pipe is created with read and write for its owner only.
    ASSERT_EQ(::mkfifo(sFifo.c_str(), 0600), 0);
    cases.push_back(
        {sFifo, false, {}, {"[" + sFifo + "] is a FIFO (named pipe), not a disk image file."}});
#endif
    // The scripted answers and the shown messages are reset for every case, so each case's
    // messages are compared alone. After each failure, the image, path, status text and view
    // commands must still be those of first.opd.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sPath);
        store.bFailRead = c.bFailRead;
        t.prompt.answers.assign(c.answers.begin(), c.answers.end());
        t.prompt.shown.clear();
        EXPECT_FALSE(logic.OpenImageFile(c.sPath));
        std::vector<std::string> shown;
        for (const auto& m : t.prompt.shown)
            shown.push_back(m.sText);
        EXPECT_EQ(shown, c.messages);
        EXPECT_TRUE(t.ctx.DiskImage == before);
        EXPECT_EQ(logic.ImagePath(), sFirst);
        EXPECT_EQ(logic.StatusText(), sStatus);
        EXPECT_TRUE(logic.ViewCommandsEnabled(true));
    }
}

// What the catalogue read notes of the disk goes to the log as the disk
// opens, in the same words the command line uses.
TEST(DiskWindowLogic, OpeningKeepsTheCataloguesNotesInTheLog) {
    WindowTestContext t;
    DiskWindowLogic logic(t.ctx);
    ByteString image = OpusImageWriter("wild").Build();
    // Bytes 4 and 5 of the disk's own entry form a little-endian block number: 0x00 + 0x40 × 256 =
    // 16384. That is where the entry says the catalogue ends, and the log line quotes it.
    image[CatalogueEntryOffset(0) + 4] = '\x00';
    image[CatalogueEntryOffset(0) + 5] = '\x40'; // block 16,384
    const std::string sPath = t.PathInFolder("wild.opd");
    WriteFile(sPath, image);
    // Such a disk entry is not an Opus disk's: the user opens it anyway.
    logic.SetChooser([](const ChoiceQuestion&) { return std::size_t{0}; });
    ASSERT_TRUE(logic.OpenImageFile(sPath));
    std::vector<std::string> warnings;
    for (const auto& entry : t.log.entries)
        if (entry.eSeverity == 2) warnings.push_back(entry.sWhat);
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "Disk catalogue: the disk's entry states a catalogue ending at block "
                            "16384, which cannot be; seven sectors are read"});
}

TEST(WindowPlacement, TextRoundTripAndDamagedText) {
    const WindowPlacement p{{-20, 40, 800, 600}, true};
    // The text form is four comma-separated numbers, with ",max" appended when the window is
    // maximised. Without the suffix, the flag reads back false.
    EXPECT_EQ(PlacementText(p), "-20,40,800,600,max");
    EXPECT_EQ(ParsePlacement("-20,40,800,600,max"), p);
    EXPECT_EQ(ParsePlacement("1,2,3,4"), (WindowPlacement{{1, 2, 3, 4}, false}));
    // A missing or extra field, a zero third value, non-numbers, any suffix other than "max" and
    // other separators all give nullopt.
    for (const char* sBad :
         {"", "1,2,3", "1,2,3,4,", "1,2,0,4", "a,b,c,d", "1,2,3,4,min", "1;2;3;4"})
        EXPECT_EQ(ParsePlacement(sBad), std::nullopt) << sBad;
}

TEST(WindowPlacement, FitsTheScreen) {
    const PlacementRect screen{0, 0, 1280, 1024};
    const struct {
        PlacementRect wanted, expected;
    } cases[] = {
        {{100, 100, 800, 600}, {100, 100, 800, 600}},   // already fits
        {{-50, 10, 3000, 2000}, {0, 0, 1280, 1024}},    // larger than the screen
        {{3000, 2000, 800, 600}, {480, 424, 800, 600}}, // on a monitor that is gone
        {{1000, 900, 800, 600}, {480, 424, 800, 600}},  // partly off
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitOnScreen(c.wanted, screen), c.expected);
    // The screen rectangle need not start at 0. A window left of a second screen at x = 1280 is
    // moved to that screen's left edge.
    EXPECT_EQ(FitOnScreen({0, 0, 100, 100}, {1280, 0, 1920, 1080}),
              (PlacementRect{1280, 0, 100, 100})); // a second screen to the right
}

TEST(AboutText, NamesVersionLicenceAndWhereTheFilesAre) {
    const AboutFacts facts{"Varnex", " v2.0.0", "/opt/varnex/Varnex.Ini",
                           "/opt/varnex/Logs/20240131/Varnex v2.0.0.Txt"};
    const std::string sText = AboutText(facts);
    // The version " v2.0.0" loses its leading space and "v", so the text opens with "Varnex 2.0.0"
    // on its own line.
    EXPECT_EQ(sText.rfind("Varnex 2.0.0\n", 0), 0u);
    EXPECT_NE(sText.find("Licence: "), std::string::npos);
    EXPECT_NE(sText.find("Settings file: /opt/varnex/Varnex.Ini\n"), std::string::npos);
    EXPECT_NE(sText.find("Today's activity log: /opt/varnex/Logs/20240131/Varnex v2.0.0.Txt"),
              std::string::npos);
}

TEST(AboutText, ConsoleAnswersHelpAndVersionOnly) {
    const AboutFacts facts{"Varnex", " v2.0.0", {}, {}};
    const struct {
        std::vector<std::string> args;
        const char* sStart; // of the answer; nullptr when the program starts
    } cases[] = {
        {{"varnex", "--version"}, "Varnex 2.0.0\n"},
        {{"varnex", "--help"}, "Usage: varnex [IMAGE]\n"},
        {{"varnex", "demo.opd", "-h"}, "Usage: varnex [IMAGE]\n"},
        {{"varnex", "demo.opd"}, nullptr},
        {{"varnex"}, nullptr},
        // Option values are no requests, whatever they are called.
        {{"varnex", "--floppy-image", "--help"}, nullptr},
        {{"varnex", "--snapshot", "--version", "demo.opd"}, nullptr},
    };
    for (const auto& c : cases) {
        // The answer is nullopt when the program should start. A value following --floppy-image or
        // --snapshot is never read as --help or --version, while -h after an image still asks for
        // help.
        const auto answer = ConsoleAnswer(ParseStartOptions(c.args).eConsole, facts);
        ASSERT_EQ(answer.has_value(), c.sStart != nullptr) << c.args.back();
        if (c.sStart) {
            EXPECT_EQ(answer->rfind(c.sStart, 0), 0u) << *answer;
        }
    }
    EXPECT_EQ(*ConsoleAnswer(ConsoleRequest::Version, facts), "Varnex 2.0.0\n");
}

TEST(RecentImages, NewestFirstAtMostEightWithoutRepeats) {
    WindowTestContext t;
    RecentImages recent(t.ctx.Ini);
    for (int i = 1; i <= 10; ++i)
        recent.Add("/disks/d" + std::to_string(i) + ".opd");
    // After ten adds only d10 down to d3 remain. Re-adding d5 takes it out of the middle and puts
    // it first, so the list stays at eight with no repeat.
    recent.Add("/disks/d5.opd"); // opened again: moves to the front
    const std::vector<std::string> expected = {"/disks/d5.opd", "/disks/d10.opd", "/disks/d9.opd",
                                               "/disks/d8.opd", "/disks/d7.opd",  "/disks/d6.opd",
                                               "/disks/d4.opd", "/disks/d3.opd"};
    EXPECT_EQ(recent.Paths(), expected);
    // Kept in the settings file, where the next run finds them.
    EXPECT_EQ(t.ctx.Ini.ReadIniValue("Recent Files", "File1", "", ""), "/disks/d5.opd");
    // A new RecentImages over the same settings reads back the same eight, in the same order.
    EXPECT_EQ(RecentImages(t.ctx.Ini).Paths(), expected);

    recent.Remove("/disks/d10.opd");
    EXPECT_EQ(recent.Paths().size(), 7u);
    EXPECT_EQ(recent.Paths()[1], "/disks/d9.opd");
    // Removing one shifts the rest up. The freed eighth slot reads back empty rather than as the
    // default given.
    EXPECT_EQ(t.ctx.Ini.ReadIniValue("Recent Files", "File8", "x", ""), "");
}

TEST(RecentImages, KeepsAbsolutePathsEachOnce) {
    WindowTestContext t;
    RecentImages recent(t.ctx.Ini);
    const std::filesystem::path here = std::filesystem::current_path();
    recent.Add("demo.opd");
    // A relative name, a path through "sub/.." and "./demo.opd" all resolve to one absolute path
    // under the current folder, so it is stored once. Removing by the relative name also matches
    // it.
    recent.Add((here / "sub" / ".." / "demo.opd").string());
    recent.Add("./demo.opd");
    EXPECT_EQ(recent.Paths(), std::vector<std::string>{(here / "demo.opd").string()});
    EXPECT_EQ(t.ctx.Ini.ReadIniValue("Recent Files", "File1", "", ""),
              (here / "demo.opd").string());
    recent.Remove("demo.opd");
    EXPECT_TRUE(recent.Paths().empty());
}

} // namespace
} // namespace varnex::test

// Captures made to fool or stall a reader: none is called good where it is
// not, each says what it is, and each decodes in bounded work.

#include "FluxTestSupport.h"
#include "ImageLoader.h"
#include "LocalFileStore.h"
#include "MfmDecoder.h"
#include "RecordingLog.h"
#include "ScriptedSeams.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varnex {
namespace {

using test::Cells;

// 3 cylinders, 2 sides, 18 sectors of 256 bytes: 108 sectors, 54 on each side.
constexpr DiskGeometry kSmallOpus{3, 2, 18, 256};

// What LoadImageFile and DecodeCaptureAt make of a file.
struct Outcome {
    ImageLoadResult loaded;
    std::vector<test::ScriptedPrompt::Shown> shown;
    std::string sLogged;
    std::optional<DecodedCapture> capture;
    std::string sRefusal; // what DecodeCaptureAt threw
};

Outcome Open(const std::string& sPath) {
    Outcome o;
    LocalFileStore files;
    test::RecordingLog log;
    test::ScriptedPrompt prompt;
    ByteString image = "old";
    o.loaded = LoadImageFile(files, sPath, image, log, prompt, "t");
    o.shown = prompt.shown;
    for (const auto& entry : log.entries)
        o.sLogged += entry.sWhat + "\n";
    // A refusal leaves capture empty and keeps the error's description in sRefusal.
    try {
        o.capture = DecodeCaptureAt(files, sPath);
    } catch (const AppError& e) {
        o.sRefusal = e.Description();
    }
    return o;
}

std::vector<FluxTrack> CleanFlux(const ByteString& image, const DiskGeometry& g) {
    // Two revolutions with 1% drift, up to 100 ns of jitter, no speed offset and seed 3.
    return test::ImageToFlux(image, g, 2, {0.01, 0.0, 100.0, 3});
}

bool HasNote(const FluxLayout& layout, const std::string& sPart) {
    for (const std::string& sNote : layout.Notes)
        if (sNote.find(sPart) != std::string::npos) return true;
    return false;
}

TEST(HostileCapture, Side1HoldingSide0sFluxIsWrongTrackNotGood) {
    const ByteString image = test::PatternImage(kSmallOpus);
    std::vector<FluxTrack> tracks = CleanFlux(image, kSmallOpus);
    // ImageToFlux gives side 0 and then side 1 of each cylinder, so every odd index is a side 1
    // track, given its own cylinder's side 0 flux.
    for (std::size_t t = 1; t < tracks.size(); t += 2)
        tracks[t].Revolutions = tracks[t - 1].Revolutions;
    test::TempFolder dir;
    const Outcome o = Open(dir.Write("copied.scp", test::WriteScp(tracks, 2)));
    ASSERT_TRUE(o.capture);
    const FluxDecodeResult& d = o.capture->Decoded;
    EXPECT_EQ(d.Map.Geometry, kSmallOpus);
    const auto counts = CountByStatus(d.Map);
    // All 54 sectors of side 0 read good; every side 1 sector is found but carries side 0's IDs,
    // so all 54 are wrong track.
    EXPECT_EQ(counts[static_cast<std::size_t>(SectorStatus::Good)], 54u);
    EXPECT_EQ(counts[static_cast<std::size_t>(SectorStatus::WrongTrack)], 54u);
    for (const SectorReport& s : d.Map.Sectors)
        EXPECT_EQ(s.Status == SectorStatus::Good, s.Place.Head == 0);
    EXPECT_TRUE(HasNote(d.Layout,
                        "cylinder 2 side 1 holds the sectors of cylinder 2 side 0 (wrong track)"));
    // The disk still opens (it is an Opus disk), saying what is wrong.
    EXPECT_TRUE(o.loaded.Loaded());
    ASSERT_EQ(o.shown.size(), 1u);
    EXPECT_NE(o.shown[0].sText.find("54 good, 54 wrong track"), std::string::npos)
        << o.shown[0].sText;
}

TEST(HostileCapture, ATrackOfAnotherCylinderIsWrongTrack) {
    const ByteString image = test::PatternImage(kSmallOpus);
    std::vector<FluxTrack> tracks = CleanFlux(image, kSmallOpus);
    // Index is cylinder × 2 + side: 4 is cylinder 2 side 0, 2 is cylinder 1 side 0.
    tracks[2 * 2].Revolutions = tracks[1 * 2].Revolutions; // cylinder 2 side 0 holds cylinder 1's
    // Tracks go straight to the decoder through its sink, with no container file.
    const FluxDecodeResult d = DecodeFluxCapture([&](const FluxTrackSink& sink) {
        for (FluxTrack t : tracks)
            sink(std::move(t));
    });
    ASSERT_EQ(d.Map.Geometry, kSmallOpus);
    for (const SectorReport& s : d.Map.Sectors) {
        const bool bReplaced = s.Place.Cylinder == 2 && s.Place.Head == 0;
        EXPECT_EQ(s.Status, bReplaced ? SectorStatus::WrongTrack : SectorStatus::Good);
    }
    // Only the replaced track earns a note.
    EXPECT_EQ(d.Layout.Notes, std::vector<std::string>{"cylinder 2 side 0 holds the sectors of "
                                                       "cylinder 1 side 0 (wrong track)"});
}

TEST(HostileCapture, MarksInsideADataFieldAreNotSectors) {
    // Sector 3's data holds a whole ID field of sector 40, with a good CRC,
    // and a data field after it: bytes of sector 3, not a sector of their own.
    const DiskGeometry g{1, 1, 18, 256};
    const ByteString image = test::PatternImage(g);
    Cells cells = test::EncodeTrack(image, g, 0, 0, 0, {});
    const char id[] = {0, 0, 40, 1};
    Cells nested = test::FieldCells(kIdMark, std::string_view(id, 4));
    const Cells data = test::FieldCells(kDataMark, ByteString(256, 'x'));
    nested.insert(nested.end(), data.begin(), data.end());
    // The ID field (10 bytes) and the data field (262) make 272 bytes, cut to 250, so the ID lands
    // whole inside sector 3's 256 data bytes and its CRC and sector 4 stay untouched.
    nested.resize(std::min<std::size_t>(nested.size(), 250 * 16)); // inside the 256 bytes
    // DataBytesCell gives the first cell of sector 3's data, so the copy overwrites its first 250
    // bytes.
    std::copy(nested.begin(), nested.end(),
              cells.begin() + static_cast<long>(test::DataBytesCell(g, 3)));
    const FluxTrack track{0, 0, {test::CellsToFlux(cells, {})}};
    const FluxDecodeResult d =
        DecodeFluxCapture([&](const FluxTrackSink& sink) { sink(FluxTrack(track)); });
    EXPECT_EQ(FluxLayoutText(d.Layout),
              "18 sectors of 256 bytes per track, numbered 0-17, 1 cylinder, 1 side");
    EXPECT_FALSE(HasNote(d.Layout, "40"));
    EXPECT_EQ(d.Map.Sectors[3].Status, SectorStatus::Bad); // its CRC no longer matches
    EXPECT_EQ(d.Map.Sectors[4].Status, SectorStatus::Good);
}

TEST(HostileCapture, ARevolutionOfNothingButMarksIsBounded) {
    // Thousands of ID fields of distinct sectors back to back: the decoder
    // looks at a bounded number, and the layout stays a plausible size.
    Cells cells;
    // Each ID field is 10 bytes, 160 cells, so about 2375 fields fill 380000 cells, their sector
    // IDs cycling through 0-255.
    for (int n = 0; cells.size() < 190000 * 2; ++n) {
        const char id[] = {0, 0, static_cast<char>(n & 0xFF), 7}; // 16 KB sectors
        const Cells field = test::FieldCells(kIdMark, std::string_view(id, 4));
        cells.insert(cells.end(), field.begin(), field.end());
    }
    const FluxRevolution revolution = test::CellsToFlux(cells, {});
    MfmDecoder decoder;
    EXPECT_LE(decoder.DecodeRevolution(revolution).size(), 512u);
    const FluxDecodeResult d = DecodeFluxCapture([&](const FluxTrackSink& sink) {
        sink(FluxTrack{0, 0, std::vector<FluxRevolution>(8, revolution)});
    });
    EXPECT_LE(d.Layout.SectorIds.size(), 64u);
    // Size code 7 alone would make one sector 16 KB; the whole track must stay within 32 KB.
    EXPECT_LE(d.Map.Geometry.TrackBytes(), 32u * 1024); // nor sectors of made-up sizes
    EXPECT_FALSE(AllSectorsRead(d.Map));                // IDs without data are no sectors
}

TEST(HostileCapture, ABootSectorThatDisagreesNeverDiscardsSectors) {
    // The flux holds two sides of three cylinders; the boot sector claims
    // one side of two cylinders.
    ByteString image = test::PatternImage(kSmallOpus);
    // The boot sector start now states 2 cylinders and 1 side, while the flux is still made for
    // kSmallOpus.
    const ByteString claim = BootSectorStart({2, 1, 18, 256});
    image.replace(0, claim.size(), claim);
    test::TempFolder dir;
    const Outcome o = Open(dir.Write("d.scp", test::WriteScp(CleanFlux(image, kSmallOpus), 2)));
    ASSERT_TRUE(o.loaded.Loaded());
    EXPECT_EQ(o.loaded.Details.Map.Geometry, kSmallOpus);
    EXPECT_TRUE(AllSectorsRead(o.loaded.Details.Map));
    ASSERT_TRUE(o.capture);
    // The decoded image is all 108 sectors of the changed image, not the 36 the boot sector
    // states.
    EXPECT_TRUE(o.capture->Decoded.Image == image);
    EXPECT_EQ(
        o.capture->Decoded.Layout.Notes,
        std::vector<std::string>{"the boot sector states 2 cylinders, 1 side, 18 sectors of 256 "
                                 "bytes, but the flux holds 3 cylinders, 2 sides, 18 sectors of "
                                 "256 bytes: the flux decides"});
}

TEST(HostileCapture, ABootSectorMayAddWhatTheCaptureLeftUnread) {
    // Stated: 5 cylinders; captured: 3. The two unread cylinders are missing.
    ByteString image = test::PatternImage(kSmallOpus);
    const ByteString claim = BootSectorStart({5, 2, 18, 256});
    image.replace(0, claim.size(), claim);
    const FluxDecodeResult d = DecodeFluxCapture([&](const FluxTrackSink& sink) {
        for (FluxTrack t : CleanFlux(image, kSmallOpus))
            sink(std::move(t));
    });
    EXPECT_TRUE(d.GeometryFromBootSector);
    EXPECT_EQ(d.Map.Geometry, (DiskGeometry{5, 2, 18, 256}));
    // 2 uncaptured cylinders × 2 sides × 18 sectors = 72 missing.
    EXPECT_EQ(CountByStatus(d.Map)[static_cast<std::size_t>(SectorStatus::Missing)], 2u * 2 * 18);
}

TEST(HostileCapture, AFileNamedAsACaptureWithoutItsSignatureIsNotOne) {
    ByteString scp = test::WriteScp(CleanFlux(test::PatternImage(kSmallOpus), kSmallOpus), 2);
    // Only the first signature byte changes; the .scp name alone does not get the file read as
    // SCP.
    scp[0] = 'Z';
    test::TempFolder dir;
    const std::string sPath = dir.Write("flipped.scp", scp);
    const Outcome o = Open(sPath);
    EXPECT_FALSE(o.loaded.Loaded());
    EXPECT_FALSE(o.capture);
    EXPECT_EQ(o.sRefusal, "[" + sPath +
                              "] cannot be read as a flux image: it is named as an SCP capture but "
                              "does not start with its signature");
}

TEST(HostileCapture, ACaptureWithNoReadableSectorSaysSo) {
    // 50000 equal 4000 ns intervals: evenly spaced transitions hold no sync pattern, so no field
    // is found.
    const FluxTrack noise{0, 0, {FluxRevolution(50000, 4000)}};
    test::TempFolder dir;
    const std::string sPath = dir.Write("blank.scp", test::WriteScp({noise}, 1));
    const Outcome o = Open(sPath);
    // Not Failed but NotAnOpusDisk, shown once, while the decode itself succeeds with an empty
    // layout and image.
    EXPECT_EQ(o.loaded.Outcome, ImageLoadOutcome::NotAnOpusDisk);
    ASSERT_EQ(o.shown.size(), 1u);
    EXPECT_EQ(o.shown[0].sText, "[" + sPath +
                                    "] (SCP capture): no sector of this capture could be read: it "
                                    "holds no disk this program can open.");
    ASSERT_TRUE(o.capture);
    EXPECT_TRUE(o.capture->Decoded.Layout.Empty());
    EXPECT_TRUE(o.capture->Decoded.Image.empty());
}

TEST(HostileCapture, AKryoFluxSetWithoutTrack0IsRefusedInWords) {
    const ByteString image = test::PatternImage(kSmallOpus);
    test::TempFolder dir;
    // Every track but cylinder 0 side 0 is written as its own stream file in set.
    std::filesystem::create_directories(FsPath(dir / "set"));
    for (const FluxTrack& t : CleanFlux(image, kSmallOpus))
        if (t.Cylinder != 0 || t.Head != 0)
            test::WriteFile(KryoFluxTrackPath(dir / "set/track", t.Cylinder, t.Head),
                            test::WriteKryoFluxStream(t));
    // The folder and one of its files give the same refusal, logged by loading and thrown by
    // DecodeCaptureAt.
    for (const std::string& sPath : {dir / "set", dir / "set/track01.1.raw"}) {
        const Outcome o = Open(sPath);
        EXPECT_EQ(o.loaded.Outcome, ImageLoadOutcome::Failed) << sPath;
        EXPECT_NE(
            o.sLogged.find("the KryoFlux stream set has no track00.0.raw (cylinder 0, side 0)"),
            std::string::npos)
            << o.sLogged;
        EXPECT_NE(o.sRefusal.find("has no track00.0.raw"), std::string::npos);
    }
}

TEST(HostileCapture, ACaptureOverItsBoundIsNotRead) {
    test::TempFolder dir;
    const std::string sPath = dir.Write("huge.scp", "SCP");
    // Sparse: the bound is checked before a byte is read.
    std::filesystem::resize_file(FsPath(sPath), FluxLimits::MaxFileBytes + 1);
    const Outcome o = Open(sPath);
    EXPECT_EQ(o.loaded.Outcome, ImageLoadOutcome::Failed);
    // The same text must be logged by loading and be what DecodeCaptureAt throws.
    const std::string sWhy = CaptureTooLargeText(sPath, FluxLimits::MaxFileBytes + 1);
    EXPECT_EQ(sWhy, "[" + sPath +
                        "] is 134,217,729 bytes, more than the 134,217,728 a flux capture "
                        "may be: it is not read.");
    EXPECT_NE(o.sLogged.find(sWhy), std::string::npos) << o.sLogged;
    EXPECT_EQ(o.sRefusal, sWhy);
}

} // namespace
} // namespace varnex

// The command line on flux captures, run as the real varnex-cli: the demo
// disk captured in every container lists as its image does, convert gives
// the image back, and map names what a damaged capture could not give.

#include "CliTest.h"
#include "FluxTestSupport.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

using test::CliRun;
using test::Container;
using test::Quoted;

// Fixture that loads the bundled demo disk once per test. The sizes and sector counts below assume
// it is a 40-cylinder, single-sided image.
class CliFlux : public test::CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        // If the base fixture skipped, the demo disk is not read and m_demo stays empty.
        if (IsSkipped()) return;
        m_demo = test::ReadFile(std::string(VARNEX_SOURCE_DIR) + "/samples/demo.opd");
        // Each test relies on 720 sectors of 256 bytes; with any other size the counts below would
        // be meaningless.
        ASSERT_EQ(m_demo.size(), kSingleSided40.ImageBytes());
    }
    ByteString m_demo;
};

// The plain image's catalogue and file 1 listing serve as the reference. Each capture must
// reproduce them exactly with an empty error stream, and convert must give back a byte-identical
// image.
TEST_F(CliFlux, TheDemoDiskInEveryContainerListsAsItsImage) {
    const std::string sImage = m_dir.Write("demo.opd", m_demo);
    const CliRun want = Run("catalog " + Quoted(sImage));
    ASSERT_EQ(want.status, 0);
    const std::string sListing = Run("list " + Quoted(sImage) + " 1").out;
    for (const Container c : {Container::Scp, Container::KryoFluxFolder, Container::KryoFluxFile,
                              Container::HfeV1, Container::HfeV3}) {
        SCOPED_TRACE(test::ContainerName(c));
        // A fresh scratch folder for each container, so one case's capture files and back.opd are
        // never seen by the next.
        test::TempFolder dir;
        const std::string sCapture =
            test::WriteCapture(dir, c, m_demo, kSingleSided40, 2, {0.02, -0.01, 150.0, 3}, true);
        const CliRun got = Run("catalog " + Quoted(sCapture));
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.err, "");
        EXPECT_EQ(got.out, want.out);
        EXPECT_EQ(Run("list " + Quoted(sCapture) + " 1").out, sListing);
        const std::string sBack = dir / "back.opd";
        EXPECT_EQ(Run("convert " + Quoted(sCapture) + " " + Quoted(sBack)).status, 0);
        EXPECT_TRUE(test::ReadFile(sBack) == m_demo);
    }
}

TEST_F(CliFlux, ADamagedCaptureConvertsWithExitTwoAndMapsItsBadSectors) {
    // The planned damage: cylinder 3 sector 11 missing, cylinder 1 sector 4
    // good only on the second revolution, cylinder 2 sector 7 damaged on both
    // (two copies, each with its own bad byte: no majority to restore them).
    const std::string sPath = test::WriteCapture(m_dir, Container::KryoFluxFolder, m_demo,
                                                 kSingleSided40, 2, {0.0, 0.0, 100.0, 4});
    // Convert still writes an image but exits 2. Its summary counts add up to the disk's 720
    // sectors: 717 + 1 + 1 + 1.
    const CliRun convert = Run("convert " + Quoted(sPath) + " " + Quoted(m_dir / "out.opd"));
    EXPECT_EQ(convert.status, 2);
    EXPECT_NE(convert.err.find("717 good, 1 good on a later revolution, 1 recovered by vote, "
                               "1 missing"),
              std::string::npos)
        << convert.err;
    const ByteString out = test::ReadFile(m_dir / "out.opd");
    ASSERT_EQ(out.size(), m_demo.size());
    // The missing sector is cylinder 3 sector 11 on one side of 18 sectors, which is logical
    // sector 3*18+11 = 65 at byte 16,640. It must hold 256 filler bytes.
    EXPECT_EQ(out.substr((3 * 18 + 11) * 256u, 256), ByteString(256, '\xE5'));

    const CliRun map = Run("map " + Quoted(sPath));
    EXPECT_EQ(map.status, 2); // as convert: not every sector was read
    EXPECT_NE(map.out.find("KryoFlux stream capture: 18 sectors of 256 bytes per track, numbered "
                           "0-17, 40 cylinders, 1 side\n"),
              std::string::npos)
        << map.out;
    // One character per sector 0 to 17: eleven dots for good sectors, then 'm' for the missing
    // sector 11, then six more dots.
    EXPECT_NE(map.out.find("cyl  3 side 0 ...........m......\n"), std::string::npos) << map.out;
    // Logical sector 22 lies inside the SCREEN$ (logical sectors 14 to 41).
    EXPECT_NE(map.out.find("cylinder 1 side 0 sector 4: good on a later revolution, revolution "
                           "1, 2 copies read; holds file 5 (screen)\n"),
              std::string::npos);
    EXPECT_NE(map.out.find("cylinder 3 side 0 sector 11: missing, 0 copies read; holds no file\n"),
              std::string::npos);
    // The voted sector is reported with a bad CRC, since the two damaged copies never agree.
    EXPECT_NE(map.out.find("cylinder 2 side 0 sector 7: recovered by vote, CRC bad"),
              std::string::npos);
    // The JSON summary reports the same counts as the text: "retried" is the later-revolution
    // sector and "voted" the recovered one. A missing sector shows revolution -1 and no copies.
    const CliRun json = Run("map " + Quoted(sPath) + " --json");
    EXPECT_EQ(json.status, 2);
    EXPECT_NE(json.out.find("\"source\": \"KryoFlux stream\""), std::string::npos);
    EXPECT_NE(json.out.find("\"summary\": {\"good\": 717, \"retried\": 1, \"voted\": 1, "
                            "\"bad\": 0, \"missing\": 1, \"wrong_track\": 0}"),
              std::string::npos)
        << json.out.substr(0, 400);
    EXPECT_NE(json.out.find("{\"cylinder\": 3, \"side\": 0, \"sector\": 11, \"status\": "
                            "\"missing\", \"revolution\": -1, \"copies\": 0"),
              std::string::npos);

    // Every other command opens it too, and says the map is worth a look.
    const CliRun catalog = Run("catalog " + Quoted(sPath));
    // Other commands read the damaged capture with exit status 0. They only warn on the error
    // stream with the same counts and point to map.
    EXPECT_EQ(catalog.status, 0);
    EXPECT_EQ(catalog.err, "varnex-cli: Not every sector of [" + sPath +
                               "] could be read from its KryoFlux stream capture: 717 good, 1 good "
                               "on a later revolution, 1 recovered by vote, 1 missing. Missing "
                               "sectors hold the filler byte 0xE5 (varnex-cli map lists every "
                               "sector).\n");
}

// A 4-cylinder, double-sided disk of nine 512-byte sectors numbered from 1. catalog refuses it
// (exit 2, nothing on stdout), while convert and map accept it.
TEST_F(CliFlux, APcDiskCaptureIsNamedRefusedAsACatalogueAndConvertsToItsImage) {
    const DiskGeometry pc{4, 2, 9, 512};
    const ByteString image = test::PatternImage(pc, 21);
    const std::string sPath =
        test::WriteCapture(m_dir, Container::Scp, image, pc, 2, {0.01, 0.0, 100.0, 2}, true, 1);
    const std::string sLayout =
        "9 sectors of 512 bytes per track, numbered 1-9, 4 cylinders, 2 sides";
    const CliRun catalog = Run("catalog " + Quoted(sPath));
    EXPECT_EQ(catalog.status, 2);
    EXPECT_EQ(catalog.out, "");
    EXPECT_EQ(catalog.err, "varnex-cli: [" + sPath +
                               "] (SCP capture): this capture holds a disk of " + sLayout +
                               ": not an Opus disk. Its catalogue is not read; varnex-cli convert "
                               "writes its sectors as an image.\n");
    const CliRun convert = Run("convert " + Quoted(sPath) + " " + Quoted(m_dir / "pc.img"));
    EXPECT_EQ(convert.status, 0) << convert.err;
    EXPECT_EQ(convert.err, "A disk of " + sLayout + " (not an Opus disk) written to [" +
                               m_dir / "pc.img" + "] from the SCP capture: 72 good.\n");
    EXPECT_TRUE(test::ReadFile(m_dir / "pc.img") == image);
    const CliRun map = Run("map " + Quoted(sPath));
    EXPECT_EQ(map.status, 0);
    EXPECT_EQ(map.out.substr(0, map.out.find('\n') + 1),
              "SCP capture: " + sLayout + ": not an Opus disk\n");
    // The map header counts sectors 1 to 9, following the capture's own numbering rather than
    // starting at 0.
    EXPECT_NE(map.out.find("sector        123456789\ncyl  0 side 0 .........\n"), std::string::npos)
        << map.out;
}

// A .scp name is not enough: a file that starts with "XCP" instead of the signature is refused
// with exit 2 rather than read as an image.
TEST_F(CliFlux, AFileNamedAsACaptureWithoutItsSignatureIsNotConverted) {
    const std::string sPath = m_dir.Write("fake.scp", ByteString("XCP") + m_demo);
    const CliRun convert = Run("convert " + Quoted(sPath) + " " + Quoted(m_dir / "out.img"));
    EXPECT_EQ(convert.status, 2);
    EXPECT_NE(
        convert.err.find("it is named as an SCP capture but does not start with its signature"),
        std::string::npos)
        << convert.err;
}

// A plain image file maps with every one of its 720 sectors good and exits 0, unlike a damaged
// capture.
TEST_F(CliFlux, AnImageFileMapsAsStored) {
    const CliRun map = Run("map " + Quoted(m_dir.Write("demo.opd", m_demo)) + " --json");
    EXPECT_EQ(map.status, 0);
    EXPECT_NE(map.out.find("\"summary\": {\"good\": 720, \"retried\": 0, \"voted\": 0, \"bad\": 0, "
                           "\"missing\": 0, \"wrong_track\": 0}"),
              std::string::npos);
}

} // namespace
} // namespace varnex

// varnex-cli new, boot and catalog --verbose run as the real program over
// the boot sector the Opus's DOS reads a disk's geometry from: a new disk is
// a real blank disk of its shape but for its label and its own value, an
// earlier Varnex disk is found out and repaired on request only, and a
// damaged disk is never repaired.

#include "BootSector.h"
#include "CliTest.h"
#include "DiskGeometry.h"
#include "EarlierVarnexDisk.h"
#include "OpusImageWriter.h"
#include "PathSeparator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace varnex;
using namespace varnex::test;

namespace {

class CliBoot : public CliTest {
protected:
    // "[PATH]" as the commands name an image.
    static std::string Named(const std::string& sImage) { return "[" + ShownPath(sImage) + "]"; }
};

TEST_F(CliBoot, ANewDiskIsARealBlankDiskButForItsOwnValue) {
    const struct {
        const char* sOption;
        const char* sReal;
        DiskGeometry geometry;
    } cases[] = {{"", "blank_40t_single_sided.opd", kSingleSided40},
                 {" --double-sided", "blank_80t_double_sided.opd", kDoubleSided80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sReal);
        const auto real = std::filesystem::path(VARNEX_CORPUS_DIR) / c.sReal;
        if (!std::filesystem::exists(real))
            GTEST_SKIP() << "no real disks in " << VARNEX_CORPUS_DIR;
        const ByteString blank = ReadFile(real.string());
        // The real disks' label, so that only the disk's own value differs.
        const std::string image = m_dir / (std::string("new") + c.sOption + ".opd");
        const CliRun r = Run("new " + Quoted(image) + c.sOption + " --label SpeccyPL");
        ASSERT_EQ(r.status, 0) << r.err;
        const ByteString ours = ReadFile(image);
        ASSERT_EQ(ours.size(), blank.size());
        EXPECT_EQ(ours.substr(0, 5), blank.substr(0, 5));
        EXPECT_NE(ours.substr(5, 2), ByteString(2, '\0'));
        EXPECT_EQ(ours.substr(7, 24), blank.substr(7, 24));
        // What the real blank disks' formatter left from its memory; the
        // Opus's own format leaves 0xFF there, as ours does.
        EXPECT_EQ(ours.substr(31, 225), ByteString(225, '\xFF'));
        EXPECT_TRUE(ours.compare(256, std::string::npos, blank, 256) == 0);

        const CliRun boot = Run("boot " + Quoted(image));
        EXPECT_EQ(boot.status, 0) << boot.err;
        EXPECT_EQ(boot.out, Named(image) + ": the boot sector tells the DOS the disk's geometry (" +
                                GeometryText(c.geometry) + "); the disk's own value is #" +
                                Hex(BootDiskValue(ours), 4) + ".\n");
        EXPECT_EQ(boot.err, "");
        // Nothing to say of it with --verbose.
        const CliRun catalog = Run("catalog --verbose " + Quoted(image));
        EXPECT_EQ(catalog.err.find("will not tell"), std::string::npos) << catalog.err;
    }
}

TEST_F(CliBoot, TwoNewDisksHaveValuesOfTheirOwn) {
    std::set<ByteString> values;
    for (int i = 0; i < 4; ++i) {
        const std::string image = m_dir / ("d" + std::to_string(i) + ".opd");
        ASSERT_EQ(Run("new " + Quoted(image) + " --double-sided").status, 0);
        values.insert(ReadFile(image).substr(5, 2));
    }
    EXPECT_GT(values.size(), 1u);
}

TEST_F(CliBoot, AnEarlierDiskIsSaidAndRepairedOnRequestOnly) {
    for (const DiskGeometry& g : {kSingleSided40, kDoubleSided80}) {
        SCOPED_TRACE(GeometryText(g));
        const ByteString old = EarlierVarnexDisk(g);
        const std::string image = m_dir.Write("old.opd", old);
        const std::string sWillNot =
            "the boot sector will not tell the DOS the disk's geometry: byte 7 holds a bare "
            "return where the Opus's routine belongs, as earlier Varnex wrote it";

        // Said by catalog --verbose and boot; the image stays as it is.
        CliRun r = Run("catalog --verbose " + Quoted(image));
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.err.find("varnex-cli: " + ShownPath(image) + ": " + sWillNot +
                             " (varnex-cli boot --repair puts the routine back)\n"),
                  std::string::npos)
            << r.err;
        r = Run("catalog " + Quoted(image));
        EXPECT_EQ(r.err, "");
        r = Run("boot " + Quoted(image));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, Named(image) + ": " + sWillNot + ".\n`varnex-cli boot " +
                             ShownPath(image) + " --repair` puts the routine back.\n");
        EXPECT_EQ(ReadFile(image), old);

        // Repaired: bytes 5-30 only.
        r = Run("boot " + Quoted(image) + " --repair");
        ASSERT_EQ(r.status, 0) << r.err;
        const ByteString repaired = ReadFile(image);
        ASSERT_EQ(repaired.size(), old.size());
        EXPECT_EQ(repaired.substr(0, 5), old.substr(0, 5));
        EXPECT_NE(BootDiskValue(repaired), 0);
        EXPECT_EQ(repaired.substr(7, 24), BootGeometryRoutine());
        EXPECT_TRUE(repaired.compare(31, std::string::npos, old, 31) == 0);
        EXPECT_EQ(r.err, Named(image) + ": the boot sector tells the DOS the disk's geometry (" +
                             GeometryText(g) + "); the disk's own value is #" +
                             Hex(BootDiskValue(repaired), 4) + ".\n");
        EXPECT_EQ(Run("catalog --verbose " + Quoted(image)).err.find("will not tell"),
                  std::string::npos);

        // A second repair finds nothing to do and writes nothing.
        r = Run("boot " + Quoted(image) + " --repair");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.err.find("; nothing to repair.\n"), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(image), repaired);
    }
}

TEST_F(CliBoot, ADamagedDiskIsNeverRepaired) {
    // The boot sector states two sides of 80 on a file of one side's length.
    ByteString damaged = EarlierVarnexDisk(kSingleSided40);
    damaged.replace(0, 5, BootSectorStart(kDoubleSided80));
    const std::string image = m_dir.Write("damaged.opd", damaged);
    CliRun r = Run("boot " + Quoted(image));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("The disk is damaged (the warnings above say how), so it is not "
                         "repaired.\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.err.find("warning"), std::string::npos) << r.err;

    r = Run("boot " + Quoted(image) + " --repair");
    EXPECT_EQ(r.status, 2);
    // The warning of the read, then the refusal naming it.
    const std::size_t lRefusal = r.err.find("varnex-cli boot: ");
    ASSERT_NE(lRefusal, std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the boot sector states 80 cylinders", lRefusal), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("; the image was not changed\n"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(image), damaged);
}

TEST_F(CliBoot, WrongUsage) {
    EXPECT_EQ(Run("boot").status, 1);
    EXPECT_EQ(Run("boot a.opd b.opd").status, 1);
    EXPECT_EQ(Run("boot a.opd --fix").status, 1);
    const CliRun r = Run("boot " + Quoted(m_dir / "missing.opd") + " --repair");
    EXPECT_EQ(r.status, 2);
}

} // namespace

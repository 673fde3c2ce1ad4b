// The disk map's summary, the disk's properties as the program shows them:
// a boot sector that will not tell the Opus's DOS the disk's geometry is
// said after the sectors, and a disk as the Opus formats it has nothing
// more said of it.

#include "BootSector.h"
#include "DiskMapContents.h"
#include "OpusImageWriter.h"
#include "RecordingLog.h"

#include <gtest/gtest.h>

namespace varnex::test {
namespace {

TEST(DiskMapContents, TheSummarySaysWhatTheBootSectorDoesForTheDos) {
    OpusImageWriter w("Map", kDoubleSided80);
    w.AddFile(3, 32768, 0, "code", ByteString(300, 'c'));
    ByteString image = w.Build();
    RecordingLog log;
    EXPECT_EQ(MakeDiskMapContents(image, {}, log).Summary, "every sector as stored: 2,880 good");

    // As an earlier Varnex wrote it: a bare return at byte 7.
    image.replace(5, 3, ByteString("\x00\x00\xC9", 3));
    EXPECT_EQ(MakeDiskMapContents(image, {}, log).Summary,
              "every sector as stored: 2,880 good; the boot sector will not tell the DOS the "
              "disk's geometry: byte 7 holds a bare return where the Opus's routine belongs, as "
              "earlier Varnex wrote it (Disk > Repair Boot Sector)");
}

} // namespace
} // namespace varnex::test

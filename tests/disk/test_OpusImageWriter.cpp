/*
 * Builds Opus disk images with OpusImageWriter and checks them byte by byte: the image size, the
 * boot sector, the catalogue entries and where each file's header and data land. It then reads an
 * image back through GetDiskFiles. Finally it checks that the writer throws AppError when the
 * catalogue or the disk is full or a file is too long. Catalogue entries are read at
 * CatalogueEntryOffset as three little-endian words followed by a ten-byte name padded with
 * spaces.
 */
#include "AppError.h"
#include "BootSector.h"
#include "DiskTestSupport.h"
#include "OpusCatalogue.h"
#include "OpusImageWriter.h"
#include "RecordingLog.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {


// Reads the little-endian 16-bit word at byte offset at.
std::uint16_t Word(const ByteString& image, std::size_t at) {
    return ReadLE16(image, at);
}

TEST(OpusImageWriter, LaysOutTheDiskAsTheOpusDoes) {
    OpusImageWriter writer("Demo");
    writer.SetDiskValue(0x0604);
    writer.AddFile(0, 10, 36, "prog", ByteString(36, 'P'));    // 43 bytes: one block
    writer.AddFile(3, 16384, 0, "pic", ByteString(6912, 'S')); // 6919 bytes: 28 blocks
    writer.AddFile(2, 0xC100, 0, "chars", "");                 // header only
    const ByteString image = writer.Build();

    // 184320 bytes is 720 blocks of 256.
    ASSERT_EQ(image.size(), 184320u);
    // The boot sector the Opus's format writes (BootSector.h).
    EXPECT_EQ(image.substr(0, 256), OpusBootSector(kSingleSided40, 0x0604));
    EXPECT_EQ(image.substr(0, 7), ByteString("\x18\x05\x28\x12\x40\x04\x06"));

    struct Expected {
        std::uint16_t w0, w1, w2;
        ByteString name;
    };
    // w0 is (bytes used - 1) mod 256, counting the 7-byte header; w1 is the first block and w2 the
    // last. prog uses 43 bytes, so w0 is 42. pic runs 28 blocks from 8 to 35. Entry 0 names the
    // disk over blocks 0 to 6, and the closing entry spans 719 to 0xFFFF.
    const Expected entries[] = {{0x00FF, 0, 6, "Demo      "},
                                {42, 7, 7, "prog      "},
                                {(6919 - 1) % 256, 8, 35, "pic       "},
                                {6, 36, 36, "chars     "},
                                {0x00FF, 719, 0xFFFF, "Demo      "}};
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Word(image, CatalogueEntryOffset(i)), entries[i].w0);
        EXPECT_EQ(Word(image, CatalogueEntryOffset(i) + 2), entries[i].w1);
        EXPECT_EQ(Word(image, CatalogueEntryOffset(i) + 4), entries[i].w2);
        EXPECT_EQ(image.substr(CatalogueEntryOffset(i) + 6, 10), entries[i].name);
    }
    // The rest of the catalogue is blank.
    EXPECT_EQ(image.substr(CatalogueEntryOffset(5), 2048 - CatalogueEntryOffset(5)), ByteString(2048 - CatalogueEntryOffset(5), '\xE5'));

    // Each file's header and data start at (first block + 1) * 256.
    EXPECT_EQ(image.substr(2048, 7), ByteString("\x00\x24\x00\x0A\x00\x24\x00", 7));
    // The header checked above holds the type byte, then the length, Param1 and Param2 as
    // little-endian words, matching the AddFile arguments. The data follows at 2048 + 7.
    EXPECT_EQ(image.substr(2055, 36), ByteString(36, 'P'));
    // Bytes after a file's data, up to the end of its block, are left as 0xE5.
    EXPECT_EQ(static_cast<unsigned char>(image[2055 + 36]), 0xE5);
    // pic's header: type 3, length 0x1B00 = 6912, Param1 0x4000 = 16384, Param2 0.
    EXPECT_EQ(image.substr(9 * 256, 7), ByteString("\x03\x00\x1B\x00\x40\x00\x00", 7));
    EXPECT_EQ(image.substr(37 * 256, 7), ByteString("\x02\x00\x00\x00\xC1\x00\x00", 7));
    // chars is header only, so every byte after its 7 bytes to the end of the image is 0xE5.
    EXPECT_EQ(image.substr(37 * 256 + 7), ByteString(184320 - 37 * 256 - 7, '\xE5'));
}

TEST(OpusImageWriter, ImagesDecodeBackToTheirFiles) {
    OpusImageWriter writer("round");
    const ByteString code = "\x01\x02\x03\xFF\x00";
    writer.AddFile(3, 32768, 7, ByteString("code\x7F", 5), code);
    writer.AddFile(1, 0x8100, 0, "nums", ByteString(300, '\x11'));
    test::RecordingLog log;
    std::vector<OpusFileInfo> files;
    // GetDiskFiles lists the disk's own entry first, so two added files give three entries.
    ASSERT_TRUE(GetDiskFiles(writer.Build(), files, log));
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].Entry.Name, "round     ");
    // The name byte 0x7F reads back as 0xA9, and the name comes back padded with spaces to ten
    // bytes.
    EXPECT_EQ(files[1].Entry.Name, "code\xA9     ");
    EXPECT_EQ(files[1].Data, code);
    EXPECT_EQ(files[1].Param1, 32768);
    EXPECT_EQ(files[1].Param2, 7);
    EXPECT_EQ(files[2].FileType, 1);
    EXPECT_EQ(files[2].Data, ByteString(300, '\x11'));
    // Nothing was logged while the image was read.
    EXPECT_TRUE(log.entries.empty());
}

TEST(OpusImageWriter, RefusesWhatDoesNotFit) {
    OpusImageWriter full;
    for (std::size_t i = 0; i < OpusImageWriter::MaxFiles; ++i)
        full.AddFile(3, 0, 0, "f", "x");
    EXPECT_THROW(full.AddFile(3, 0, 0, "one more", "x"), AppError);
    // The refused file is not counted, so the count stays at MaxFiles, 110.
    EXPECT_EQ(full.FileCount(), 110u);

    // 712 blocks lie between block 7 and the last usable block 718.
    OpusImageWriter big;
    // Each 65535-byte file plus its 7-byte header needs 257 blocks. Two of them leave 712 - 514 =
    // 198 blocks, and the third file, exactly 198 * 256 bytes with its header, fills them.
    for (int i = 0; i < 2; ++i)
        big.AddFile(3, 0, 0, "big", ByteString(65535, 'b'));      // 257 blocks
    big.AddFile(3, 0, 0, "fits", ByteString(198 * 256 - 7, 'c')); // 198 blocks
    // Even a header-only file needs one block, and none is left.
    EXPECT_THROW(big.AddFile(3, 0, 0, "no room", ""), AppError);
    // 65536 data bytes are refused even on an empty disk.
    EXPECT_THROW(OpusImageWriter().AddFile(3, 0, 0, "huge", ByteString(65536, 'h')), AppError);
    const ByteString image = big.Build();
    // The third file starts at 7 + 257 + 257 = 521, so its last block is 521 + 198 - 1 = 718.
    EXPECT_EQ(Word(image, CatalogueEntryOffset(3) + 4), 718);
    // Block 718's data sits at 719 * 256, the image's last 256 bytes, so the image ends with the
    // file's last byte.
    EXPECT_EQ(image.substr(184320 - 1), "c");
}

} // namespace
} // namespace varnex

#pragma once
// A disk as earlier versions of Varnex wrote it, for the tests of the boot
// sector's check and repair: the geometry, 0 at bytes 5-6, a bare return
// (C9) at byte 7 where the Opus's routine belongs, 0xE5 after it.

#include "DiskGeometry.h"
#include "OpusImageWriter.h"

namespace varnex::test {

inline ByteString EarlierVarnexBootSector(const DiskGeometry& g) {
    ByteString sector = BootSectorStart(g) + ByteString("\x00\x00\xC9", 3);
    sector.resize(256, '\xE5');
    return sector;
}

// One CODE file of 300 bytes on it, so that edits have something to keep.
inline ByteString EarlierVarnexDisk(const DiskGeometry& g) {
    OpusImageWriter writer("Old", g);
    writer.AddFile(3, 32768, 0, "code", ByteString(300, 'c'));
    ByteString image = writer.Build();
    image.replace(0, 256, EarlierVarnexBootSector(g));
    return image;
}

} // namespace varnex::test

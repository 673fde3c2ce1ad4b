#pragma once
// What can go wrong on a simulated floppy drive, written in a short form so
// it fits an environment variable or a command-line option:
//
//   nodisk[=N]          the drive reports "Not Ready" (21): for the first N
//                       status checks, or always; reads fail alike meanwhile
//   crc=PLACES          "CRC Error" (23) at each place
//   missing=PLACES      "Sector Not Found" (27) at each place
//   error=CODE@PLACES   any driver error code (decimal or 0x hex)
//   slow=MS             every seek takes MS milliseconds
//   nodriver            the driver is not installed
//   version=HEX         the version the driver reports (0x0100xxxx accepted)
//   drive=LETTER        the drive holding the disk (A by default)
//   cylinders=40|80     the drive's cylinders; 80 (the default) holds a
//                       40-track disk on every other cylinder, so it needs
//                       double stepping, 40 must not double step
//
// Items are separated by ';'. PLACES is a ','-separated list of
// HEAD:TRACK (a whole side) or HEAD:TRACK:SECTOR, each optionally followed by
// xN: the fault shows on the first N reads that reach it and then reads
// clean. Example: "nodisk=2; crc=0:12:3,0:12:7; missing=1:39x2; slow=150".

#include <cstdint>
#include <string_view>
#include <vector>

namespace varnex {

struct FloppyFault {
    int lHead = 0;
    int lTrack = 0;
    int lSector = -1; // -1: every sector of the side
    std::uint32_t lCode = 0;
    int lTimes = -1; // reads left that fail; -1: all of them
};

struct FloppyFaults {
    int lNoDiskChecks = 0; // -1: the drive stays empty
    std::vector<FloppyFault> faults;
    int lSeekMs = 0;
    bool bNoDriver = false;
    std::uint32_t lVersion = 0x01000A00;
    std::uint8_t byDrive = 0;
    int lCylinders = 80;
};

// Throws AppError 5 whose description names the item it could not read.
FloppyFaults ParseFloppyFaults(std::string_view sSpec);

} // namespace varnex

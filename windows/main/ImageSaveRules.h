#pragma once
// What a save of the whole disk may write over, apart from any window: the
// name a disk from a capture or a drive is saved under, what an existing
// file at a chosen path is when it is no sector image, and the fingerprint
// that tells whether the file a disk came from changed since it was opened.

#include "seams/IFileStore.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varnex {

// A name for the disk's own image beside where it came from: a capture's
// name with ".opd" in place of its extension (a KryoFlux set's folder name
// beside the folder), "-2", "-3"... added when that name is taken, so the
// proposal never names an existing file.
std::string FreeImageNameBeside(IFileStore& files, const std::string& sSource);

// The name a user knows a disk's file by: its file name, or for a KryoFlux
// set (given as its folder or as one of its track files) the folder's name.
std::string ShownImageName(IFileStore& files, const std::string& sSource);

// What is at sPath when a save of the disk would destroy more than a sector
// image: "an SCP flux capture", "a KryoFlux stream file", "a file that is
// not an Opus disk image"; none when nothing is there or it is a sector
// image of a disk.
std::optional<std::string> NotASectorImage(IFileStore& files, const std::string& sPath);

// The size, time and a hash of the bytes of a file, taken as it is opened
// or saved.
struct FileFingerprint {
    std::uintmax_t Size = 0;
    std::filesystem::file_time_type Time{};
    std::uint64_t Hash = 0;
    bool operator==(const FileFingerprint&) const = default;
};

// The two fingerprints are of the same bytes, whatever the times.
inline bool SameBytes(const FileFingerprint& a, const FileFingerprint& b) {
    return a.Size == b.Size && a.Hash == b.Hash;
}

// The hash of a fingerprint (64-bit FNV-1a): any change of a disk's bytes
// changes it, whatever their length.
std::uint64_t FingerprintHash(std::string_view bytes);

// The fingerprint of the file now; none when it cannot be read.
std::optional<FileFingerprint> TakeFingerprint(IFileStore& files, const std::string& sPath);

// The fingerprint of a file known to hold `bytes`, its time read from it.
FileFingerprint FingerprintOf(const std::string& sPath, std::string_view bytes);

} // namespace varnex

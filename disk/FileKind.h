#pragma once
// What kind of file a record holds, by its header's type, and the one rule
// for telling a SCREEN$ among CODE files, shared by the catalogue, the main
// window's choice of viewer and the dump.

#include "OpusFileInfo.h"
#include "ScreenLayout.h"

#include <cstdint>
#include <optional>

namespace varnex {

enum class SpectrumFileType : std::int32_t {
    Basic = 0,
    NumberArray = 1,
    CharacterArray = 2,
    Code = 3,
};

// The record's header type as a kind; none for a type no Spectrum writes.
inline std::optional<SpectrumFileType> FileTypeOf(const OpusFileInfo& file) {
    if (file.FileType < 0 || file.FileType > 3) return std::nullopt;
    return static_cast<SpectrumFileType>(file.FileType);
}

// A SCREEN$: CODE whose header gives the length of a whole screen, wherever
// it loads (the header's length, not the bytes the image still holds).
inline bool IsScreenFile(const OpusFileInfo& file) {
    return FileTypeOf(file) == SpectrumFileType::Code &&
           static_cast<std::size_t>(file.DataLength) == pixmosa::kScreenBytes;
}

} // namespace varnex

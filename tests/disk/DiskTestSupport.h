#pragma once
// Helpers of the disk tests: temporary files and byte
// pokes for damaging images built by OpusImageWriter.

#include "ByteString.h"
#include "CatalogueEntry.h"
#include "ScriptedSeams.h"
#include "TempFolder.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace varnex::test {

inline void PokeLE16(ByteString& image, std::size_t at, std::uint16_t v) {
    image[at] = static_cast<char>(v & 0xFF);
    image[at + 1] = static_cast<char>(v >> 8);
}

} // namespace varnex::test

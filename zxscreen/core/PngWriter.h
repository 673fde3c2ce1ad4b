#pragma once
// Writing an indexed picture as a PNG: one palette chunk, the rows in one
// zlib stream. Enough for screens; no ancillary chunks.

#include "IndexedImage.h"

#include <string>

namespace pixmosa {

// The whole .png file as bytes (8-bit palette colour). Throws std::runtime_error
// when compression fails.
std::string EncodePng(const IndexedImage& img);

} // namespace pixmosa

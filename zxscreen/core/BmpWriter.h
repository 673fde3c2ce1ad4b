#pragma once
// Writing an indexed picture as an uncompressed 8-bit Windows bitmap.

#include "IndexedImage.h"

#include <string>

namespace pixmosa {

// The whole .bmp file as bytes: file header, 40-byte info header, the palette
// (blue, green, red, reserved), then the rows bottom-up, each padded to a
// multiple of four bytes.
std::string EncodeBmp(const IndexedImage& img);

} // namespace pixmosa

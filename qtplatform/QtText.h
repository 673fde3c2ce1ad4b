#pragma once
// Program text to QString at the window edge. Texts built by the engine are
// 8-bit Windows-1252 (Spectrum names, listings) but may carry file paths,
// which on Linux and macOS arrive as UTF-8: valid UTF-8 is taken as such,
// anything else as Windows-1252.

#include <QString>

#include <string_view>

namespace varnex {

QString ToQString(std::string_view sText);

} // namespace varnex

#pragma once
// Program text to QString at the window edge: Windows-1252 text (Spectrum
// names, listings) that may carry file paths in the platform's UTF-8.

#include <QString>

#include <string_view>

namespace varnex {

QString ToQString(std::string_view sText);

} // namespace varnex

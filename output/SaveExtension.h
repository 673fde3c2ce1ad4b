#pragma once
// The extension a Save As decides by: the text after the last "." of the
// chosen path (the whole path when it has none), trimmed of spaces and
// upper-cased, so "demo.tap", "DEMO.Tap " and "x.TAP" all give "TAP".

#include <string>
#include <string_view>

namespace varnex {

std::string SaveExtension(std::string_view sPath);

} // namespace varnex

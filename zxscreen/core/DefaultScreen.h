#pragma once
// The screen a placed control shows in a designer: a banner, a frame, one
// cell of every attribute value, a rainbow stripe, and a copy of the banner
// drawn ink on equal paper that only the bitmap-only display reveals.

#include <string>

namespace pixmosa {

// The built-in default screen, 6912 bytes.
const std::string& DefaultScreen();

// A blank screen: no set bits, every cell white ink on black paper.
std::string BlankScreen();

} // namespace pixmosa

#pragma once
// The screen window's picture as the bytes of a file: a bitmap as the
// platform writes it, or a PNG through the screen control's own writer
// (8-bit palette, since a picture the control drew holds at most 16 colours).

#include <string>

class QImage;

namespace varnex {

// Throws AppError 5 for an empty picture, one of more than 256 colours, or
// one the bitmap writer refuses.
std::string EncodePicture(const QImage& picture, bool bPng);

} // namespace varnex

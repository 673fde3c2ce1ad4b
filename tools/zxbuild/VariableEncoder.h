#pragma once
// Records of a saved variables area, one function per kind. Names are given
// in lower case as the Spectrum keeps them; a letter is 'a'..'z'.

#include "ByteString.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace varnex::zxbuild {

// a$ = text (the text is Spectrum bytes, controls allowed).
ByteString EncodeStringVariable(char cLetter, std::string_view sText);

// A number: a one-letter name gives the short record, a longer name the
// long-named one (its last character marked with bit 7).
ByteString EncodeNumberVariable(std::string_view sName, double value);

// DIM a(d1, d2, ...) filled with `values` in storage order (last subscript
// fastest); fewer values than elements leave the rest 0.
ByteString EncodeNumberArray(char cLetter, const std::vector<std::uint16_t>& dims,
                             const std::vector<double>& values);

// DIM a$(d1, ...) filled with `chars` in storage order, padded with spaces.
ByteString EncodeCharArray(char cLetter, const std::vector<std::uint16_t>& dims,
                           std::string_view chars);

// The control variable of FOR a = value TO limit STEP step, looping back to
// statement `lStatement` of line `lLine`.
ByteString EncodeForNextVariable(char cLetter, double value, double limit, double step,
                                 std::uint16_t lLine, std::uint8_t lStatement);

} // namespace varnex::zxbuild

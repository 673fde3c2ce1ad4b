#pragma once
// Byte strings written as lists of byte values in the BASIC tests.

#include "ByteString.h"

#include <initializer_list>

namespace varnex::test {

inline ByteString Bytes(std::initializer_list<int> values) {
    ByteString s;
    for (const int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

} // namespace varnex::test

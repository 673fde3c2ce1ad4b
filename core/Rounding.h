#pragma once
// Rounding to a whole number as the program rounds everywhere it turns a
// measure or a setting into one: to the nearest, a half going to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever rounding mode the
// floating-point unit happens to be in.

#include <cmath>

namespace varnex {

// dValue must lie within the range of long; callers with wilder values clamp
// them first.
inline long RoundHalfEven(double dValue) {
    const double floor = std::floor(dValue);
    const double diff = dValue - floor;
    const auto lower = static_cast<long>(floor);
    if (diff > 0.5) return lower + 1;
    if (diff < 0.5) return lower;
    return lower % 2 == 0 ? lower : lower + 1;
}

} // namespace varnex

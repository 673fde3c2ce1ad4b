#pragma once
// The local date and time, as the platform's clock gives it. The program
// reads the system clock; tests stand at any moment they need (05:59, just
// before midnight, a January day).

#include "LocalDateTime.h"

namespace varnex {

class IClock {
public:
    virtual ~IClock() = default;
    virtual LocalDateTime Now() const = 0;
};

} // namespace varnex

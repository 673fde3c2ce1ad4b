#pragma once
// The machine's clock in local time.

#include "seams/IClock.h"

namespace varnex {

class SystemClock : public IClock {
public:
    LocalDateTime Now() const override;
};

} // namespace varnex

#pragma once
// What a procedure needs of the activity log: one call that writes an entry.
// clsLocalLogger implements it for the program; tests record the entries.

#include <string>

namespace varnex {

class ILogSink {
public:
    virtual ~ILogSink() = default;
    // Returns false when the entry could not be written.
    virtual bool LogThis(const std::string& sWhat, int eSeverity, bool bLogAnyway) = 0;
};

} // namespace varnex

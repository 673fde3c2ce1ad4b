/*
 * Implements ILogSink by appending the text, severity and flag of each LogThis call to entries, in
 * call order, and answering bResult, which is true unless a test changes it; Texts returns only
 * the texts, in that same order.
 */
#pragma once
// A log sink for tests: keeps every entry it is given.

#include "seams/ILogSink.h"

#include <string>
#include <vector>

namespace varnex::test {

struct RecordingLog : ILogSink {
    struct Entry {
        std::string sWhat;
        int eSeverity;
        bool bLogAnyway;
    };
    std::vector<Entry> entries;
    bool bResult = true;

    bool LogThis(const std::string& sWhat, int eSeverity, bool bLogAnyway) override {
        entries.push_back({sWhat, eSeverity, bLogAnyway});
        return bResult;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e.sWhat);
        return out;
    }
};

} // namespace varnex::test

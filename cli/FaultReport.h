#pragma once
// What the command line says of faults the engine logs while it decodes a
// disk or a program: each kind once, after the command's output, in words a
// Spectrum user reads ("a line number appears more than once; ..."), with
// how often it happened. With --verbose every entry is written as the
// activity log would hold it, as it happens.

#include "seams/ILogSink.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace varnex::cli {

class FaultReport : public ILogSink {
public:
    // sPrefix starts every line ("varnex-cli list: ").
    FaultReport(std::ostream& err, std::string sPrefix, bool bVerbose)
        : m_err(err), m_sPrefix(std::move(sPrefix)), m_bVerbose(bVerbose) {}
    ~FaultReport() override { Flush(); }
    FaultReport(const FaultReport&) = delete;
    FaultReport& operator=(const FaultReport&) = delete;

    bool LogThis(const std::string& sWhat, int eSeverity, bool bLogAnyway) override;

    // Writes the kinds gathered so far and forgets them.
    void Flush();
    // Forgets them unwritten, for a caller that has said it otherwise.
    void Forget();
    // Names the lines that were not listed for repeating an earlier line's
    // number, one message per number, in place of the general one.
    void NameDuplicateLines(const std::vector<std::int32_t>& lines);

    // The first logged error's description, for a caller that reports a
    // failure in its own words; empty when none was logged.
    const std::string& FirstDescription() const { return m_sFirstDescription; }

private:
    std::ostream& m_err;
    std::string m_sPrefix;
    bool m_bVerbose;
    std::vector<std::pair<std::string, int>> m_kinds; // in order of first appearance
    std::vector<std::string> m_duplicates;            // said in place of their kind
    std::string m_sFirstDescription;
};

// The plain words for one logged line; the line itself when its kind has
// none.
std::string PlainFault(const std::string& sLogLine);

} // namespace varnex::cli

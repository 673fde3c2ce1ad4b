#include "FaultReport.h"

#include "Severity.h"
#include "StepRunner.h"

#include <algorithm>
#include <ostream>

namespace varnex::cli {

namespace {

struct Kind {
    const char* sProcedure;
    int lPosition; // 0: any step of the procedure
    const char* sWords;
};

// Keyed by where the engine logs each fault (BasicAnalysis, clsBASICVar,
// OpusCatalogue).
constexpr Kind kKinds[] = {
    {"AnalyzeBlock", 22, "a line number appears more than once; only its first line is listed"},
    {"AnalyzeBlock", 21,
     "the program ends inside a line's number or length; that line is not listed"},
    {"AnalyzeBlock", 31,
     "the variables area holds bytes that are no variable; the rest of it is not listed"},
    {"AnalyzeBlock", 2, "the program lines could not be read to their end"},
    {"AnalyzeBlock", 3, "the variables could not be read to their end"},
    {"CreateVariable", 0, "a saved variable is damaged or cut short; it is not listed"},
    {"GetDiskFiles", 0, "a catalogue entry could not be decoded; it is left out"},
};

} // namespace

std::string PlainFault(const std::string& sLogLine) {
    const auto line = ParseErrorLine(sLogLine);
    if (!line) return sLogLine;
    for (const Kind& kind : kKinds)
        if (line->sProcedure == kind.sProcedure &&
            (kind.lPosition == 0 || kind.lPosition == line->lPosition))
            return kind.sWords;
    return sLogLine;
}

bool FaultReport::LogThis(const std::string& sWhat, int eSeverity, bool bLogAnyway) {
    // Debugging entries (the loader's dump of the catalogue) are for the log.
    const bool bFault = eSeverity <= sev_2_Warning || bLogAnyway;
    if (bFault && m_sFirstDescription.empty())
        if (const auto line = ParseErrorLine(sWhat)) m_sFirstDescription = line->sDescription;
    if (!bFault) return true;
    if (m_bVerbose) {
        m_err << m_sPrefix << sWhat << "\n";
        return static_cast<bool>(m_err);
    }
    const std::string sWords = PlainFault(sWhat);
    const auto known = std::find_if(m_kinds.begin(), m_kinds.end(),
                                    [&](const auto& kind) { return kind.first == sWords; });
    if (known == m_kinds.end())
        m_kinds.emplace_back(sWords, 1);
    else
        ++known->second;
    return true;
}

void FaultReport::Forget() {
    m_kinds.clear();
}

void FaultReport::Flush() {
    for (const auto& [sWords, lCount] : m_kinds) {
        m_err << m_sPrefix << sWords;
        if (lCount > 1) m_err << " (" << lCount << " times)";
        m_err << "\n";
    }
    m_kinds.clear();
}

} // namespace varnex::cli

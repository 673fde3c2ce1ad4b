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
constexpr const char* kDuplicateLineWords =
    "a line number appears more than once; only its first line is listed";

constexpr Kind kKinds[] = {
    {"AnalyzeBlock", 22, kDuplicateLineWords},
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
    m_duplicates.clear();
}

void FaultReport::NameDuplicateLines(const std::vector<std::int32_t>& lines) {
    std::vector<std::pair<std::int32_t, int>> copies; // number, times it appears
    for (const std::int32_t lLine : lines) {
        const auto known = std::find_if(copies.begin(), copies.end(),
                                        [&](const auto& copy) { return copy.first == lLine; });
        if (known == copies.end())
            copies.emplace_back(lLine, 2);
        else
            ++known->second;
    }
    for (const auto& [lLine, lTimes] : copies)
        m_duplicates.push_back("line " + std::to_string(lLine) +
                               (lTimes == 2 ? " appears twice; the second copy is not listed"
                                            : " appears " + std::to_string(lTimes) +
                                                  " times; only the first copy is listed"));
}

void FaultReport::Flush() {
    for (const auto& [sWords, lCount] : m_kinds) {
        if (sWords == kDuplicateLineWords && !m_duplicates.empty()) {
            for (const std::string& sNamed : m_duplicates)
                m_err << m_sPrefix << sNamed << "\n";
            continue;
        }
        m_err << m_sPrefix << sWords;
        if (lCount > 1) m_err << " (" << lCount << " times)";
        m_err << "\n";
    }
    m_kinds.clear();
    m_duplicates.clear();
}

} // namespace varnex::cli

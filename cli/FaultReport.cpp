#include "FaultReport.h"

#include "Severity.h"

#include <ostream>

namespace varnex::cli {

bool FaultEcho::LogThis(const std::string& sWhat, int eSeverity, bool bLogAnyway) {
    const bool bFault = eSeverity <= sev_2_Warning || bLogAnyway;
    if (!m_bVerbose || !bFault) return true;
    m_err << m_sPrefix << sWhat << "\n";
    return static_cast<bool>(m_err);
}

void WriteNotes(std::ostream& err, const std::string& sPrefix, const std::vector<DecodeNote>& notes,
                bool bVerbose) {
    std::vector<DecodeNote> unsaid;
    for (const DecodeNote& note : notes)
        if (!bVerbose || !IsLoggedAsError(note.Kind)) unsaid.push_back(note);
    for (const std::string& sLine : DecodeNotesSummary(unsaid))
        err << sPrefix << sLine << "\n";
}

} // namespace varnex::cli

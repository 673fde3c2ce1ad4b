#include "FaultReport.h"

#include "CliSupport.h"

#include <ostream>

namespace varnex::cli {

void WriteNotes(std::ostream& err, const std::string& sPrefix, const std::vector<DecodeNote>& notes,
                bool bVerbose) {
    std::vector<DecodeNote> unsaid;
    for (const DecodeNote& note : notes)
        if (!bVerbose || !IsLoggedAsError(note.Kind)) unsaid.push_back(note);
    // A note may name a file, in the Spectrum's own characters.
    for (const std::string& sLine : DecodeNotesSummary(unsaid)) {
        err << sPrefix;
        WriteText(err, sLine);
        err << "\n";
    }
}

} // namespace varnex::cli

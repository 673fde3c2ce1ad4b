#pragma once
// What the command line says of what the engine found damaged while it
// decoded a disk or a program: the notes it hands back, each kind once after
// the command's output, in the words DecodeNoteText gives them, with how
// often it happened. With --verbose the log's own entries are written
// instead, as they happen.

#include "DecodeNote.h"
#include "seams/ILogSink.h"

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace varnex::cli {

// The engine's log for a command that says notes: with --verbose every error
// and warning entry on the error stream as the activity log would hold it;
// otherwise, and for debugging entries (the loader's dump of the catalogue),
// nowhere.
class FaultEcho : public ILogSink {
public:
    // sPrefix starts every line ("varnex-cli list: ").
    FaultEcho(std::ostream& err, std::string sPrefix, bool bVerbose)
        : m_err(err), m_sPrefix(std::move(sPrefix)), m_bVerbose(bVerbose) {}

    bool LogThis(const std::string& sWhat, int eSeverity, bool bLogAnyway) override;

private:
    std::ostream& m_err;
    std::string m_sPrefix;
    bool m_bVerbose;
};

// Writes `notes` as DecodeNotesSummary words them, one line each after
// sPrefix. With bVerbose the kinds the engine also logs are left out: the
// log's entries said them already.
void WriteNotes(std::ostream& err, const std::string& sPrefix, const std::vector<DecodeNote>& notes,
                bool bVerbose);

} // namespace varnex::cli

#pragma once
// What the command line says of what the engine found damaged while it
// decoded a disk or a program: the notes it hands back, each kind once after
// the command's output, in the words DecodeNoteText gives them, with how
// often it happened. With --verbose the log's own entries are written
// instead, as they happen.

#include "DecodeNote.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace varnex::cli {

// Writes `notes` as DecodeNotesSummary words them, one line each after
// sPrefix. With bVerbose the kinds the engine also logs are left out: the
// log's entries said them already.
void WriteNotes(std::ostream& err, const std::string& sPrefix, const std::vector<DecodeNote>& notes,
                bool bVerbose);

} // namespace varnex::cli

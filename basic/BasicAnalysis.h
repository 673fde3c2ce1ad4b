#pragma once
// AnalyzeBlock: a BASIC file's data split into its program lines and its
// saved variables. The result is plain data for a window, a listing command
// or a test to show; faults found on the way are logged, kept as notes, and
// the analysis carries on with what it has.

#include "DecodeNote.h"
#include "clsBASICLine.h"
#include "clsBASICVar.h"
#include "seams/ILogSink.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnex {

struct KeyedBASICLine {
    std::string sKey; // the line number in decimal followed by "_"
    clsBASICLine oLine;
};

struct BASICAnalysis {
    std::vector<KeyedBASICLine> Lines;          // data order; each line number once
    std::vector<clsBASICVar> Variables;         // stored order; names may repeat
    std::optional<std::size_t> VariablesOffset; // where the variables area starts
    // What was found damaged, in data order: a line not listed because an
    // earlier line had its number is one DuplicateLineNumber note per copy.
    std::vector<DecodeNote> Notes;
};

// Key of a line in the line list.
std::string BASICLineKey(std::int32_t lLineNumber);

// The program area: lines from offset 0 up to the first header whose number
// is above 9999 or the end of the data. Fills Lines and VariablesOffset and
// adds its notes. (It fills a result rather than returning one so that what
// was read before a failure stays for the caller.)
void ScanProgramArea(std::string_view sData, BASICAnalysis& result, ILogSink& log);

// The variables area: records one after another to the end of the bytes, or
// to a lone 0x80 (the area's end marker in memory) as the very last byte.
// Adds to Variables and Notes (positions in the area).
void ScanVariablesArea(std::string_view sArea, BASICAnalysis& result, ILogSink& log);

BASICAnalysis AnalyzeBlock(std::string_view sData, ILogSink& log);

} // namespace varnex

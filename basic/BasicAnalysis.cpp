#include "BasicAnalysis.h"

#include "AppError.h"
#include "ByteString.h"
#include "StepRunner.h"

#include <bitset>

namespace varnex {

namespace {

constexpr const char* kProcedure = "AnalyzeBlock";

// Step numbers of the messages AnalyzeBlock logs.
constexpr int kStepProgramArea = 2;
constexpr int kStepLineHeader = 21;
constexpr int kStepAddLine = 22;
constexpr int kStepVariablesArea = 3;
constexpr int kStepNotAVariable = 31;

constexpr std::int32_t kHighestLineNumber = 9999;

// A lone byte at a header position still tells a line from the variables
// area when, as the number's high byte, it puts the number above 9999
// whatever the low byte would be (every variable's first byte does).
constexpr int kLowestVariablesHighByte = (kHighestLineNumber >> 8) + 1;

// The byte that ends the variables area in the Spectrum's memory. The ROM
// does not save it, but some tools do: as the area's very last byte it ends
// the scan, not a damaged record.
constexpr char kVariablesEndMarker = '\x80';

} // namespace

std::string BASICLineKey(std::int32_t lLineNumber) {
    return std::to_string(lLineNumber) + "_";
}

namespace {

// How many line headers the program area holds at most: one hop per header,
// so the list of lines is made once at its size rather than grown.
std::size_t CountLineHeaders(std::string_view sData) {
    std::size_t lCount = 0;
    for (std::size_t lOffset = 0; sData.size() - lOffset >= 4;) {
        if (ReadBE16(sData, lOffset) > kHighestLineNumber) break;
        ++lCount;
        lOffset += 4 + ReadLE16(sData, lOffset + 2);
        if (lOffset > sData.size()) break;
    }
    return lCount;
}

} // namespace

void ScanProgramArea(std::string_view sData, BASICAnalysis& result, ILogSink& log) {
    StepRunner runner(log, kProcedure, ErrorEnding::HappenedIn);
    // Numbers above 9999 end the area, so one mark per possible number says
    // which were listed already.
    std::bitset<kHighestLineNumber + 1> seen;
    result.Lines.reserve(result.Lines.size() + CountLineHeaders(sData));
    std::size_t lOffset = 0;
    while (lOffset < sData.size()) {
        const std::size_t lLeft = sData.size() - lOffset;
        if (lLeft < 2) {
            if (ByteAt(sData, lOffset) >= kLowestVariablesHighByte) break;
            runner.Report(InvalidArgumentError(), kStepLineHeader);
            result.Notes.push_back({DecodeNoteKind::LineHeaderCut, lOffset, {}});
            lOffset = sData.size();
            break;
        }
        const std::int32_t lNumber = ReadBE16(sData, lOffset);
        if (lNumber > kHighestLineNumber) break;
        if (lLeft < 4) {
            runner.Report(InvalidArgumentError(), kStepLineHeader);
            result.Notes.push_back({DecodeNoteKind::LineHeaderCut, lOffset, {}});
            lOffset = sData.size();
            break;
        }
        KeyedBASICLine line{BASICLineKey(lNumber), {}};
        line.oLine.SetLineNumber(lNumber);
        line.oLine.SetLineLength(ReadLE16(sData, lOffset + 2));
        line.oLine.SetBytes(
            sData.substr(lOffset + 4, static_cast<std::size_t>(line.oLine.LineLength())));
        lOffset += 4 + static_cast<std::size_t>(line.oLine.LineLength());
        if (!seen.test(static_cast<std::size_t>(lNumber))) {
            seen.set(static_cast<std::size_t>(lNumber));
            result.Lines.push_back(std::move(line));
        } else {
            result.Notes.push_back(
                {DecodeNoteKind::DuplicateLineNumber, static_cast<std::size_t>(lNumber), {}});
            runner.Report(AppError(ErrorNumber::DuplicateKey,
                                   "This key is already associated with an element of this "
                                   "collection"),
                          kStepAddLine);
        }
    }
    if (lOffset < sData.size()) result.VariablesOffset = lOffset;
}

void ScanVariablesArea(std::string_view sArea, BASICAnalysis& result, ILogSink& log) {
    std::string_view rest = sArea;
    while (!rest.empty()) {
        if (rest.size() == 1 && rest.front() == kVariablesEndMarker) break;
        const std::size_t lAt = sArea.size() - rest.size();
        clsBASICVar var;
        const VariableDecode decoded = var.CreateVariable(rest, log);
        if (decoded.eOutcome == VariableOutcome::Damaged) {
            // Logged by CreateVariable; no further record is sought in bytes
            // that can no longer be trusted.
            result.Notes.push_back({DecodeNoteKind::VariableDamaged, lAt, {}});
            return;
        }
        if (decoded.eOutcome == VariableOutcome::Decoded)
            result.Variables.push_back(std::move(var));
        if (decoded.lNext < 2) {
            // Not a variable record: the area is damaged or not a variables
            // area at all. Guessing where a next record might start would
            // list bytes as variables, so the scan ends here.
            StepRunner(log, kProcedure, ErrorEnding::HappenedIn)
                .Report(InvalidArgumentError(), kStepNotAVariable);
            result.Notes.push_back({DecodeNoteKind::NotAVariable, lAt, {}});
            return;
        }
        const auto lSkip = static_cast<std::size_t>(decoded.lNext - 1);
        rest = lSkip < rest.size() ? rest.substr(lSkip) : std::string_view{};
    }
}

BASICAnalysis AnalyzeBlock(std::string_view sData, ILogSink& log) {
    BASICAnalysis result;
    StepRunner runner(log, kProcedure, ErrorEnding::HappenedIn);
    if (!runner.Run(kStepProgramArea, [&] { ScanProgramArea(sData, result, log); }))
        result.Notes.push_back({DecodeNoteKind::ProgramUnreadable, 0, {}});
    if (result.VariablesOffset && !runner.Run(kStepVariablesArea, [&] {
            ScanVariablesArea(sData.substr(*result.VariablesOffset), result, log);
        }))
        result.Notes.push_back({DecodeNoteKind::VariablesUnreadable, *result.VariablesOffset, {}});
    return result;
}

} // namespace varnex

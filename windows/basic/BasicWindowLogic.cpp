/*
 * Holds the BASIC window's decisions on a private copy of one disk file record. CopyRecord must
 * run first. AnalyzeBlock then fills the analysis and the hidden-number status that Listing,
 * ShowVariables, PrintLines and the saves read. Faults go to the activity log through StepRunner
 * with fixed step numbers, while questions and results go through the context's prompt. SaveAs
 * picks the format from the path: it hands the record to SaveRecord for a tape image, or writes
 * the listing itself in SaveText.
 */
#include "BasicWindowLogic.h"

#include "AppError.h"
#include "FileWriters.h"
#include "RecordSave.h"
#include "SharedListing.h"
#include "StepRunner.h"
#include "TextListing.h"

#include <unordered_set>

namespace varnex {

// The YES, NO and CANCEL in the text match the buttons SaveText maps to append, overwrite and
// Cancelled.
const char* const kAppendQuestion =
    "Answering YES will APPEND listing to existing text file;\r\n"
    "answering NO will OVERWRITE; answering CANCEL, will not save anything.\r\n"
    "Pick one:";

namespace {

// Step numbers of the messages logged by ShowVariables and by the save.
constexpr int kStepAddRow = 2;
// The step number under which a failed text write is logged.
constexpr int kStepWriteText = 3;

} // namespace

bool BasicWindowLogic::CopyRecord(int lIndex) {
    // A negative or out-of-range index leaves the current copy unchanged.
    if (lIndex < 0 || static_cast<std::size_t>(lIndex) >= m_ctx.DiskFiles.size()) return false;
    m_file = m_ctx.DiskFiles[static_cast<std::size_t>(lIndex)];
    return true;
}

std::string BasicWindowLogic::Caption() const {
    return m_ctx.MessageTitle() + " - " + m_file.Entry.Name;
}

void BasicWindowLogic::AnalyzeBlock() {
    // The analysis logs its own faults into the activity log and keeps what it could read.
    m_analysis = varnex::AnalyzeBlock(m_file.Data, m_ctx.ActivityLog);
    // The hidden-number check reads the raw data, not the analysis.
    m_sHiddenNumberStatus = varnex::HiddenNumberStatus(FindHiddenNumberMismatches(m_file.Data));
}

std::string BasicWindowLogic::Listing() const {
    return ListingText(m_analysis.Lines, m_bExpand);
}

std::vector<VariableRow> BasicWindowLogic::ShowVariables() {
    StepRunner steps(m_ctx.ActivityLog, "ShowVariables", ErrorEnding::HappenedIn);
    std::vector<VariableRow> rows;
    std::unordered_set<std::string> keys;
    for (const auto& var : m_analysis.Variables) {
        // insert fails for a repeated name. With two variables named "a", the first gets its row,
        // and the second is logged as DuplicateKey at step 2 and left out.
        if (!keys.insert(var.VariableName()).second) {
            steps.Report(AppError(ErrorNumber::DuplicateKey,
                                  "This key is already associated with an element of this "
                                  "collection"),
                         kStepAddRow);
            continue;
        }
        rows.push_back({var.VariableName(), var.VariableTypeString(), var.VariableValues()});
    }
    return rows;
}

std::vector<std::string> BasicWindowLogic::PrintLines() const {
    std::vector<std::string> lines;
    lines.reserve(m_analysis.Lines.size() + m_analysis.Variables.size() + 2);
    // The two headings pad to the same width: 7 + 24 and 9 + 22 are both 31. The leading CR LF on
    // the second heading gives the blank line before it.
    lines.push_back("PROGRAM" + std::string(24, '-'));
    for (const auto& line : m_analysis.Lines)
        lines.push_back(m_bExpand ? line.oLine.ExpandedLine() : line.oLine.UnexpandedLine());
    lines.push_back("\r\nVARIABLES" + std::string(22, '-'));
    for (const auto& var : m_analysis.Variables)
        lines.push_back(var.VariableName() + " - " + var.VariableTypeString() + " - " +
                        var.VariableValues());
    return lines;
}

std::string BasicWindowLogic::PrintSubTitle() const {
    return std::to_string(m_file.DataLength) + " bytes";
}

std::string BasicWindowLogic::SuggestedSaveName() const {
    return varnex::SuggestedSaveName(m_file.Entry.Name);
}

BasicSaveOutcome BasicWindowLogic::SaveAs(const std::string& sPath, bool bUnicode) {
    // Only tape and listing formats are recognised. SaveFormatFor decides from the path.
    static constexpr SaveFormat kBasicSaveFormats[] = {SaveFormat::Tape, SaveFormat::Listing};
    const SaveFormat format = SaveFormatFor(sPath, kBasicSaveFormats);
    // The listing path writes by itself, and no WriterContext is built for it.
    if (format == SaveFormat::Listing) return SaveText(sPath, bUnicode);
    WriterContext writer{m_ctx.ActivityLog, m_ctx.Prompt, m_ctx.Files, m_ctx.Busy,
                         m_ctx.MessageTitle()};
    // Any result other than Saved or Ignored is reported as Failed.
    switch (SaveRecord(m_file, sPath, format, writer)) {
    case SaveResult::Saved:
        return BasicSaveOutcome::TapeSaved;
    case SaveResult::Ignored:
        return BasicSaveOutcome::Unrecognised;
    default:
        return BasicSaveOutcome::Failed;
    }
}

BasicSaveOutcome BasicWindowLogic::SaveText(const std::string& sPath, bool bUnicode) {
    bool bAppend = false;
    // The question is asked only when the file exists, so a new file is always written with
    // Replace.
    if (m_ctx.Files.Exists(sPath)) {
        // The platform's message boxes offer Yes, No and Cancel only with the
        // exclamation icon.
        switch (m_ctx.Prompt.Show(kAppendQuestion, MessageStyle::ExclamationYesNoCancel,
                                  m_ctx.MessageTitle() + " - Confirmation")) {
        case MessageButton::Yes:
            bAppend = true;
            break;
        case MessageButton::No:
            break;
        // Cancel, or any other answer, ends the save before anything is built or written.
        default:
            return BasicSaveOutcome::Cancelled;
        }
    }
    // The bytes are built before the write. Unicode takes the shared listing form, expanded or not
    // as m_bExpand says, and otherwise the listing as shown goes through TextListingBytes.
    const std::string bytes =
        bUnicode ? SharedListingFileBytes(m_analysis.Lines, m_bExpand
                                                                ? SharedListingForm::UnicodeExpanded
                                                                : SharedListingForm::Unicode)
                 : TextListingBytes(Listing());
    StepRunner steps(m_ctx.ActivityLog, "mnuFileSaveAs", ErrorEnding::HappenedIn);
    // The write runs as step 3 under "mnuFileSaveAs". A false result from Run leads to the failure
    // message and Failed instead of the saved message.
    if (!steps.Run(kStepWriteText, [&] {
            if (bAppend)
                m_ctx.Files.Append(sPath, bytes);
            else
                m_ctx.Files.Replace(sPath, bytes);
        })) {
        m_ctx.Prompt.Show(kSaveFailedMessage, MessageStyle::ExclamationOK, m_ctx.MessageTitle());
        return BasicSaveOutcome::Failed;
    }
    m_ctx.Prompt.Show(SavedMessage(sPath), MessageStyle::InformationOK, m_ctx.MessageTitle());
    return BasicSaveOutcome::TextSaved;
}

} // namespace varnex

#pragma once
// What the BASIC window decides, without a widget: its copy of the file
// record and the analysis of it, the listing text, the rows of the
// variables table, the print-out, the saving, and the line about hidden
// numbers. frmBasic only shows what this gives and passes the user's
// choices back.

#include "AppContext.h"
#include "BasicAnalysis.h"
#include "HiddenNumbers.h"
#include "OpusFileInfo.h"

#include <string>
#include <vector>

namespace varnex {

struct VariableRow {
    std::string sName; // also the row's key: unique in the table
    std::string sType;
    std::string sContents;
};

enum class BasicSaveOutcome {
    TapeSaved,
    TextSaved,
    Cancelled,    // the user cancelled the append / overwrite question
    Failed,       // logged; the user was told nothing was saved
    Unrecognised, // neither TAP nor TXT; the user was told
};

// The question asked before writing over an existing text file.
extern const char* const kAppendQuestion;

class BasicWindowLogic {
public:
    explicit BasicWindowLogic(AppContext& ctx) : m_ctx(ctx) {}

    // Takes a copy of DiskFiles[lIndex]; false when there is no such file.
    bool CopyRecord(int lIndex);
    const OpusFileInfo& File() const { return m_file; }

    // AppTitle + AppVersion + " - " + the file's expanded name.
    std::string Caption() const;

    // Splits the copy into its lines and variables (faults are logged by the
    // analysis, which goes on with what it has).
    void AnalyzeBlock();
    const BASICAnalysis& Analysis() const { return m_analysis; }

    void SetExpandControlCodes(bool bExpand) { m_bExpand = bExpand; }

    // The listing as shown: every line, expanded or plain, followed by CR LF.
    std::string Listing() const;

    // One row per variable in stored order. A name that already has a row
    // cannot have a second one: that variable is logged in ShowVariables'
    // own words and left out, and the rest still get their rows.
    std::vector<VariableRow> ShowVariables();

    // The lines PrintCollection prints: the PROGRAM heading, the listing,
    // the VARIABLES heading (after a blank line; there even without
    // variables) and every variable, duplicates included.
    std::vector<std::string> PrintLines() const;
    std::string PrintSubTitle() const; // "674 bytes"

    // The name the save dialog starts with: the expanded name without its
    // padding spaces, and with no character a path would take as a folder.
    std::string SuggestedSaveName() const;

    // Saves by sPath's extension: TAP appends the record to a tape image,
    // TXT writes the listing as shown (asking first whether to append to an
    // existing file or replace it), in Unicode characters (UTF-8) when
    // bUnicode; anything else is refused with a message.
    BasicSaveOutcome SaveAs(const std::string& sPath, bool bUnicode = false);

    // The status line naming lines with tampered hidden numbers, or "".
    const std::string& HiddenNumberStatus() const { return m_sHiddenNumberStatus; }

private:
    AppContext& m_ctx;
    OpusFileInfo m_file;
    BASICAnalysis m_analysis;
    bool m_bExpand = false;
    std::string m_sHiddenNumberStatus;

    BasicSaveOutcome SaveText(const std::string& sPath, bool bUnicode);
};

} // namespace varnex

#pragma once
// What the bytes window decides, without a widget: its copy of the file
// record and the dump of it, the grid's layout, the text a selection
// copies, the status line, the print-out, the byte a typed address leads to
// and the search. frmCode shows what this gives and passes the user's
// choices back; every text it copies or prints comes from the dump, never
// back from the grid's cells.

#include "AppContext.h"
#include "CodeSearch.h"
#include "HexDump.h"
#include "OpusFileInfo.h"
#include "PrintCollection.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varnex {

class CodeWindowLogic {
public:
    explicit CodeWindowLogic(AppContext& ctx) : m_ctx(ctx) {}

    // Takes a copy of DiskFiles[lIndex] and makes its dump; AppError 9
    // "Subscript out of range" when there is no such file.
    void CopyRecord(int lIndex);
    const OpusFileInfo& File() const { return m_file; }
    // The rows the grid shows under its header: none for a file without bytes.
    const HexDump& Dump() const { return m_dump; }

    // AppTitle + AppVersion + " - " + the file's expanded name.
    std::string Caption() const;

    // The grid's layout string, made from the dump's columns.
    static std::string GridFormatString();

    // The byte cells of the block between the anchor (lRow, lCol) and the
    // end cell, as Copy Selection puts them on the clipboard ("3E 01 CD ");
    // nothing when the block holds no byte.
    std::optional<std::string> SelectionText(int lRow, int lCol, int lRowSel, int lColSel) const;

    // The status line about the cursor and the selection.
    std::string StatusText(int lRow, int lCol, int lRowSel, int lColSel) const;

    // The lines and subtitle ("20 bytes") of the print-out, and the printing
    // of them under the file's name.
    std::vector<std::string> PrintLines() const;
    std::string PrintSubTitle() const;
    PrintResult Print(IPrinterDialog& dialog, IPrinterSurface& printer, const PrintFont& font,
                      std::function<void()> doEvents) const;

    // Go To Address: the file's range as offered ("#8000 to #8013"; empty
    // for a file without bytes, which has no address to go to), and the byte
    // a typed address leads to. An address outside the file is refused with
    // a message naming the range, and gives nothing.
    std::string AddressRange() const;
    std::optional<std::size_t> ByteForTypedAddress(const std::string& sTyped) const;

    // Searches the file's bytes for a pattern as typed (UTF-8); "Target
    // string [...] not found!" and nothing when the pattern is not there.
    std::optional<std::int32_t> Find(std::int32_t eSearchType, const std::string& sTypedUtf8);
    const CodeSearch& Search() const { return m_search; }

private:
    AppContext& m_ctx;
    OpusFileInfo m_file;
    HexDump m_dump;
    CodeSearch m_search;
};

} // namespace varnex

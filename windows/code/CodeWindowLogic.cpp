/*
 * Holds the bytes window's copy of one file record and the hex dump made from it, and derives
 * everything the window shows or prints from those two. CopyRecord must run first, since every
 * other method reads m_file or m_dump. Selection text, print lines and status text come from the
 * dump and the file's bytes, not from the widget. Address lookups and searches report failures to
 * the user through the context's prompt before returning nothing.
 */
#include "CodeWindowLogic.h"

#include "AppError.h"
#include "ByteString.h"
#include "DumpNavigation.h"
#include "DumpSelection.h"
#include "core/FormatString.h"

namespace varnex {

namespace {

// DumpAlign::General, and any value not listed, falls through to the General return below.
vor::ColumnAlign GridAlign(DumpAlign eAlign) {
    switch (eAlign) {
    case DumpAlign::Left:
        return vor::ColumnAlign::Left;
    case DumpAlign::Centre:
        return vor::ColumnAlign::Centre;
    case DumpAlign::General:
        break;
    }
    return vor::ColumnAlign::General;
}

} // namespace

// The index is checked before copying. m_file holds its own copy, so later changes to DiskFiles do
// not reach the window.
void CodeWindowLogic::CopyRecord(int lIndex) {
    if (lIndex < 0 || lIndex >= static_cast<int>(m_ctx.DiskFiles.size()))
        throw AppError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
    m_file = m_ctx.DiskFiles[static_cast<std::size_t>(lIndex)];
    m_dump = BuildHexDump(m_file);
    // A file without bytes has nothing to show beneath the header.
    if (m_file.Data.empty()) m_dump.rows.clear();
}

std::string CodeWindowLogic::Caption() const {
    return m_ctx.MessageTitle() + " - " + m_file.Entry.Name;
}

std::string CodeWindowLogic::GridFormatString() {
    std::vector<vor::FormatColumn> columns;
    for (const DumpColumn& column : DumpColumns())
        columns.push_back({column.sText, GridAlign(column.eAlign)});
    return vor::MakeFormatString(columns);
}

std::optional<std::string> CodeWindowLogic::SelectionText(int lRow, int lCol, int lRowSel,
                                                          int lColSel) const {
    // Each cell's text is read back from m_dump, so the copy does not depend on what the grid
    // widget holds.
    return DumpSelectionText(lRow, lCol, lRowSel, lColSel,
                             [this](int r, int c) { return DumpCellText(m_dump, r, c); });
}

std::string CodeWindowLogic::StatusText(int lRow, int lCol, int lRowSel, int lColSel) const {
    return DumpStatusText(m_file.Data, DumpAddressBase(m_file), lRow, lCol, lRowSel, lColSel);
}

std::vector<std::string> CodeWindowLogic::PrintLines() const {
    return DumpPrintLines(m_dump);
}

std::string CodeWindowLogic::PrintSubTitle() const {
    return std::to_string(m_file.DataLength) + " bytes";
}

PrintResult CodeWindowLogic::Print(IPrinterDialog& dialog, IPrinterSurface& printer,
                                   const PrintFont& font, std::function<void()> doEvents) const {
    // The context's prompt, activity log, busy state and title are lent to the printing; doEvents
    // is moved into it.
    PrintContext pc{printer,    m_ctx.Prompt,         m_ctx.ActivityLog,
                    m_ctx.Busy, m_ctx.MessageTitle(), std::move(doEvents)};
    return PrintCollection(m_file.Entry.Name, PrintLines(), dialog, PrintSubTitle(), font, pc);
}

std::string CodeWindowLogic::AddressRange() const {
    const std::size_t nBytes = m_file.Data.size();
    if (nBytes == 0) return {};
    const std::uint32_t lBase = DumpAddressBase(m_file);
    // The end address wraps into 16 bits: base #FFF0 with 32 bytes gives #FFF0 + 31 = #1000F,
    // masked to #000F.
    return "#" + Hex(lBase, 4) + " to #" + Hex((lBase + nBytes - 1) & 0xFFFF, 4);
}

std::optional<std::size_t> CodeWindowLogic::ByteForTypedAddress(const std::string& sTyped) const {
    const std::optional<std::size_t> lByte =
        ByteForAddress(sTyped, DumpAddressBase(m_file), m_file.Data.size());
    // The message quotes the text exactly as typed, together with the file's valid range.
    if (!lByte)
        m_ctx.Prompt.Show("[" + sTyped + "] is not an address of this file (" + AddressRange() +
                              ").",
                          MessageStyle::ExclamationOK, m_ctx.MessageTitle());
    return lByte;
}

std::optional<std::int32_t> CodeWindowLogic::Find(std::int32_t eSearchType,
                                                  const std::string& sTypedUtf8) {
    // m_search persists between calls, so the same pattern and kind again continue after the
    // previous match rather than finding it a second time.
    const CodeSearchHit hit = m_search.FindTyped(m_file.Data, eSearchType, sTypedUtf8);
    if (!hit.bFound) {
        m_ctx.Prompt.Show("Target string [" + sTypedUtf8 + "] not found!",
                          MessageStyle::ExclamationOK, m_ctx.MessageTitle());
        return std::nullopt;
    }
    return hit.lByte;
}

} // namespace varnex

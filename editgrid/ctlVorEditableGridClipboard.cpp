// The clipboard keys of ctlVorEditableGrid: copy and cut take the current
// cell's text, paste writes the whole clipboard text into every selected cell.

#include "core/GridRules.h"
#include "ctlVorEditableGrid.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vor {

namespace {

constexpr int kHourglassPointer = 11;

// The hourglass on the inner grid while a paste fills its block; the pointer
// the host had set comes back however the paste ends.
class BusyPointerGuard {
public:
    explicit BusyPointerGuard(FlexGrid& grid) : m_grid(grid), m_lSaved(grid.MousePointer()) {
        m_grid.SetMousePointer(kHourglassPointer);
    }
    ~BusyPointerGuard() { m_grid.SetMousePointer(m_lSaved); }
    BusyPointerGuard(const BusyPointerGuard&) = delete;
    BusyPointerGuard& operator=(const BusyPointerGuard&) = delete;

private:
    FlexGrid& m_grid;
    int m_lSaved;
};

void PutOnClipboard(const QString& sText) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(sText);
}

} // namespace

void ctlVorEditableGrid::CopyCell() {
    const QString sText = m_grid->Text();
    bool bCancel = false;
    emit BeforeCopy(m_grid->Row(), m_grid->RowSel(), m_grid->Col(), m_grid->ColSel(), sText,
                    bCancel);
    if (bCancel) return;
    PutOnClipboard(sText);
}

void ctlVorEditableGrid::CutCell() {
    const QString sText = m_grid->Text();
    bool bCancel = false;
    emit BeforeCut(m_grid->Row(), m_grid->RowSel(), m_grid->Col(), m_grid->ColSel(), sText,
                   bCancel);
    if (bCancel) return;
    PutOnClipboard(m_grid->Text());
    m_grid->SetText(QString());
}

void ctlVorEditableGrid::PasteBlock() {
    const int lRow = m_grid->Row();
    const int lRowSel = m_grid->RowSel();
    const int lCol = m_grid->Col();
    const int lColSel = m_grid->ColSel();
    bool bCancel = false;
    emit BeforePaste(lRow, lRowSel, lCol, lColSel, QGuiApplication::clipboard()->text(), bCancel);
    if (bCancel) return;
    const BusyPointerGuard busy(*m_grid);
    // Read again: the handler may have put something else on the clipboard.
    const QString sText = QGuiApplication::clipboard()->text();
    const CellBlock block = OrderedBlock(lRow, lRowSel, lCol, lColSel);
    for (int r = block.lTop; r <= block.lBottom; ++r)
        for (int c = block.lLeft; c <= block.lRight; ++c)
            m_grid->SetTextMatrix(r, c, sText);
}

} // namespace vor

#pragma once
// The bytes window: one file of the current disk as a hex dump, one row per
// 16 bytes with the Spectrum address of the row's first byte, the byte values
// and the printable characters. The dump lives in the editable grid control,
// kept read-only. From here the user copies a run of bytes as text, searches
// the bytes, prints the dump and saves the file as a raw or a tape file.
//
// Each window holds its own copy of the file record, so a later change of the
// disk leaves it alone.

#include "AppContext.h"
#include "CodeCommonDialog.h"
#include "CodeWindowLogic.h"

#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <string>

class QAction;

namespace vor {
class ctlVorEditableGrid;
}

namespace varnex {

class ElidedLabel;

class frmCode : public QMainWindow {
    Q_OBJECT

public:
    // Throws AppError 429 when the grid control cannot be created.
    explicit frmCode(AppContext& ctx, QWidget* parent = nullptr);
    ~frmCode() override;

    // Copies DiskFiles[lIndex], fills the dump and shows the window. False
    // (after telling the user) when the file could not be shown.
    bool ShowOpusBytes(int lIndex);

    // The grid's layout for a dump, then the dump of the record.
    void SetupGrid();
    void FillGrid();

    const CodeWindowLogic& Logic() const { return m_logic; }
    const OpusFileInfo& FileRecord() const { return m_logic.File(); }
    vor::ctlVorEditableGrid* degBytes() const { return m_degBytes; }
    const std::string& LastSearchText() const { return m_logic.Search().LastSearchText(); }
    std::int32_t LastSearchPos() const { return m_logic.Search().LastSearchPos(); }
    // The status line: the byte under the cursor and the selection.
    QString StatusText() const;

    // Puts another save and printer dialog in place of the platform's.
    void SetCommonDialog(std::unique_ptr<ICodeCommonDialog> cdgIO);

    // The menu commands.
    void mnuFileSaveAs_Click();
    void mnuFilePrint_Click();
    void mnuEditCopySelection_Click();
    void mnuEditSearch_Click();
    void mnuEditSelectAll_Click();
    void mnuEditGoToAddress_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenus();
    void UpdateStatus();
    // Makes byte lByte the current cell, highlighted to the row's character
    // column, and scrolls its row to the top.
    void ShowByte(std::int32_t lByte);
    // Runs one of the window's own actions; a failure nobody expects is
    // logged and shown instead of escaping into the event loop.
    template <typename F> bool Guarded(const char* sProcedure, F&& action);

    AppContext& m_ctx;
    CodeWindowLogic m_logic;
    ByteString m_diskImage; // the disk the file came from, for Show Disk Window
    std::unique_ptr<ICodeCommonDialog> m_cdgIO;
    vor::ctlVorEditableGrid* m_degBytes = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuEditCopySelection = nullptr;
    QAction* mnuEditSearch = nullptr;
    QAction* mnuEditReplace = nullptr;
    QAction* mnuEditSelectAll = nullptr;
    QAction* mnuEditGoToAddress = nullptr;
    ElidedLabel* m_lblStatus = nullptr;
};

// The viewer opener the main window calls for the bytes view of a file.
bool OpenBytesWindow(AppContext& ctx, int lIndex);

} // namespace varnex

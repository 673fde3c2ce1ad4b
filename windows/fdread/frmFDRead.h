#pragma once
// The disk read window: reads a whole Opus floppy side by side through the
// floppy layer, shows each side's result as it goes, and makes the disk the
// new current image unless the user cancelled. The read runs on the
// interface thread and lets the window breathe after every side, which is
// how its Cancel button gets through.

#include "AppContext.h"
#include "FloppyPort.h"
#include "OpusDiskReader.h"

#include <QDialog>

class QAction;
class QActionGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace varnex {

class frmFDRead : public QDialog {
    Q_OBJECT
public:
    frmFDRead(AppContext& ctx, IFloppyPort& port, QWidget* owner = nullptr);

    // True when the user cancelled the last read and no read before it in
    // this window finished: DiskImage is then as it was before the window.
    bool Canceled() const { return m_bCanceled && !m_bAnyReadFinished; }
    // Of the disk that became DiskImage, the sides whose unreadable sectors
    // were filled.
    int SidesFilled() const { return m_lSidesFilled; }
    // Of the disk that became DiskImage, which sectors were read and which
    // filled.
    const SectorMap& ReadMap() const { return m_readMap; }
    bool Reading() const { return m_bReading; }
    std::uint8_t FillerByte() const { return m_byFiller; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenu();
    void BuildControls();
    void cmdRead_Click();
    void cmdCancel_Click();
    void SetReading(bool bReading);
    DiskReadOptions Options() const;

    AppContext& m_ctx;
    IFloppyPort& m_port;
    bool m_bCanceled = false;
    bool m_bAnyReadFinished = false;
    int m_lSidesFilled = 0;
    SectorMap m_readMap;
    bool m_bReading = false;
    std::uint8_t m_byFiller = 0xE5;

    QMenuBar* m_menuBar = nullptr;
    QMenu* m_mnuOptions = nullptr;
    QAction* m_mnuOptionsDoubleStep = nullptr;
    QAction* m_mnuOptionsDoubleSidedFloppy = nullptr;
    QAction* m_mnuOptionsSectorBySectorRead = nullptr;
    QAction* m_mnuOptionsFillerByteForErrorSectorsZero = nullptr;
    QAction* m_mnuOptionsFillerByteForErrorSectorsE5 = nullptr;

    QLineEdit* m_txtDrive = nullptr;
    QPushButton* m_cmdRead = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QGroupBox* m_fmeProgress = nullptr;
    QLineEdit* m_txtTrack = nullptr;
    QLineEdit* m_txtHead = nullptr;
    QLineEdit* m_txtSector = nullptr;
    QPlainTextEdit* m_txtTkInfo = nullptr;
};

} // namespace varnex

#pragma once
// frmScreen: one file of the disk shown as a ZX Spectrum SCREEN$ through the
// screen control, with zoom, attribute and FLASH switches, its own palette
// window, and the picture copied, printed or saved. Each window works on its
// own copy of the file's record, so a later change of disk leaves it alone.

#include "OpusFileInfo.h"
#include "SaveDialog.h"

#include <QMainWindow>
#include <QSize>

#include <array>
#include <functional>

class QAction;
class QPrinter;
class QScrollArea;

namespace pixmosa {
class ZXScreen;
} // namespace pixmosa

namespace varnex {

struct AppContext;
class frmScreenSettings;

class frmScreen : public QMainWindow {
    Q_OBJECT
public:
    // The save dialog: the chosen path, or false when cancelled.
    using SaveDialog = std::function<bool(QWidget* parent, const SaveDialogRequest& request,
                                          QString& sChosenPath)>;
    // The platform's printer dialog over `printer`: false when cancelled.
    using PrinterDialog =
        std::function<bool(QWidget* parent, const QString& sTitle, QPrinter& printer)>;

    explicit frmScreen(AppContext& ctx, QWidget* parent = nullptr);
    ~frmScreen() override;

    // Takes DiskFiles[lIndex] and shows it. False when the file cannot be
    // shown as a screen (the user has been told why); the caller closes the
    // window then.
    bool ShowOpusScreen(int lIndex);

    // The commands, as the menus run them.
    void mnuScreenSize_Click(int lIndex); // zoom lIndex + 1
    void mnuFileSaveAs_Click();
    void mnuFilePrint_Click();
    void mnuEditCopySCREEN_Click();
    void mnuScreenAdjustPalettes_Click();

    pixmosa::ZXScreen* zxsScr() const { return m_zxsScr; }
    frmScreenSettings* PaletteWindow() const { return m_frmSettings; }
    const OpusFileInfo& FileInfo() const { return m_FileInfo; }
    QAction* mnuScreenSize(int lIndex) const {
        return m_mnuScreenSize.at(static_cast<std::size_t>(lIndex));
    }

    // The platform's own dialogs, which a new window uses.
    static SaveDialog PlatformSaveDialog();
    static PrinterDialog PlatformPrinterDialog();
    // Tests and other front ends put their own dialogs in place.
    void SetSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }
    void SetPrinterDialog(PrinterDialog dialog) { m_printerDialog = std::move(dialog); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenus();
    void SizeWindow(int k);
    void ClearSizeChecks();
    void PlaceControlForFactor(int k);
    void ConnectPaletteWindow();

    AppContext& m_ctx;
    OpusFileInfo m_FileInfo;
    ByteString m_diskImage;        // the disk the file came from, for Show Disk Window
    QScrollArea* m_area = nullptr; // holds the control's client area
    pixmosa::ZXScreen* m_zxsScr = nullptr;
    std::string m_sControlError; // why the control could not be created
    frmScreenSettings* m_frmSettings = nullptr;

    std::array<QAction*, 3> m_mnuScreenSize{};
    QAction* m_mnuScreenFLASH = nullptr;
    QAction* m_mnuScreenATTR = nullptr;

    // The window size the last size command asked for, and its zoom: a
    // resize to it is the command's own and keeps its check mark; any other
    // is a hand resize.
    QSize m_commandedSize;
    int m_lCommandedFactor = 0;

    SaveDialog m_saveDialog;
    PrinterDialog m_printerDialog;
};

// Opens a screen window over a copy of DiskFiles[lIndex]; the opener the
// main window calls for a SCREEN$ file.
bool OpenScreenWindow(AppContext& ctx, int lIndex);

} // namespace varnex

#pragma once
// The main window's decisions, apart from any widget: what the list shows
// for a catalogue, the caption, which commands are available, which viewer
// a file opens in, and the commands that replace or save the disk image
// with their messages.

#include "AppContext.h"
#include "DiskGeometry.h"
#include "OpusCatalogue.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnex {

// One row of the catalogue list.
struct CatalogueRow {
    std::optional<int> lFileIndex; // the file's element of DiskFiles; none on the blank-disk row
    std::string sName;             // the record's expanded name
    int lIcon = 7;                 // 2 to 7 (see DiskIcons)
    std::string sType;
    std::string sParam1;
    std::string sParam2;
    std::string sParam3;
    bool bHidden = false; // the name begins with CHR$ 0: hidden from the Spectrum's CAT
};

enum class ViewerKind { None, Program, Bytes, Screen };

// The window of a double click or Enter: BASIC opens as a program, arrays
// and CODE as bytes, a CODE file of exactly 6912 bytes as a screen; a file
// of any other type opens as bytes, which show whatever it holds.
ViewerKind ViewerForFile(const OpusFileInfo& file);

class DiskWindowLogic {
public:
    explicit DiskWindowLogic(AppContext& ctx) : m_ctx(ctx) {}

    // Where today's activity log is, for messages that point at it; none
    // until set.
    void SetLogFileSource(std::function<std::string()> todaysLogFile) {
        m_todaysLogFile = std::move(todaysLogFile);
    }
    std::string TodaysLogFile() const { return m_todaysLogFile ? m_todaysLogFile() : ""; }

    // FillFileList: the rows for ctx.DiskFiles, updating the disk name and
    // the blank flag.
    std::vector<CatalogueRow> FillFileList();

    // The caption: the message title, then " - [disk name]" once a disk has
    // been listed.
    std::string Caption() const;
    // "image.opd  ·  name  ·  n files  ·  b bytes" for the status bar (a
    // disk read from a drive says so in place of the file's name), with a
    // remark when the image does not look like an Opus disk, or when its
    // boot sector will not tell the Opus's DOS its geometry; empty with no
    // disk.
    std::string StatusText() const;

    const std::string& DiskName() const { return m_sDiskName; }
    // The image file the current disk came from; empty for a read disk.
    const std::string& ImagePath() const { return m_sImagePath; }
    bool Blank() const { return m_bBlank; }
    // The "Opus File" menu: there is a listing to act on.
    bool HasListing() const { return m_bListed; }
    // The view commands act on the selected file, so they follow the
    // selection: a shortcut works the moment a row is selected.
    bool ViewCommandsEnabled(bool bFileSelected) const {
        return m_bListed && !m_bBlank && bFileSelected;
    }

    // Opening an image file after the dialog: load, decode, and only then
    // make it the current disk. False when the user refused the file, it is
    // no file, could not be read or its catalogue did not decode, each told
    // with the path and the cause; the current disk and catalogue are then
    // unchanged.
    bool OpenImageFile(const std::string& sPath);

    // After the disk read window. lSidesFilled: sides whose unreadable
    // sectors the read filled, noted in the status bar. bCanceled: tell the user and keep the old
    // disk. Otherwise decode the (new or old) DiskImage; true when it was
    // listed, false after the catalogue error message.
    bool AfterPhysicalRead(bool bCanceled, int lSidesFilled = 0);

    // Where the image dialogs open: the current image's folder, else the
    // folder last chosen in one of them (kept in the settings file), else
    // none. The save dialog proposes the current image itself, or the disk's
    // name in that folder.
    std::string DialogFolder() const;
    std::string ProposedSavePath() const;
    // Keeps the folder of a path chosen in a dialog for the next one.
    void RememberDialogFolder(const std::string& sChosenPath);

    // Before the save dialog: false (after "No disk image to save!") when
    // there is no image to save.
    bool CanSaveImage();
    // After the save dialog: an empty path is a cancel ("Save canceled!").
    // The image is written whole to a temporary file beside the target and
    // renamed over it, so the file ends with the image and an old file is
    // never half written. True when saved; a failure is told with its cause
    // and where the log is.
    bool SaveImageAs(const std::string& sPath);
    // After a save: the disk is now the file at sPath.
    void SavedAs(const std::string& sPath) {
        m_sImagePath = sPath;
        m_bFromDrive = false;
    }
    // A disk made in the program: no file holds it yet, and no sector map
    // of an earlier capture or read describes it.
    void ShowUnsavedDisk() {
        m_sImagePath.clear();
        m_bFromDrive = false;
        m_ctx.DiskDetails = {};
    }

private:
    // The catalogue of `image`, what its reading noted kept in the log.
    std::optional<DiskCatalogue> ReadCatalogue(std::string_view image);
    void Tell(const std::string& sText);

    AppContext& m_ctx;
    std::function<std::string()> m_todaysLogFile;
    std::string m_sDiskName;
    std::string m_sImagePath;
    DiskGeometry m_layout; // the listed disk's, decided as it was listed
    int m_lSidesFilled = 0;
    bool m_bBlank = false;
    bool m_bListed = false;
    bool m_bFromDrive = false;
};

} // namespace varnex

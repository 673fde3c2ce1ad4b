#pragma once
// The main window's decisions, apart from any widget: what the list shows
// for a catalogue, the caption, which commands are available, which viewer
// a file opens in, and the commands that replace or save the disk image
// with their messages.

#include "AppContext.h"
#include "ChoiceQuestion.h"
#include "DiskGeometry.h"
#include "ImageSaveRules.h"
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
    // What became of the file's sectors that were not read whole
    // ("damaged sectors: 1 missing"); empty for a whole file.
    std::string sDamage;
};

enum class ViewerKind { None, Program, Bytes, Screen };

// What a save may do once it knows where it writes.
enum class SaveCheck {
    Write,         // nothing there would be lost
    SaveAsInstead, // the user chose another name
    Cancel,        // nothing is written
};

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
    // Where the questions with buttons of their own are asked; without
    // one, each is answered with its default button.
    void SetChooser(AskChoice ask) { m_ask = std::move(ask); }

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
    // The file (or KryoFlux set) the current disk came from; empty for a
    // read disk.
    const std::string& ImagePath() const { return m_sImagePath; }
    // Where Save writes without asking: the sector image the disk came from
    // or was saved as. Empty for a disk from a capture, a drive or a file
    // that is no plain Opus image, which Save saves as a new image instead.
    std::string SavePath() const { return m_bSaveInPlace ? m_sImagePath : std::string(); }
    bool Blank() const { return m_bBlank; }
    // Why the shown disk's catalogue is not listed (a sector of it was not
    // read whole); empty when it is.
    const std::string& CatalogueTrouble() const { return m_sCatalogueTrouble; }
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
    // unchanged. A file whose catalogue decodes but that does not look like
    // an Opus disk opens only when the user says so (No is the default).
    bool OpenImageFile(const std::string& sPath);

    // After the disk read window. lSidesFilled: sides whose unreadable
    // sectors the read filled, noted in the status bar. bCanceled: tell the user and keep the old
    // disk. Otherwise decode the (new or old) DiskImage; true when it was
    // listed, false after the catalogue error message.
    bool AfterPhysicalRead(bool bCanceled, int lSidesFilled = 0);

    // Where the image dialogs open: the current image's folder, else the
    // folder last chosen in one of them (kept in the settings file), else
    // none. The save dialog proposes the current image itself; for a disk
    // from a capture, or a file changed or not a plain image, a new ".opd"
    // name beside it; for a disk of no file, the disk's name in that folder.
    std::string DialogFolder() const;
    std::string ProposedSavePath() const;
    // Keeps the folder of a path chosen in a dialog for the next one.
    void RememberDialogFolder(const std::string& sChosenPath);

    // Before the save dialog: false (after "No disk image to save!") when
    // there is no image to save.
    bool CanSaveImage();
    // Before writing sPath: the file the disk came from changed since it
    // was opened or saved (Overwrite, Save As or Cancel; Save As is the
    // default), or a flux capture or another file that is no sector image
    // is there (Replace or Cancel; Cancel is the default).
    SaveCheck CheckSaveTarget(const std::string& sPath);
    // The image is written whole to a temporary file beside sPath and
    // renamed over it, so the file ends with the image and an old file is
    // never half written. True when saved; a failure is told with its cause
    // and where the log is. An empty path (a cancelled dialog) writes
    // nothing and says nothing.
    bool SaveImageAs(const std::string& sPath);
    // After a save: the disk is now the sector image at sPath, which Save
    // writes from now on.
    void SavedAs(const std::string& sPath);
    // "Disk image saved as [path].", for the status bar.
    static std::string SavedText(const std::string& sPath);
    // A disk made in the program: no file holds it yet, and no sector map
    // of an earlier capture or read describes it.
    void ShowUnsavedDisk() {
        ForgetImageFile();
        m_sCatalogueTrouble.clear();
        m_bFromDrive = false;
        m_ctx.DiskDetails = {};
    }

    // True when the image file the disk came from has changed since it was
    // opened or saved and the user has not yet been asked about this change.
    bool ImageFileChangedOutside();
    // Asks whether to reload the changed file; true for Yes. A No is
    // remembered, so the same change is not asked about again (a save still
    // asks before writing over it).
    bool AskReloadChangedFile();

private:
    // The catalogue of `image`, what its reading noted kept in the log.
    std::optional<DiskCatalogue> ReadCatalogue(std::string_view image);
    // The shown disk's free blocks; none for a disk the editor refuses.
    std::optional<std::size_t> FreeBlocks() const;
    // The files to list of a disk whose sector map is `map`: the
    // catalogue's, or (when a sector of the catalogue was not read whole)
    // only the disk's own entry where its sector came whole, the trouble
    // kept for the list and the status bar. None when nothing decodes.
    std::optional<std::vector<OpusFileInfo>> TrustedFiles(std::string_view image,
                                                          const SectorMap& map);
    void Tell(const std::string& sText);
    std::size_t Ask(const std::string& sText, std::vector<std::string> buttons,
                    std::size_t lDefault);
    void ForgetImageFile();
    // The image file's bytes are no longer those opened or last saved.
    bool FileDiffersFromKnown() const;

    AppContext& m_ctx;
    std::function<std::string()> m_todaysLogFile;
    std::string m_sDiskName;
    std::string m_sImagePath;
    std::string m_sShownName; // the file's name, or a KryoFlux set's folder's
    AskChoice m_ask;
    // The image file as it was opened or last saved, and a change of it the
    // user chose not to reload.
    std::optional<FileFingerprint> m_fileAsKnown;
    std::optional<FileFingerprint> m_changeDeclined;
    bool m_bSaveInPlace = false;
    DiskGeometry m_layout; // the listed disk's, decided as it was listed
    int m_lSidesFilled = 0;
    std::string m_sCatalogueTrouble;
    std::size_t m_lDamagedFiles = 0;
    bool m_bBlank = false;
    bool m_bListed = false;
    bool m_bFromDrive = false;
};

} // namespace varnex

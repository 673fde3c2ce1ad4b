#pragma once
// The BASIC program window: one file of the disk as a read-only listing on
// one tab and the table of its saved variables on the other, with copying,
// the listing font, control codes spelled out or not, printing, saving as a
// tape or a text file, and finding text.

#include "BasicWindowLogic.h"
#include "ElidedLabel.h"
#include "ListingFont.h"
#include "VariablesModel.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QTabBar;
class QTreeView;

namespace varnex {

// The dialogs the window shows, as a seam: the program shows the platform's
// (and its own font dialog); tests answer in their place.
struct BasicWindowDialogs {
    // The save dialog; the chosen path, or empty when cancelled.
    std::function<QString(QWidget* owner, const QString& sSuggestedName)> saveAs;
    // Whether the save dialog last accepted ended on the Unicode listing's
    // choice; not set: never.
    std::function<bool()> savedAsUnicodeListing;
    // The font dialog; nothing when cancelled.
    std::function<std::optional<ListingFont>(QWidget* owner, const ListingFont& start,
                                             const QString& sTitle)>
        chooseFont;
    // The printer dialog over the printer the listing is printed on; false
    // when cancelled.
    std::function<bool(QWidget* owner, QPrinter& printer)> setUpPrinter;
    // The text to find; nothing when cancelled.
    std::function<std::optional<QString>(QWidget* owner, const QString& sTitle,
                                         const QString& sLast)>
        askFindText;
};

BasicWindowDialogs PlatformBasicWindowDialogs();

class frmBasic : public QMainWindow {
    Q_OBJECT
public:
    explicit frmBasic(AppContext& ctx, BasicWindowDialogs dialogs = PlatformBasicWindowDialogs(),
                      QWidget* parent = nullptr);

    // Copies DiskFiles[lIndex] (and keeps the disk it came from), analyses it, fills both views and
    // shows the window without blocking, the listing focused. False (nothing shown) when there is
    // no such file.
    bool ShowOpusProgram(int lIndex);

    // The commands of the menus.
    void SaveAs();
    void Print();
    void Copy();
    void ChooseListingFont();
    void ToggleExpandControlCodes();
    void Find();
    void FindNext();

    // Shows the tab with key "PROGRAM" or "VARIABLES".
    void SelectTab(const QString& sKey);

    const BasicWindowLogic& Logic() const { return m_logic; }
    QTabBar* ProgVarsTabs() const { return m_tbsProgVars; }
    QPlainTextEdit* ListingView() const { return m_txtBasic; }
    QTreeView* VariablesView() const { return m_lvuVars; }
    ElidedLabel* HiddenNumbersLabel() const { return m_lblHiddenNumbers; }
    QAction* Action(const QString& sName) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildViews();
    void BuildMenus();
    void LoadListingFont();
    void ShowListing();
    void ShowVariables();
    void FitVariableColumns();
    void TabChosen(int lTab);
    bool FindInListing(const std::string& sNeedle);
    bool FindInVariables(const std::string& sNeedle);

    AppContext& m_ctx;
    BasicWindowDialogs m_dialogs;
    BasicWindowLogic m_logic;
    ByteString m_diskImage; // the disk the file came from, for Show Disk Window
    QString m_sLastFind;

    QTabBar* m_tbsProgVars = nullptr;
    QPlainTextEdit* m_txtBasic = nullptr;
    VariablesModel m_variables;
    QTreeView* m_lvuVars = nullptr;
    ElidedLabel* m_lblHiddenNumbers = nullptr;
    QAction* m_mnuEditExpandControlCodes = nullptr;
};

// The opener the main window calls through ViewerOpeners::program.
bool OpenBasicWindow(AppContext& ctx, int lIndex);

} // namespace varnex

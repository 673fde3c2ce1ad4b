/*
 * The BASIC program window shows a listing and a variables table on two tabs, with menus to save,
 * print, copy, search and pick the listing font. ShowOpusProgram loads a record into the window's
 * logic object, applies the font from the settings file, fills both views and shows the window.
 * The platform's dialogs reach the window through a BasicWindowDialogs set of functions, so the
 * window calls them without depending on particular dialogs. Search works on whichever view is
 * visible, and the last search text is kept for Find Next.
 */
#include "frmBasic.h"

#include "CommandGuard.h"
#include "CommonDialogs.h"
#include "DialogFolder.h"
#include "IPrinterSurface.h"
#include "ListingFontDialog.h"
#include "OpenViewerWindow.h"
#include "PrintCollection.h"
#include "QtPrinterDialog.h"
#include "QtPrinterSurface.h"
#include "QtText.h"
#include "SaveDialog.h"
#include "TextSearch.h"
#include "ViewerFileMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace varnex {

namespace {

constexpr const char* kProgramKey = "PROGRAM";
constexpr const char* kVariablesKey = "VARIABLES";

// Choices are description|pattern pairs, so this filter offers three: tape, text and Unicode
// listing.
const char* const kSaveFilter = "ZX Spectrum Tape Files (*.tap)|*.tap|Text file "
                                "(*.txt)|*.txt|Listing, Unicode (*.txt)|*.txt";
// The 1-based choice of kSaveFilter that writes the listing in UTF-8.
constexpr int kUnicodeListingChoice = 3;

// The design size of the window's inner area, 7800 x 4470 twips.
constexpr int kDesignWidth = 520;
// At 15 twips per pixel: 7800 / 15 = 520 and 4470 / 15 = 298.
constexpr int kDesignHeight = 298;

// The views show the listing with plain line feeds; the listing's CR LF
// pairs are what a saved file gets.
QString DisplayText(const std::string& sListing) {
    QString text = ToQString(sListing);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

BasicWindowDialogs PlatformBasicWindowDialogs() {
    BasicWindowDialogs d;
    // Shared by the two lambdas below: saveAs records whether the Unicode listing choice was
    // taken, and savedAsUnicodeListing reports it for the save that follows.
    auto bUnicode = std::make_shared<bool>(false);
    d.savedAsUnicodeListing = [bUnicode] { return *bUnicode; };
    d.saveAs = [bUnicode](QWidget* owner, const QString& sSuggestedName) {
        // The window asks its own question about an existing text file, and
        // a tape is appended to, never replaced: the dialog asks nothing.
        const std::optional<SaveDialogChoice> choice =
            AskSaveFile(owner, {QStringLiteral("Save current BASIC as..."), sSuggestedName,
                                QString::fromLatin1(kSaveFilter), 1, false});
        *bUnicode = choice && choice->lFilterIndex == kUnicodeListingChoice;
        // A cancelled dialog gives no choice, which resets the flag to false and returns an empty
        // path.
        return choice ? choice->sPath : QString();
    };
    d.chooseFont = [](QWidget* owner, const ListingFont& start,
                      const QString& sTitle) -> std::optional<ListingFont> {
        ListingFontDialog dialog(start, sTitle, owner);
        // Cancel gives nothing, so the caller keeps its font.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Choice();
    };
    d.setUpPrinter = [](QWidget* owner, QPrinter& printer) {
        return AskPrinterSetUp(owner, printer);
    };
    d.askFindText = [](QWidget* owner, const QString& sTitle, const QString& sLast) {
        return AskText(owner, sTitle, QStringLiteral("Find what:"), sLast);
    };
    return d;
}

frmBasic::frmBasic(AppContext& ctx, BasicWindowDialogs dialogs, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx), m_dialogs(std::move(dialogs)), m_logic(ctx) {
    setObjectName("frmBasic");
    BuildViews();
    BuildMenus();
    // The menu bar's height is added so that the area below it gets the design size.
    resize(kDesignWidth, kDesignHeight + menuBar()->sizeHint().height());
}

void frmBasic::BuildViews() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);

    m_tbsProgVars = new QTabBar(central);
    m_tbsProgVars->setObjectName("tbsProgVars");
    m_tbsProgVars->setExpanding(false);
    m_tbsProgVars->setDrawBase(false);
    const struct {
        const char* sCaption;
        const char* sKey;
        const char* sToolTip;
    } tabs[] = {{"&Program", kProgramKey, "Shows the program listing"},
                {"&Variables", kVariablesKey, "Shows the program's saved variables"}};
    for (const auto& tab : tabs) {
        // Each tab's key is kept as tab data, so TabChosen and SelectTab go by key rather than by
        // caption.
        const int i = m_tbsProgVars->addTab(QString::fromLatin1(tab.sCaption));
        m_tbsProgVars->setTabData(i, QString::fromLatin1(tab.sKey));
        m_tbsProgVars->setTabToolTip(i, QString::fromLatin1(tab.sToolTip));
    }
    m_tbsProgVars->setCurrentIndex(0);
    // The connection is made after the first selection, so building the tabs calls no TabChosen.
    connect(m_tbsProgVars, &QTabBar::currentChanged, this, &frmBasic::TabChosen);

    // Until the listing font is applied, both views show what the settings
    // file's defaults would give.
    const QFont startFont = ToQFont(ListingFont{});

    m_txtBasic = new QPlainTextEdit(central);
    m_txtBasic->setObjectName("txtBasic");
    m_txtBasic->setReadOnly(true);
    m_txtBasic->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_txtBasic->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtBasic->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_txtBasic->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_txtBasic->setFont(startFont);
    // The filter lets eventFilter keep menu shortcuts away from the view and add Ctrl+A.
    m_txtBasic->installEventFilter(this);

    m_lvuVars = new QTreeView(central);
    m_lvuVars->setObjectName("lvuVars");
    m_lvuVars->setModel(&m_variables);
    m_lvuVars->setRootIsDecorated(false);
    m_lvuVars->setUniformRowHeights(true);
    m_lvuVars->setAllColumnsShowFocus(true);
    m_lvuVars->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvuVars->setFont(startFont);
    for (int i = 0; i < VariablesModel::kColumnCount; ++i)
        m_lvuVars->setColumnWidth(i, m_lvuVars->logicalDpiX()); // one inch each
    m_lvuVars->installEventFilter(this);
    // The Program tab is shown first, so the table starts hidden.
    m_lvuVars->hide();

    layout->addWidget(m_tbsProgVars);
    layout->addWidget(m_txtBasic, 1);
    layout->addWidget(m_lvuVars, 1);
    setCentralWidget(central);

    m_lblHiddenNumbers = new ElidedLabel(this);
    m_lblHiddenNumbers->setObjectName("lblHiddenNumbers");
    statusBar()->addWidget(m_lblHiddenNumbers, 1);
    // Hidden until ShowOpusProgram has hidden-number text to show.
    statusBar()->hide();
}

void frmBasic::BuildMenus() {
    const auto add = [this](QMenu* menu, const char* sName, const char* sCaption,
                            const QKeySequence& keys, void (frmBasic::*command)()) {
        QAction* action = menu->addAction(QString::fromLatin1(sCaption));
        action->setObjectName(QString::fromLatin1(sName));
        action->setShortcut(keys);
        // A null command leaves the action unconnected, for actions handled through their own
        // signal.
        if (command) ConnectGuarded(action, this, m_ctx, [this, command] { (this->*command)(); });
        return action;
    };
    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName("mnuFile");
    add(mnuFile, "mnuFileSaveAs", "&Save As...", QKeySequence(Qt::CTRL | Qt::Key_S),
        &frmBasic::SaveAs);
    add(mnuFile, "mnuFilePrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P), &frmBasic::Print);
    AddViewerFileCommands(this, mnuFile, m_diskImage);

    QMenu* mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName("mnuEdit");
    add(mnuEdit, "mnuEditCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), &frmBasic::Copy);
    add(mnuEdit, "mnuEditFind", "&Find...", QKeySequence(Qt::CTRL | Qt::Key_F), &frmBasic::Find);
    add(mnuEdit, "mnuEditFindNext", "Find &Next", QKeySequence(Qt::Key_F3), &frmBasic::FindNext);
    mnuEdit->addSeparator()->setObjectName("mnuEditSep1");
    add(mnuEdit, "mnuEditListingFont", "Listing Fon&t...", QKeySequence(Qt::CTRL | Qt::Key_T),
        &frmBasic::ChooseListingFont);
    mnuEdit->addSeparator()->setObjectName("mnuEditSep2");
    m_mnuEditExpandControlCodes = add(mnuEdit, "mnuEditExpandControlCodes", "Expand Control Co&des",
                                      QKeySequence(Qt::CTRL | Qt::Key_D), nullptr);
    m_mnuEditExpandControlCodes->setCheckable(true);
    // Toggling, from the menu or from ToggleExpandControlCodes, changes the logic's setting and
    // redraws the listing.
    connect(m_mnuEditExpandControlCodes, &QAction::toggled, this, [this](bool bChecked) {
        m_logic.SetExpandControlCodes(bChecked);
        ShowListing();
    });
}

QAction* frmBasic::Action(const QString& sName) const {
    // Finds a menu action by the object name that add gave it; returns null when none has that
    // name.
    return findChild<QAction*>(sName);
}

bool frmBasic::ShowOpusProgram(int lIndex) {
    // An index with no record shows a message, leaves the window as it was and returns false.
    if (!m_logic.CopyRecord(lIndex)) {
        m_ctx.Prompt.Show("There is no file " + std::to_string(lIndex) + " on the current disk.",
                          MessageStyle::ExclamationOK, m_ctx.MessageTitle());
        return false;
    }
    m_diskImage = m_ctx.DiskImage;
    setWindowTitle(ToQString(m_logic.Caption()));
    // The block is analysed before the listing and the variables are drawn from it.
    m_logic.AnalyzeBlock();
    LoadListingFont();
    ShowListing();
    ShowVariables();
    m_lblHiddenNumbers->SetFullText(ToQString(m_logic.HiddenNumberStatus()));
    // The status bar is shown only when there is hidden-number text.
    statusBar()->setVisible(!m_logic.HiddenNumberStatus().empty());

    show();
    // Pending events, including those raised by show(), are handled before the listing takes
    // focus.
    QCoreApplication::processEvents();
    m_txtBasic->setFocus();
    return true;
}

void frmBasic::LoadListingFont() {
    const ListingFont font = ReadListingFont(m_ctx.Ini);
    const QFont qfont = ToQFont(font);
    for (QWidget* view : {static_cast<QWidget*>(m_txtBasic), static_cast<QWidget*>(m_lvuVars)}) {
        view->setFont(qfont);
        QPalette palette = view->palette();
        // The font's colour goes into each view's Text role, which ChooseListingFont reads back as
        // the starting colour.
        palette.setColor(QPalette::Text, ToQColor(font.lColor));
        view->setPalette(palette);
    }
    // Column widths depend on the font, so they are fitted again.
    FitVariableColumns();
}

void frmBasic::FitVariableColumns() {
    // Each column shows its widest text in the font now in use, and is never
    // narrower than an inch.
    for (int i = 0; i < VariablesModel::kColumnCount; ++i) {
        m_lvuVars->resizeColumnToContents(i);
        m_lvuVars->setColumnWidth(i, std::max(m_lvuVars->columnWidth(i), m_lvuVars->logicalDpiX()));
    }
}

void frmBasic::ShowListing() {
    // The lines stay where they were, so the view keeps its place.
    const int lScroll = m_txtBasic->verticalScrollBar()->value();
    m_txtBasic->setPlainText(DisplayText(m_logic.Listing()));
    m_txtBasic->verticalScrollBar()->setValue(lScroll);
}

void frmBasic::ShowVariables() {
    m_variables.SetRows(m_logic.ShowVariables());
    FitVariableColumns();
}

void frmBasic::SelectTab(const QString& sKey) {
    for (int i = 0; i < m_tbsProgVars->count(); ++i)
        if (m_tbsProgVars->tabData(i).toString() == sKey) m_tbsProgVars->setCurrentIndex(i);
}

void frmBasic::TabChosen(int lTab) {
    // Goes by the tab's key data, so a caption change does not affect which view is shown.
    const bool bProgram = m_tbsProgVars->tabData(lTab).toString() == QLatin1String(kProgramKey);
    QWidget* shown = bProgram ? static_cast<QWidget*>(m_txtBasic) : m_lvuVars;
    QWidget* hidden = bProgram ? static_cast<QWidget*>(m_lvuVars) : m_txtBasic;
    shown->show();
    hidden->hide();
    // The shown view takes the hidden one's place at once, not on the next
    // turn of the event loop.
    centralWidget()->layout()->activate();
    shown->setFocus();
}

bool frmBasic::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The views would take Ctrl+C (and the other keys of the menus) for
        // themselves; the menu's Copy copies the whole listing instead.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QAction* action : findChildren<QAction*>())
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed) return true;
    }
    if (watched == m_txtBasic && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+A is handled on key release and selects the whole listing.
        if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier))
            m_txtBasic->selectAll();
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmBasic::Copy() {
    // The part of the listing the user selected, or the whole of it.
    QString sText = m_txtBasic->toPlainText();
    // With the variables tab shown, or with nothing selected, the whole listing is copied.
    if (m_txtBasic->isVisibleTo(this) && m_txtBasic->textCursor().hasSelection()) {
        sText = m_txtBasic->textCursor().selectedText();
        // selectedText ends lines with U+2029, which is turned back into line feeds.
        sText.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(sText);
}

void frmBasic::ToggleExpandControlCodes() {
    // toggle() fires the toggled handler set up in BuildMenus, so the check mark and the listing
    // stay in step.
    m_mnuEditExpandControlCodes->toggle();
}

void frmBasic::ChooseListingFont() {
    const ListingFont start =
        FromQFont(m_txtBasic->font(), FromQColor(m_txtBasic->palette().color(QPalette::Text)));
    const std::optional<ListingFont> choice = m_dialogs.chooseFont(
        this, start, ToQString(m_ctx.MessageTitle() + " - Select listing font..."));
    if (!choice) return;
    WriteListingFont(m_ctx.Ini, *choice); // SaveListingFont
    // Reloading reads the keys back through their parsers, so the views show the font as the
    // settings file now holds it.
    LoadListingFont();
}

void frmBasic::Print() {
    const QFont font = m_txtBasic->font();
    // The printed lines use the listing view's font as it stands.
    PrintFont printFont;
    printFont.sName = font.family().toStdString();
    printFont.dSize = font.pointSizeF();
    printFont.bBold = font.bold();
    printFont.bItalic = font.italic();
    printFont.bUnderline = font.underline();
    printFont.bStrikeThrough = font.strikeOut();

    QPrinter printer(QPrinter::HighResolution);
    QtPrinterSurface surface(printer);
    QtPrinterDialog dialog([&] { return m_dialogs.setUpPrinter(this, printer); });
    PrintContext ctx{surface,    m_ctx.Prompt,         m_ctx.ActivityLog,
                     m_ctx.Busy, m_ctx.MessageTitle(), [] { QCoreApplication::processEvents(); }};
    PrintCollection(m_logic.File().Entry.Name, m_logic.PrintLines(), dialog,
                    m_logic.PrintSubTitle(), printFont, ctx);
}

void frmBasic::SaveAs() {
    const QString path = m_dialogs.saveAs(
        this, ToQString(InLastDialogFolder(m_ctx.Ini, m_logic.SuggestedSaveName())));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    m_logic.SaveAs(path.toStdString(),
                   m_dialogs.savedAsUnicodeListing && m_dialogs.savedAsUnicodeListing());
}

void frmBasic::Find() {
    const std::optional<QString> text =
        m_dialogs.askFindText(this, ToQString(m_ctx.MessageTitle() + " - Find"), m_sLastFind);
    // A cancelled or empty answer keeps the last search text.
    if (!text || text->isEmpty()) return;
    m_sLastFind = *text;
    FindNext();
}

void frmBasic::FindNext() {
    if (m_sLastFind.isEmpty()) {
        // With no text yet, Find asks for one; it calls FindNext only with a non-empty text, so
        // the two never loop.
        Find();
        return;
    }
    const std::optional<std::string> needle = SearchNeedle(m_sLastFind.toStdString());
    // A needle the code page cannot hold counts as not found; the visible view decides where to
    // search.
    const bool bFound = needle && (m_txtBasic->isVisibleTo(this) ? FindInListing(*needle)
                                                                 : FindInVariables(*needle));
    if (!bFound)
        m_ctx.Prompt.Show(SearchNotFoundMessage(m_sLastFind.toStdString()),
                          MessageStyle::InformationOK, m_ctx.MessageTitle());
}

bool frmBasic::FindInListing(const std::string& sNeedle) {
    QTextCursor cursor = m_txtBasic->textCursor();
    const std::optional<TextMatch> match =
        FindInText(SearchableViewText(m_txtBasic->toPlainText().toStdU16String()), sNeedle,
                   std::size_t(cursor.selectionEnd()));
    if (!match) return false;
    cursor.setPosition(int(match->lPos));
    // Anchoring at the start and keeping the anchor to the end selects the match; the positions
    // equal the cursor's because SearchableViewText keeps one byte per UTF-16 unit.
    cursor.setPosition(int(match->lPos + sNeedle.size()), QTextCursor::KeepAnchor);
    m_txtBasic->setTextCursor(cursor);
    m_txtBasic->ensureCursorVisible();
    if (match->bWrapped)
        m_ctx.Prompt.Show(SearchWrappedMessage("listing"), MessageStyle::InformationOK,
                          m_ctx.MessageTitle());
    return true;
}

bool frmBasic::FindInVariables(const std::string& sNeedle) {
    // The texts as the table shows them, so a match is one the user can see.
    std::vector<std::vector<std::string>> rows;
    rows.reserve(std::size_t(m_variables.rowCount()));
    for (int r = 0; r < m_variables.rowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < VariablesModel::kColumnCount; ++c)
            cells.push_back(
                SearchableViewText(m_variables.index(r, c).data().toString().toStdU16String()));
        rows.push_back(std::move(cells));
    }
    std::optional<std::size_t> lCurrent;
    if (const QModelIndex current = m_lvuVars->currentIndex(); current.isValid())
        lCurrent = std::size_t(current.row());
    const std::optional<TextMatch> match = FindInRows(rows, sNeedle, lCurrent);
    if (!match) return false;
    // The whole row is selected through its first cell, since the view selects whole rows.
    const QModelIndex found = m_variables.index(int(match->lPos), 0);
    m_lvuVars->setCurrentIndex(found);
    m_lvuVars->scrollTo(found);
    if (match->bWrapped)
        m_ctx.Prompt.Show(SearchWrappedMessage("variables"), MessageStyle::InformationOK,
                          m_ctx.MessageTitle());
    return true;
}

bool OpenBasicWindow(AppContext& ctx, int lIndex) {
    // Passes ShowOpusProgram and lIndex to OpenViewerWindow under the window name frmBasic and
    // returns its result.
    return OpenViewerWindow(ctx, "frmBasic", &frmBasic::ShowOpusProgram, lIndex);
}

} // namespace varnex

/*
 * Runs the bytes window. The constructor builds the hosted grid, the status label and the menus.
 * ShowOpusBytes copies a record into CodeWindowLogic, sets up and fills the grid, and shows the
 * window. Menu commands run through ConnectGuarded and Guarded, and grid errors are turned into
 * AppError. The status line is recomputed from the grid's cursor and selection by UpdateStatus,
 * which is called after commands and from the event filter on repaints, keys and mouse input.
 * Search and Go To Address both end in ShowByte.
 */
#include "frmCode.h"

#include "AppError.h"
#include "CommandGuard.h"
#include "CommonDialogs.h"
#include "ControlHost.h"
#include "DialogFolder.h"
#include "ElidedLabel.h"
#include "FileWriters.h"
#include "MonospaceFont.h"
#include "OpenViewerWindow.h"
#include "PrintCollection.h"
#include "QtPrinterDialog.h"
#include "QtPrinterSurface.h"
#include "QtText.h"
#include "RecordSave.h"
#include "StepRunner.h"
#include "ViewerFileMenu.h"
#include "ctlVorEditableGrid.h"
#include "frmSearch.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace varnex {

namespace {

// At 96 dots per inch there are 1440 / 96 = 15 twips to a pixel; each twip figure is divided by
// this.
constexpr int kTwipsPerPixel = 15;
// The grid's place in a new window, in twips; the grid then follows the
// window, keeping its margins, and shows more rows when the window grows.
constexpr int kGridLeft = 60, kGridTop = 60, kGridWidth = 7755, kGridHeight = 4395;
// Column 0 holds the address, columns 1 to kDumpBytesPerRow hold the bytes, and the characters
// come next.
constexpr int kCharsCol = kDumpBytesPerRow + 1;

const char* const kSaveTitle = "Save current CODE as...";
const char* const kSaveFilter =
    "ZX Spectrum Tape Files (*.tap)|*.tap|ZX Spectrum Binary Files (*.bin)|*.bin|";

} // namespace

frmCode::frmCode(AppContext& ctx, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx), m_logic(ctx),
      m_cdgIO(std::make_unique<QtCodeCommonDialog>()) {
    setObjectName(QStringLiteral("frmCode"));
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    // A margin of 60 twips is 4 pixels on each side.
    layout->setContentsMargins(kGridLeft / kTwipsPerPixel, kGridTop / kTwipsPerPixel,
                               kGridLeft / kTwipsPerPixel, kGridTop / kTwipsPerPixel);
    setCentralWidget(client);

    m_degBytes = CreateHostedControlAs<vor::ctlVorEditableGrid>(
        QStringLiteral("VorEditableGrid_v104.ctlVorEditableGrid"), client);
    m_degBytes->setObjectName(QStringLiteral("degBytes"));
    layout->addWidget(m_degBytes);
    // Keys reach the grid, while mouse and paint events reach its viewport, so both feed
    // eventFilter.
    m_degBytes->Grid()->installEventFilter(this);
    m_degBytes->Grid()->viewport()->installEventFilter(this);
    // The dump is for reading: no cell ever opens an editor.
    connect(
        m_degBytes, &vor::ctlVorEditableGrid::BeforeCellEdit, this,
        [](int, int, const QString&, bool& CancelEdit) { CancelEdit = true; },
        Qt::DirectConnection);

    CreateMenus();
    m_lblStatus = new ElidedLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    statusBar()->addWidget(m_lblStatus, 1);

    // A new window holds the grid at its drawn size; from then on the user
    // sizes (or maximises) it freely.
    client->setFixedSize((kGridLeft * 2 + kGridWidth) / kTwipsPerPixel,
                         (kGridTop * 2 + kGridHeight) / kTwipsPerPixel);
    resize(sizeHint());
    client->setMinimumSize(120, 80);
    client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

frmCode::~frmCode() = default;

void frmCode::CreateMenus() {
    QMenu* mnuFile = menuBar()->addMenu(tr("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileSaveAs = mnuFile->addAction(tr("&Save As..."));
    mnuFileSaveAs->setObjectName(QStringLiteral("mnuFileSaveAs"));
    mnuFileSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFilePrint = mnuFile->addAction(tr("&Print..."));
    mnuFilePrint->setObjectName(QStringLiteral("mnuFilePrint"));
    mnuFilePrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // m_diskImage is still empty here; ShowOpusBytes fills it.
    AddViewerFileCommands(this, mnuFile, m_diskImage);

    QMenu* mnuEdit = menuBar()->addMenu(tr("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditCopySelection = mnuEdit->addAction(tr("&Copy Selection"));
    mnuEditCopySelection->setObjectName(QStringLiteral("mnuEditCopySelection"));
    mnuEditCopySelection->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuEditSelectAll = mnuEdit->addAction(tr("Select &All"));
    mnuEditSelectAll->setObjectName(QStringLiteral("mnuEditSelectAll"));
    mnuEditSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuEdit->addSeparator()->setObjectName(QStringLiteral("mnuEditSep1"));
    mnuEditSearch = mnuEdit->addAction(tr("&Search..."));
    mnuEditSearch->setObjectName(QStringLiteral("mnuEditSearch"));
    mnuEditSearch->setShortcut(QKeySequence(Qt::Key_F3));
    // Offered but never available: the bytes are shown, not changed.
    mnuEditReplace = mnuEdit->addAction(tr("&Replace..."));
    mnuEditReplace->setObjectName(QStringLiteral("mnuEditReplace"));
    mnuEditReplace->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    mnuEditReplace->setEnabled(false);
    mnuEditGoToAddress = mnuEdit->addAction(tr("&Go To Address..."));
    mnuEditGoToAddress->setObjectName(QStringLiteral("mnuEditGoToAddress"));
    mnuEditGoToAddress->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));

    for (QAction* a : {mnuFileSaveAs, mnuFilePrint, mnuEditCopySelection, mnuEditSelectAll,
                       mnuEditSearch, mnuEditGoToAddress})
        a->setShortcutContext(Qt::WindowShortcut);
    ConnectGuarded(mnuFileSaveAs, this, m_ctx, [this] { mnuFileSaveAs_Click(); });
    ConnectGuarded(mnuFilePrint, this, m_ctx, [this] { mnuFilePrint_Click(); });
    ConnectGuarded(mnuEditCopySelection, this, m_ctx, [this] { mnuEditCopySelection_Click(); });
    ConnectGuarded(mnuEditSearch, this, m_ctx, [this] { mnuEditSearch_Click(); });
    ConnectGuarded(mnuEditSelectAll, this, m_ctx, [this] { mnuEditSelectAll_Click(); });
    ConnectGuarded(mnuEditGoToAddress, this, m_ctx, [this] { mnuEditGoToAddress_Click(); });
}

template <typename F> bool frmCode::Guarded(const char* sProcedure, F&& action) {
    // The procedure name is prefixed with "frmCode." for the report. lStep is passed by reference,
    // so the last step the action reached is visible when it fails.
    return RunGuarded(m_ctx, std::string("frmCode.") + sProcedure, [&](int& lStep) {
        try {
            action(lStep);
        } catch (const vor::VorEditableGridError& e) {
            // The grid's own error keeps its number and description.
            throw AppError(e.Number(), e.Description());
        }
    });
}

void frmCode::SetCommonDialog(std::unique_ptr<ICodeCommonDialog> cdgIO) {
    m_cdgIO = std::move(cdgIO);
}

bool frmCode::ShowOpusBytes(int lIndex) {
    return Guarded("ShowOpusBytes", [&](int& lStep) {
        lStep = 1;
        // The record is copied first, and only then is the disk image taken from the context, so
        // this window keeps its own pair.
        m_logic.CopyRecord(lIndex);
        m_diskImage = m_ctx.DiskImage;
        lStep = 2;
        setWindowTitle(ToQString(m_logic.Caption()));
        lStep = 3;
        // SetupGrid clears the grid and sets its columns, which FillGrid relies on, so it must
        // come first.
        SetupGrid();
        FillGrid();
        lStep = 4;
        // The status is set before show(), so it is already there when the window first appears.
        UpdateStatus();
        show();
    });
}

void frmCode::SetupGrid() {
    vor::ctlVorEditableGrid& g = *m_degBytes;
    g.Clear();
    g.SetCols(static_cast<int>(DumpColumns().size()));
    // One heading row plus one data row; FillGrid grows the count from here.
    g.SetRows(2);
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    // The view follows the scroll box while it is dragged.
    g.Grid()->SetScrollTrack(true);
    g.SetFontName(InstalledFamilyOrMonospace(QStringLiteral("Courier New")));
    g.SetFontSize(8);
    g.SetFontBold(false);
    g.SetFontItalic(false);
    g.SetFontUnderLine(false);
    g.SetFontStrikeThrough(false);
    g.SetFormatString(QString::fromStdString(CodeWindowLogic::GridFormatString()));
}

void frmCode::FillGrid() {
    const HexDump& dump = m_logic.Dump();
    vor::ctlVorEditableGrid& g = *m_degBytes;
    int r = 1;
    for (std::size_t i = 0; i < dump.rows.size(); ++i) {
        const HexDumpRow& row = dump.rows[i];
        g.SetTextMatrix(r, 0, QString::fromLatin1(row.sAddress));
        for (std::size_t c = 0; c < row.cells.size(); ++c)
            g.SetTextMatrix(r, int(c) + 1, QString::fromLatin1(row.cells[c]));
        g.SetTextMatrix(r, kCharsCol, QString::fromLatin1(row.sChars));
        ++r;
        // While more rows remain, one spare row is kept. For 3 dump rows the count goes 3, 4, 4:
        // the heading plus 3 rows.
        g.SetRows(i + 1 < dump.rows.size() ? r + 1 : r);
    }
    // With no bytes only the heading row is left, and the cursor stays in row 0, which the
    // selection code clamps away.
    if (dump.rows.empty()) g.SetRows(1);
}

void frmCode::mnuEditCopySelection_Click() {
    Guarded("mnuEditCopySelection_Click", [&](int& lStep) {
        lStep = 1;
        const vor::ctlVorEditableGrid& g = *m_degBytes;
        const std::optional<std::string> sText =
            m_logic.SelectionText(g.Row(), g.Col(), g.RowSel(), g.ColSel());
        // Nothing selected: whatever the clipboard held stays there.
        if (!sText) return;
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        // Latin-1, because the dump texts are single-byte strings.
        clipboard->setText(QString::fromLatin1(*sText));
    });
}

void frmCode::mnuEditSelectAll_Click() {
    // With fewer than two rows there is only the heading, so there is nothing to select.
    if (m_degBytes->Rows() < 2) return;
    vor::FlexGrid& grid = *m_degBytes->Grid();
    grid.SetCol(1);
    grid.SetRow(1);
    grid.SetRowSel(m_degBytes->Rows() - 1);
    // The block runs to the last row's character column. The status and copy code clamp it back to
    // the byte columns.
    grid.SetColSel(m_degBytes->Cols() - 1);
    grid.viewport()->update();
    UpdateStatus();
}

void frmCode::mnuEditGoToAddress_Click() {
    const QString sRange = ToQString(m_logic.AddressRange());
    // An empty range is taken as nothing to go to, and no prompt is shown.
    if (sRange.isEmpty()) return;
    const QString sTyped =
        AskText(this, ToQString(m_ctx.MessageTitle() + " - Go To Address"),
                QStringLiteral("Address (%1; #8000, $8000, 0x8000 or 32768):").arg(sRange))
            .value_or(QString());
    // Both cancel (nullopt) and a blank answer end here without moving.
    if (sTyped.trimmed().isEmpty()) return;
    const std::optional<std::size_t> lByte = m_logic.ByteForTypedAddress(sTyped.toStdString());
    // An address outside the file leaves the cursor where it was.
    if (lByte) ShowByte(static_cast<std::int32_t>(*lByte));
}

void frmCode::ShowByte(std::int32_t lByte) {
    vor::FlexGrid& grid = *m_degBytes->Grid();
    // The inverse of ByteAtCell: byte 18 gives column 18 % 16 + 1 = 3 and row 18 / 16 + 1 = 2.
    grid.SetCol(lByte % kDumpBytesPerRow + 1);
    grid.SetRow(lByte / kDumpBytesPerRow + 1);
    grid.SetColSel(m_degBytes->Cols() - 1);
    m_degBytes->SetTopRow(grid.Row());
    UpdateStatus();
}

QString frmCode::StatusText() const {
    // FullText is used because the label may show an elided form of its text.
    return m_lblStatus->FullText();
}

void frmCode::UpdateStatus() {
    const vor::FlexGrid& g = *m_degBytes->Grid();
    m_lblStatus->SetFullText(
        ToQString(m_logic.StatusText(g.Row(), g.Col(), g.RowSel(), g.ColSel())));
}

bool frmCode::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint:
        // Whatever moved the cursor (a key, the mouse, a command), the grid
        // draws it: the status follows.
        if (watched == m_degBytes->Grid()->viewport()) UpdateStatus();
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // The grid moves its cursor once it has the event; look afterwards.
        QMetaObject::invokeMethod(
            this, [this] { UpdateStatus(); }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    // The base result is returned, so the grid still receives every event it is watched for.
    return QMainWindow::eventFilter(watched, event);
}

void frmCode::mnuFilePrint_Click() {
    Guarded("mnuFilePrint_Click", [&](int& lStep) {
        lStep = 1;
        const vor::ctlVorEditableGrid& g = *m_degBytes;
        PrintFont font;
        font.sName = g.CellFontName().toStdString();
        font.dSize = g.CellFontSize();
        // Bold is forced off, whatever the grid's cell font says.
        font.bBold = false;
        font.bItalic = g.CellFontItalic();
        font.bStrikeThrough = g.CellFontStrikeThrough();
        font.bUnderline = g.CellFontUnderLine();

        lStep = 3;
        QPrinter printer(QPrinter::HighResolution);
        QtPrinterSurface surface(printer);
        // Going through m_cdgIO means a dialog set by SetCommonDialog also drives printing.
        QtPrinterDialog dialog([&] { return m_cdgIO->ShowPrinter(this, printer); });
        // The callback lets pending events run while Print works.
        m_logic.Print(dialog, surface, font, [] { QCoreApplication::processEvents(); });
    });
}

void frmCode::mnuFileSaveAs_Click() {
    Guarded("mnuFileSaveAs_Click", [&](int& lStep) {
        lStep = 1;
        CodeSaveRequest request{
            QString::fromLatin1(kSaveTitle),
            ToQString(InLastDialogFolder(m_ctx.Ini, SuggestedSaveName(m_logic.File().Entry.Name))),
            QString::fromLatin1(kSaveFilter), 1};
        QString sChosen;
        // A false result means no file was chosen, and nothing is written.
        if (!m_cdgIO->ShowSave(this, request, sChosen)) return;

        lStep = 3;
        const std::string sPath = sChosen.toStdString();
        static constexpr SaveFormat kCodeSaveFormats[] = {SaveFormat::Tape, SaveFormat::Binary};
        WriterContext wc{m_ctx.ActivityLog, m_ctx.Prompt, m_ctx.Files, m_ctx.Busy,
                         m_ctx.MessageTitle()};
        // The path decides between the two formats, listed in the same order as the filter's
        // entries.
        SaveRecord(m_logic.File(), sPath, SaveFormatFor(sPath, kCodeSaveFormats), wc);
    });
}

void frmCode::mnuEditSearch_Click() {
    Guarded("mnuEditSearch_Click", [&](int& lStep) {
        lStep = 1;
        frmSearch dlg(m_ctx, this);
        // The last search comes back as it was, kind and all, so OK repeats it.
        dlg.StartUp(this, false, m_logic.Search().LastSearchType(),
                    ToQString(m_logic.Search().LastSearchText()), {});
        // Only Cancel or Esc set Canceled; the close box counts as OK.
        if (dlg.Canceled()) return;

        lStep = 3;
        const std::optional<std::int32_t> lByte =
            m_logic.Find(dlg.SearchType(), dlg.SearchString().toStdString());
        // Nothing was found, so the cursor stays put.
        if (!lByte) return;
        lStep = 10;
        ShowByte(*lByte);
    });
}

bool OpenBytesWindow(AppContext& ctx, int lIndex) {
    // The opener is given ShowOpusBytes as the member to call on the window, with lIndex.
    return OpenViewerWindow(ctx, "frmCode", &frmCode::ShowOpusBytes, lIndex);
}

} // namespace varnex

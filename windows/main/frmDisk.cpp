#include "frmDisk.h"

#include "DiskIcons.h"
#include "QtText.h"
#include "StepRunner.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace varnex {

namespace {

// The list keeps 60 twips (4 pixels) from the window's edges. Each of its
// five columns is at least 1,440 twips (96 pixels) wide and widens to show
// its longest text whole ("Name: w$() [#D700 - 55040]" needs about twice
// that), so the window starts wide enough for the usual five columns.
constexpr int kListMargin = 4;
constexpr int kColumnWidth = 96;
constexpr int kClientWidth = 760;
constexpr int kClientHeight = 298;
constexpr int kFrameAllowance = 32;
// How long the status bar says that a save succeeded.
constexpr int kSavedMessageMs = 10000;

// Where the settings file keeps the window's place and the folder the
// image dialogs open in.
constexpr const char* kWindowSection = "Main Window";
constexpr const char* kPlacementKey = "Placement";

PlacementRect RectOf(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

frmDisk::frmDisk(AppContext& ctx, ViewerOpeners openers, ImageFileDialogs dialogs, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx), m_openers(std::move(openers)), m_dialogs(std::move(dialogs)),
      m_logic(ctx), m_edit(ctx), m_recent(ctx.Ini) {
    setObjectName("frmDisk");
    setWindowIcon(CatalogueIcon(1));
    setAcceptDrops(true);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(kListMargin, kListMargin, kListMargin, kListMargin);
    m_lvuDisk = new QTreeView(client);
    m_lvuDisk->setObjectName("lvuDisk");
    // Sorting goes through a proxy: a row keeps its key whatever its place,
    // and the key says which file it opens. A third click on a header
    // returns to the catalogue's order.
    m_sorted.setSourceModel(&m_model);
    m_sorted.setSortCaseSensitivity(Qt::CaseInsensitive);
    m_lvuDisk->setModel(&m_sorted);
    m_lvuDisk->header()->setSortIndicatorClearable(true);
    m_lvuDisk->header()->setSortIndicator(-1, Qt::AscendingOrder);
    m_lvuDisk->setSortingEnabled(true);
    m_lvuDisk->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lvuDisk, &QWidget::customContextMenuRequested, this, &frmDisk::ShowFileContextMenu);
    m_lvuDisk->setRootIsDecorated(false);
    m_lvuDisk->setUniformRowHeights(true);
    m_lvuDisk->setAllColumnsShowFocus(true);
    // Shift and Ctrl pick several files, which Delete acts on together; the
    // viewers open the current one.
    m_lvuDisk->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lvuDisk->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvuDisk->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvuDisk->setIconSize(QSize(16, 16));
    m_lvuDisk->header()->setStretchLastSection(false);
    m_lvuDisk->header()->setSectionsMovable(false);
    for (int c = 0; c < CatalogueModel::kColumnCount; ++c)
        m_lvuDisk->header()->resizeSection(c, kColumnWidth);
    m_lvuDisk->installEventFilter(this);
    // The view commands follow the selection, so their shortcuts work the
    // moment a row is selected, whether or not the menu was ever opened.
    connect(m_lvuDisk->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmDisk::UpdateCommands);
    connect(m_lvuDisk, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) OpenSelectedByType();
    });
    layout->addWidget(m_lvuDisk);
    setCentralWidget(client);

    m_lblStatus = new QLabel(this);
    m_lblStatus->setObjectName("lblStatus");
    statusBar()->addWidget(m_lblStatus, 1);

    // The program's own prompt asks these questions too, so that a run that
    // answers every prompt itself (the snapshots) never waits on a box.
    m_logic.SetChooser([this](const ChoiceQuestion& question) {
        if (m_dialogs.askChoice) return m_dialogs.askChoice(this, question);
        return m_ctx.Prompt.Choose(question.sText, question.buttons, question.lDefault,
                                   question.sTitle);
    });

    BuildMenus();
    RefreshRecentMenu();
    resize(kClientWidth,
           kClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

void frmDisk::StartUp(bool bDriverPresent) {
    // Without a reader linked in there is nothing the command could run.
    m_mnuFileReadPhysicalOpusDisk->setEnabled(bDriverPresent && m_openers.readPhysical);
    setWindowTitle(ToQString(m_ctx.MessageTitle()));
    RestorePlacement();
    show();
}

void frmDisk::RestorePlacement() {
    const auto saved =
        ParsePlacement(m_ctx.Ini.ReadIniValue(kWindowSection, kPlacementKey, "", ""));
    QRect wanted = saved
                       ? QRect(saved->rect.x, saved->rect.y, saved->rect.width, saved->rect.height)
                       : geometry();
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen) screen = this->screen();
    // The frame the window manager adds is not part of the geometry; a
    // little room is kept for it.
    const QRect available = screen->availableGeometry().adjusted(0, 0, 0, -kFrameAllowance);
    const PlacementRect fitted = FitOnScreen(RectOf(wanted), RectOf(available));
    if (saved)
        setGeometry(fitted.x, fitted.y, fitted.width, fitted.height);
    else
        resize(fitted.width, fitted.height);
    if (saved && saved->bMaximised) setWindowState(windowState() | Qt::WindowMaximized);
}

void frmDisk::closeEvent(QCloseEvent* event) {
    if (!MayReplaceDisk("closing")) {
        event->ignore();
        return;
    }
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    if (normal.isValid())
        m_ctx.Ini.WriteIniValue(kWindowSection, kPlacementKey,
                                PlacementText({RectOf(normal), isMaximized()}), "");
    QMainWindow::closeEvent(event);
}

void frmDisk::FillFileList() {
    m_model.SetRows(m_logic.FillFileList());
    setWindowTitle(ToQString(m_edit.Caption(m_logic.Caption())));
    m_lblStatus->setText(ToQString(m_logic.StatusText()));
    for (int c = 0; c < CatalogueModel::kColumnCount; ++c) {
        m_lvuDisk->resizeColumnToContents(c);
        QHeaderView* header = m_lvuDisk->header();
        header->resizeSection(c, std::max(kColumnWidth, header->sectionSize(c) + 8));
    }
    if (m_sorted.rowCount() > 0 && !m_logic.Blank())
        m_lvuDisk->setCurrentIndex(m_sorted.index(0, 0));
}

void frmDisk::AfterListing() {
    m_edit.StartFromContext();
    FillFileList();
    m_mnuFileSaveCurrentOpusImageAs->setEnabled(true);
    UpdateCommands();
}

bool frmDisk::OpenImageFile(const std::string& sGiven) {
    if (!MayReplaceDisk("opening another disk")) return false;
    return OpenChosenImageFile(sGiven);
}

bool frmDisk::OpenChosenImageFile(const std::string& sGiven) {
    // In full, so the messages, the status bar and the recent list name
    // the file however it was given.
    const std::string sPath = AbsoluteImagePath(sGiven);
    // A refused or failed open has told the user why and changed nothing:
    // the disk shown before stays, with its list, caption and commands.
    if (!m_logic.OpenImageFile(sPath)) {
        if (!m_ctx.Files.Exists(sPath)) {
            m_recent.Remove(sPath);
            RefreshRecentMenu();
        }
        return false;
    }
    AfterListing();
    m_recent.Add(sPath);
    RefreshRecentMenu();
    return true;
}

void frmDisk::OpenExistingOpusImageFile() {
    if (!MayReplaceDisk("opening another disk")) return;
    const std::string sPath =
        m_dialogs.browseForImage ? m_dialogs.browseForImage(this, m_logic.DialogFolder()) : "";
    if (sPath.empty()) return;
    m_logic.RememberDialogFolder(sPath);
    OpenChosenImageFile(sPath);
}

void frmDisk::ReadPhysicalOpusDisk() {
    if (!m_openers.readPhysical || !m_mnuFileReadPhysicalOpusDisk->isEnabled()) return;
    if (!MayReplaceDisk("reading another disk")) return;
    PhysicalReadResult result = m_openers.readPhysical(m_ctx, this);
    if (!result.bCanceled)
        m_ctx.DiskDetails = {DiskOrigin::DriveRead, FluxContainer::None, std::move(result.Map)};
    if (!m_logic.AfterPhysicalRead(result.bCanceled, result.lSidesFilled)) {
        // The list no longer matches a savable disk.
        if (!result.bCanceled) m_lblStatus->clear();
        return;
    }
    AfterListing();
}

bool frmDisk::SaveCurrentOpusImageAs() {
    if (!m_logic.CanSaveImage()) return false;
    const std::string sPath =
        m_dialogs.saveImageAs ? m_dialogs.saveImageAs(this, m_logic.ProposedSavePath()) : "";
    // A cancelled dialog is answer enough: no box follows it.
    if (sPath.empty()) return false;
    m_logic.RememberDialogFolder(sPath);
    return SaveTo(sPath);
}

bool frmDisk::SaveTo(const std::string& sPath) {
    switch (m_logic.CheckSaveTarget(sPath)) {
    case SaveCheck::Write:
        break;
    case SaveCheck::SaveAsInstead:
        return SaveCurrentOpusImageAs();
    case SaveCheck::Cancel:
        return false;
    }
    if (!m_logic.SaveImageAs(sPath)) return false;
    // The disk now is that file: Save writes there, and it is not modified.
    m_logic.SavedAs(sPath);
    m_edit.MarkSaved();
    FillFileList();
    statusBar()->showMessage(ToQString(DiskWindowLogic::SavedText(sPath)), kSavedMessageMs);
    m_recent.Add(AbsoluteImagePath(sPath));
    RefreshRecentMenu();
    return true;
}

void frmDisk::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Asked after the activation has been handled, never from inside it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QMetaObject::invokeMethod(
            this, [this] { OfferReloadOfChangedFile(); }, Qt::QueuedConnection);
}

void frmDisk::OfferReloadOfChangedFile() {
    // Unsaved changes are asked about when they are saved, not here.
    if (m_edit.IsModified() || QApplication::activeModalWidget() ||
        !m_logic.ImageFileChangedOutside())
        return;
    if (m_logic.AskReloadChangedFile()) OpenChosenImageFile(m_logic.ImagePath());
}

std::optional<int> frmDisk::SelectedIndex() const {
    // The current row when it is selected (the one the keyboard is on),
    // else the first selected.
    const QModelIndexList rows = m_lvuDisk->selectionModel()->selectedRows();
    if (rows.isEmpty()) return std::nullopt;
    QModelIndex chosen = rows.first();
    for (const QModelIndex& row : rows)
        if (row.row() == m_lvuDisk->currentIndex().row()) chosen = row;
    const auto lIndex = CatalogueModel::FileIndexAt(chosen);
    if (!lIndex || *lIndex >= static_cast<int>(m_ctx.DiskFiles.size())) return std::nullopt;
    return lIndex;
}

std::vector<std::size_t> frmDisk::SelectedIndices() const {
    std::vector<std::size_t> indices;
    for (const QModelIndex& row : m_lvuDisk->selectionModel()->selectedRows()) {
        const auto lIndex = CatalogueModel::FileIndexAt(row);
        if (lIndex && *lIndex > 0 && *lIndex < static_cast<int>(m_ctx.DiskFiles.size()))
            indices.push_back(static_cast<std::size_t>(*lIndex));
    }
    // In catalogue order, whatever order the rows were picked or sorted in.
    std::sort(indices.begin(), indices.end());
    return indices;
}

void frmDisk::ShowViewer(ViewerKind eKind) {
    const auto lIndex = SelectedIndex();
    if (!lIndex) return;
    const ViewerOpener* opener = nullptr;
    switch (eKind) {
    case ViewerKind::Program:
        opener = &m_openers.program;
        break;
    case ViewerKind::Bytes:
        opener = &m_openers.bytes;
        break;
    case ViewerKind::Screen:
        opener = &m_openers.screen;
        break;
    case ViewerKind::None:
        return;
    }
    if (!*opener) return;
    // A viewer that fails in an unforeseen way must not take the program
    // with it: the failure is logged and the main window carries on.
    try {
        (*opener)(m_ctx, *lIndex);
    } catch (const std::exception& e) {
        StepRunner(m_ctx.ActivityLog, "ShowViewer", ErrorEnding::SpaceParenIn)
            .Report(ToAppError(e), 1);
    }
}

void frmDisk::ShowDiskMap() {
    if (!m_openers.diskMap || !m_logic.HasListing()) return;
    try {
        m_openers.diskMap(m_ctx, SelectedIndex().value_or(0));
    } catch (const std::exception& e) {
        StepRunner(m_ctx.ActivityLog, "ShowDiskMap", ErrorEnding::SpaceParenIn)
            .Report(ToAppError(e), 1);
    }
}

void frmDisk::OpenSelectedByType() {
    const auto lIndex = SelectedIndex();
    if (!lIndex) return;
    ShowViewer(ViewerForFile(m_ctx.DiskFiles[static_cast<std::size_t>(*lIndex)]));
}

bool frmDisk::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lvuDisk && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter arrives with the keypad modifier; it opens
        // like Return.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            OpenSelectedByType();
            return true; // eaten: no beep, no other effect
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmDisk::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* mime = event->mimeData();
    if (mime->hasUrls() && !mime->urls().isEmpty() && mime->urls().first().isLocalFile())
        event->acceptProposedAction();
}

void frmDisk::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    // The open or the adding waits until the drop has returned, so the
    // application the file came from is never held by a question about it.
    const std::string sPath = urls.first().toLocalFile().toStdString();
    // Tapes and other files are put on the shown disk; a disk image is
    // opened, only the first of several: one disk is current at a time.
    if (!IsDiskImageName(sPath) && m_ctx.Files.KindOf(sPath) == FileKind::Regular) {
        std::vector<std::string> sPaths;
        for (const QUrl& url : urls)
            if (url.isLocalFile() && !IsDiskImageName(url.toLocalFile().toStdString()))
                sPaths.push_back(url.toLocalFile().toStdString());
        QMetaObject::invokeMethod(
            this, [this, sPaths] { AddDroppedFiles(sPaths); }, Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, sPath] { OpenImageFile(sPath); }, Qt::QueuedConnection);
}

} // namespace varnex

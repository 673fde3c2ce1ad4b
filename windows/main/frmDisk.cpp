#include "frmDisk.h"

#include "AboutText.h"
#include "DiskIcons.h"
#include "QtText.h"
#include "StepRunner.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QMimeData>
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

QString DisplayPath(const std::string& sPath) {
    return ToQString(sPath);
}

} // namespace

frmDisk::frmDisk(AppContext& ctx, ViewerOpeners openers, ImageFileDialogs dialogs, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx), m_openers(std::move(openers)), m_dialogs(std::move(dialogs)),
      m_logic(ctx), m_recent(ctx.Ini) {
    setObjectName("frmDisk");
    setWindowIcon(CatalogueIcon(1));
    setAcceptDrops(true);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(kListMargin, kListMargin, kListMargin, kListMargin);
    m_lvuDisk = new QTreeView(client);
    m_lvuDisk->setObjectName("lvuDisk");
    m_lvuDisk->setModel(&m_model);
    m_lvuDisk->setRootIsDecorated(false);
    m_lvuDisk->setUniformRowHeights(true);
    m_lvuDisk->setAllColumnsShowFocus(true);
    m_lvuDisk->setSelectionMode(QAbstractItemView::SingleSelection);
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

    BuildMenus();
    RefreshRecentMenu();
    resize(kClientWidth,
           kClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

void frmDisk::BuildMenus() {
    QMenu* mnuFile = menuBar()->addMenu("&File");
    mnuFile->setObjectName("mnuFile");

    m_mnuFileReadPhysicalOpusDisk = mnuFile->addAction("&Read Physical Opus Disk");
    m_mnuFileReadPhysicalOpusDisk->setObjectName("mnuFileReadPhysicalOpusDisk");
    m_mnuFileReadPhysicalOpusDisk->setShortcut(QKeySequence("Ctrl+R"));
    m_mnuFileReadPhysicalOpusDisk->setEnabled(false);
    connect(m_mnuFileReadPhysicalOpusDisk, &QAction::triggered, this,
            &frmDisk::ReadPhysicalOpusDisk);

    QAction* mnuOpen = mnuFile->addAction("&Open Existing Opus Image File...");
    mnuOpen->setObjectName("mnuFileOpenExistingOpusImageFile");
    mnuOpen->setShortcut(QKeySequence("Ctrl+O"));
    connect(mnuOpen, &QAction::triggered, this, &frmDisk::OpenExistingOpusImageFile);

    m_mnuFileRecentImages = mnuFile->addMenu("Recent &Images");
    m_mnuFileRecentImages->setObjectName("mnuFileRecentImages");

    mnuFile->addSeparator()->setObjectName("mnuFileSep1");

    m_mnuFileSaveCurrentOpusImageAs = mnuFile->addAction("Save Current Opus Image &As...");
    m_mnuFileSaveCurrentOpusImageAs->setObjectName("mnuFileSaveCurrentOpusImageAs");
    m_mnuFileSaveCurrentOpusImageAs->setShortcut(QKeySequence("Ctrl+S"));
    m_mnuFileSaveCurrentOpusImageAs->setEnabled(false);
    connect(m_mnuFileSaveCurrentOpusImageAs, &QAction::triggered, this,
            &frmDisk::SaveCurrentOpusImageAs);

    mnuFile->addSeparator()->setObjectName("mnuFileSep2");

    // Exit closes the main window; viewers still open keep the program
    // running until they are closed too.
    QAction* mnuExit = mnuFile->addAction("E&xit");
    mnuExit->setObjectName("mnuFileExit");
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    m_mnuOpusFile = menuBar()->addMenu("&Opus File");
    BuildOpusFileMenu();

    QMenu* mnuHelp = menuBar()->addMenu("&Help");
    mnuHelp->setObjectName("mnuHelp");
    QAction* mnuAbout = mnuHelp->addAction("&About " + ToQString(m_ctx.AppTitle) + "...");
    mnuAbout->setObjectName("mnuHelpAbout");
    connect(mnuAbout, &QAction::triggered, this, &frmDisk::ShowAbout);
}

void frmDisk::ShowAbout() {
    const AboutFacts facts{m_ctx.AppTitle, m_ctx.AppVersion, m_ctx.IniFilePath(),
                           m_logic.TodaysLogFile()};
    QMessageBox box(QMessageBox::Information, "About " + ToQString(m_ctx.AppTitle),
                    ToQString(AboutText(facts)), QMessageBox::Ok, this);
    box.setObjectName("frmAbout");
    box.setIconPixmap(windowIcon().pixmap(48, 48));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* cmdOpenLog = box.addButton("Open &Log Folder", QMessageBox::ActionRole);
    cmdOpenLog->setObjectName("cmdOpenLogFolder");
    cmdOpenLog->setEnabled(!facts.sTodaysLog.empty() && m_dialogs.openFolder);
    box.exec();
    if (box.clickedButton() == cmdOpenLog) m_dialogs.openFolder(FolderOfFile(facts.sTodaysLog));
}

void frmDisk::BuildOpusFileMenu() {
    m_mnuOpusFile->setObjectName("mnuOpusFile");
    m_mnuOpusFile->setEnabled(false);
    struct Item {
        const char* sCaption;
        const char* sName;
        const char* sShortcut;
        ViewerKind eKind;
    };
    const Item items[] = {
        {"View As BASIC Pro&gram", "mnuOpusFileViewAsBASICProgram", "Ctrl+G", ViewerKind::Program},
        {"View As &Bytes", "mnuOpusFileViewAsBytes", "Ctrl+B", ViewerKind::Bytes},
        {"View As SCR&EEN$", "mnuOpusFileViewAsSCREEN", "Ctrl+E", ViewerKind::Screen},
    };
    for (int i = 0; i < 3; ++i) {
        QAction* a = m_mnuOpusFile->addAction(items[i].sCaption);
        a->setObjectName(items[i].sName);
        a->setShortcut(QKeySequence(items[i].sShortcut));
        a->setEnabled(false);
        const ViewerKind eKind = items[i].eKind;
        connect(a, &QAction::triggered, this, [this, eKind] { ShowViewer(eKind); });
        m_mnuOpusFileViewAs[i] = a;
    }
}

void frmDisk::UpdateCommands() {
    m_mnuOpusFile->setEnabled(m_logic.HasListing());
    const bool bEnabled = m_logic.ViewCommandsEnabled(SelectedIndex().has_value());
    for (QAction* a : m_mnuOpusFileViewAs)
        a->setEnabled(bEnabled);
}

void frmDisk::StartUp(bool bDriverPresent) {
    // Without a reader linked in there is nothing the command could run.
    m_mnuFileReadPhysicalOpusDisk->setEnabled(bDriverPresent && m_openers.readPhysical);
    setWindowTitle(ToQString(m_ctx.MessageTitle()));
    show();
}

void frmDisk::FillFileList() {
    m_model.SetRows(m_logic.FillFileList());
    setWindowTitle(ToQString(m_logic.Caption()));
    m_lblStatus->setText(ToQString(m_logic.StatusText()));
    for (int c = 0; c < CatalogueModel::kColumnCount; ++c) {
        m_lvuDisk->resizeColumnToContents(c);
        QHeaderView* header = m_lvuDisk->header();
        header->resizeSection(c, std::max(kColumnWidth, header->sectionSize(c) + 8));
    }
    if (m_model.rowCount() > 0 && !m_logic.Blank()) m_lvuDisk->setCurrentIndex(m_model.index(0, 0));
}

void frmDisk::AfterListing() {
    FillFileList();
    m_mnuFileSaveCurrentOpusImageAs->setEnabled(true);
    UpdateCommands();
}

bool frmDisk::OpenImageFile(const std::string& sGiven) {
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
    const std::string sPath = m_dialogs.browseForImage ? m_dialogs.browseForImage(this) : "";
    if (sPath.empty()) return;
    OpenImageFile(sPath);
}

void frmDisk::ReadPhysicalOpusDisk() {
    if (!m_openers.readPhysical || !m_mnuFileReadPhysicalOpusDisk->isEnabled()) return;
    const bool bCanceled = m_openers.readPhysical(m_ctx, this);
    if (!m_logic.AfterPhysicalRead(bCanceled)) {
        if (!bCanceled) m_lblStatus->clear(); // the list no longer matches a savable disk
        return;
    }
    AfterListing();
}

void frmDisk::SaveCurrentOpusImageAs() {
    if (!m_logic.CanSaveImage()) return;
    const std::string sPath = m_dialogs.saveImageAs ? m_dialogs.saveImageAs(this) : "";
    m_logic.SaveImageAs(sPath);
}

std::optional<int> frmDisk::SelectedIndex() const {
    const QModelIndexList rows = m_lvuDisk->selectionModel()->selectedRows();
    if (rows.isEmpty()) return std::nullopt;
    const auto lIndex =
        IndexFromKey(rows.first().data(CatalogueModel::KeyRole).toString().toStdString());
    if (!lIndex || *lIndex >= static_cast<int>(m_ctx.DiskFiles.size())) return std::nullopt;
    return lIndex;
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

void frmDisk::RefreshRecentMenu() {
    m_mnuFileRecentImages->clear();
    const auto paths = m_recent.Paths();
    int lNumber = 1;
    for (const std::string& sPath : paths) {
        const QString sName = QFileInfo(DisplayPath(sPath)).fileName();
        QAction* a = m_mnuFileRecentImages->addAction(QString("&%1 %2").arg(lNumber++).arg(sName));
        a->setToolTip(DisplayPath(sPath));
        a->setStatusTip(DisplayPath(sPath));
        connect(a, &QAction::triggered, this, [this, sPath] { OpenImageFile(sPath); });
    }
    m_mnuFileRecentImages->setEnabled(!paths.empty());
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
    // Only the first of several files: one disk is current at a time. The
    // open waits until the drop has returned, so the application the file
    // came from is never held by a question about it.
    const std::string sPath = urls.first().toLocalFile().toStdString();
    QMetaObject::invokeMethod(this, [this, sPath] { OpenImageFile(sPath); }, Qt::QueuedConnection);
}

} // namespace varnex

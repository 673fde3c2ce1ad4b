/*
 * Reads a physical floppy from a chosen drive into the program's current disk image, on the
 * interface thread, inside a modal dialog. The constructor builds the Options menu and then the
 * controls, which need that menu, and puts them in their idle state. cmdRead_Click drives an
 * OpusDiskReader one side at a time and pumps events after each side and between sector retries.
 * This lets cmdCancel_Click, closeEvent and keyPressEvent set m_bCanceled, which the loop checks
 * before every side. Only a read that was not cancelled replaces DiskImage, along with the
 * filled-side count and read map that the header's accessors report.
 */
#include "frmFDRead.h"

#include "ReadSummary.h"
#include "modFDRawCmd.h"
#include "seams/IBusyPointer.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace varnex {

namespace {

// Makes a right-aligned, fixed-width counter box that starts at "0" and cannot be edited. Tab can
// reach it, but a click does not give it focus.
QLineEdit* ReadOnlyBox(QWidget* parent, const char* sName, int lWidth) {
    auto* box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(QString::fromLatin1(sName));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::TabFocus);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(lWidth);
    return box;
}

// The "&" in the caption sets an access key that moves focus to buddy, as "&Track:" does for the
// track box.
QLabel* Label(QWidget* parent, const char* sName, const char* sCaption, QWidget* buddy) {
    auto* label = new QLabel(QString::fromLatin1(sCaption), parent);
    label->setObjectName(QString::fromLatin1(sName));
    label->setBuddy(buddy);
    return label;
}

} // namespace

frmFDRead::frmFDRead(AppContext& ctx, IFloppyPort& port, QWidget* owner)
    : QDialog(owner), m_ctx(ctx), m_port(port) {
    setObjectName(QStringLiteral("frmFDRead"));
    setWindowTitle(QString::fromStdString(m_ctx.MessageTitle() + " - Read Physical Opus Disk..."));
    setModal(true);
    BuildMenu();
    BuildControls();
    // The dialog starts idle, so Close is shown, Cancel is hidden, and Read and the Options menu
    // are enabled.
    SetReading(false);
    // Never larger than the screen it opens on.
    resize(QSize(500, 460).boundedTo(screen()->availableGeometry().size()));
    // Typing a letter replaces the drive rather than joining it.
    m_txtDrive->setFocus();
    m_txtDrive->selectAll();
}

// Options() reads these check marks at the start of each read. The defaults are double step on,
// single sided, whole-side reads and a filler of 0xE5, which matches m_byFiller's starting value.
void frmFDRead::BuildMenu() {
    m_menuBar = new QMenuBar(this);
    m_mnuOptions = m_menuBar->addMenu(QStringLiteral("&Options"));
    m_mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    m_mnuOptions->menuAction()->setObjectName(QStringLiteral("mnuOptions"));

    auto checkable = [this](QMenu* menu, const char* sName, const char* sCaption, bool bChecked) {
        QAction* action = menu->addAction(QString::fromLatin1(sCaption));
        action->setObjectName(QString::fromLatin1(sName));
        action->setCheckable(true);
        action->setChecked(bChecked);
        return action;
    };
    m_mnuOptionsDoubleStep = checkable(m_mnuOptions, "mnuOptionsDoubleStep", "Double Step", true);
    m_mnuOptionsDoubleSidedFloppy =
        checkable(m_mnuOptions, "mnuOptionsDoubleSidedFloppy", "Double Sided Floppy", false);
    m_mnuOptionsSectorBySectorRead =
        checkable(m_mnuOptions, "mnuOptionsSectorBySectorRead", "Sector-By-Sector Read", false);

    QMenu* filler = m_mnuOptions->addMenu(QStringLiteral("Filler Byte For Error Sectors"));
    filler->setObjectName(QStringLiteral("mnuOptionsFillerByteForErrorSectors"));
    filler->menuAction()->setObjectName(QStringLiteral("mnuOptionsFillerByteForErrorSectors"));
    m_mnuOptionsFillerByteForErrorSectorsZero =
        checkable(filler, "mnuOptionsFillerByteForErrorSectorsZero", "0x00", false);
    m_mnuOptionsFillerByteForErrorSectorsE5 =
        checkable(filler, "mnuOptionsFillerByteForErrorSectorsE5", "0xE5", true);
    // One of the two is always checked; choosing the checked one keeps it.
    auto* group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    group->addAction(m_mnuOptionsFillerByteForErrorSectorsZero);
    group->addAction(m_mnuOptionsFillerByteForErrorSectorsE5);
    // m_byFiller follows the user's choice through triggered, which setChecked does not emit. The
    // field and the check marks agree only because both start at 0xE5.
    connect(m_mnuOptionsFillerByteForErrorSectorsZero, &QAction::triggered, this,
            [this] { m_byFiller = 0x00; });
    connect(m_mnuOptionsFillerByteForErrorSectorsE5, &QAction::triggered, this,
            [this] { m_byFiller = 0xE5; });
}

// Lays out a drive row (drive box, Read, and Close or Cancel) above a progress group, which holds
// the track, head and sector counters and a log with one line per side. It must run after
// BuildMenu, because it places m_menuBar into the layout.
void frmFDRead::BuildControls() {
    auto* root = new QVBoxLayout(this);
    root->setMenuBar(m_menuBar);
    root->setContentsMargins(12, 10, 12, 12);
    root->setSpacing(10);

    auto* driveRow = new QHBoxLayout;
    m_txtDrive = new QLineEdit(QStringLiteral("A"), this);
    m_txtDrive->setObjectName(QStringLiteral("txtDrive"));
    m_txtDrive->setFixedWidth(44);
    m_txtDrive->setAlignment(Qt::AlignCenter);
    m_cmdRead = new QPushButton(QStringLiteral("&Read Disk"), this);
    m_cmdRead->setObjectName(QStringLiteral("cmdRead"));
    // Enter starts a read. Close and Cancel have auto-default off, so focusing them does not take
    // Enter away from Read.
    m_cmdRead->setDefault(true);
    m_cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setAutoDefault(false);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setAutoDefault(false);
    // Close and Cancel take turns in one place; keep it the wider one's size.
    const int lButtonWidth =
        std::max({m_cmdRead->sizeHint().width(), m_cmdClose->sizeHint().width(),
                  m_cmdCancel->sizeHint().width()});
    for (QPushButton* b : {m_cmdRead, m_cmdClose, m_cmdCancel})
        b->setMinimumWidth(lButtonWidth);
    driveRow->addWidget(Label(this, "lblDrive", "&Drive:", m_txtDrive));
    driveRow->addWidget(m_txtDrive);
    driveRow->addStretch(1);
    driveRow->addWidget(m_cmdRead);
    driveRow->addWidget(m_cmdClose);
    driveRow->addWidget(m_cmdCancel);
    root->addLayout(driveRow);

    m_fmeProgress = new QGroupBox(QStringLiteral("Read Progress:"), this);
    m_fmeProgress->setObjectName(QStringLiteral("fmeProgress"));
    auto* frame = new QGridLayout(m_fmeProgress);
    frame->setHorizontalSpacing(8);
    frame->setVerticalSpacing(8);
    m_txtTrack = ReadOnlyBox(m_fmeProgress, "txtTrack", 44);
    m_txtHead = ReadOnlyBox(m_fmeProgress, "txtHead", 36);
    m_txtSector = ReadOnlyBox(m_fmeProgress, "txtSector", 52);
    auto* counters = new QHBoxLayout;
    counters->setSpacing(6);
    counters->addWidget(Label(m_fmeProgress, "lblTrack", "&Track:", m_txtTrack));
    counters->addWidget(m_txtTrack);
    counters->addSpacing(12);
    counters->addWidget(Label(m_fmeProgress, "lblHead", "&Head:", m_txtHead));
    counters->addWidget(m_txtHead);
    counters->addSpacing(12);
    counters->addWidget(Label(m_fmeProgress, "lblSector", "&Sector:", m_txtSector));
    counters->addWidget(m_txtSector);
    counters->addStretch(1);
    frame->addLayout(counters, 0, 0);

    // Uses a fixed-pitch font with no wrapping so each side's status line stays in columns; long
    // lines scroll sideways instead of breaking.
    m_txtTkInfo = new QPlainTextEdit(m_fmeProgress);
    m_txtTkInfo->setObjectName(QStringLiteral("txtTkInfo"));
    m_txtTkInfo->setReadOnly(true);
    m_txtTkInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtTkInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtTkInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtTkInfo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    frame->addWidget(Label(m_fmeProgress, "lblTkInfo", "Head:Track - Read Status:", m_txtTkInfo), 1,
                     0);
    frame->addWidget(m_txtTkInfo, 2, 0);
    // The log row takes the group's spare height, and the group takes the dialog's spare height
    // through its stretch of 1 below.
    frame->setRowStretch(2, 1);
    root->addWidget(m_fmeProgress, 1);

    connect(m_cmdRead, &QPushButton::clicked, this, &frmFDRead::cmdRead_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmFDRead::cmdCancel_Click);
    // Close goes through close(), so the rules in closeEvent apply to it as well.
    connect(m_cmdClose, &QPushButton::clicked, this, [this] { close(); });
}

// Takes a snapshot of the menu when a read starts. The menu is disabled during the read, so the
// reader's options cannot drift from what the menu shows.
DiskReadOptions frmFDRead::Options() const {
    DiskReadOptions options;
    options.bDoubleStep = m_mnuOptionsDoubleStep->isChecked();
    options.bDoubleSided = m_mnuOptionsDoubleSidedFloppy->isChecked();
    options.bSectorBySector = m_mnuOptionsSectorBySectorRead->isChecked();
    options.byFiller = m_byFiller;
    return options;
}

// Keeps m_bReading and the controls in step. During a read only Cancel is offered, and neither
// Read nor the options can be used.
void frmFDRead::SetReading(bool bReading) {
    m_bReading = bReading;
    m_cmdClose->setVisible(!bReading);
    m_cmdCancel->setVisible(bReading);
    m_cmdRead->setEnabled(!bReading);
    m_mnuOptions->menuAction()->setEnabled(!bReading);
}

void frmFDRead::cmdRead_Click() {
    // The read loop's processEvents could deliver another Read click, which would start a nested
    // read inside this one.
    if (m_bReading) return;
    const std::string sTitle = m_ctx.MessageTitle();
    // An empty result means the text names no drive. The read stops here with a warning and
    // nothing changes.
    const auto byDrive = DriveNumberFromText(m_txtDrive->text().toStdString());
    if (!byDrive) {
        m_ctx.Prompt.Show(FDReadText::InvalidDrive, MessageStyle::ExclamationOK, sTitle);
        return;
    }
    std::string sError;
    // Keeps asking for a floppy until the drive check passes or the user picks Cancel. sError
    // carries the check's reason into each prompt.
    while (!CheckDiskInDrive(m_port, *byDrive, sError)) {
        if (m_ctx.Prompt.Show(FDReadText::InsertFloppy(sError), MessageStyle::InformationOKCancel,
                              sTitle) == MessageButton::Cancel)
            return;
    }

    // Each read starts afresh: a cancel ended only the read before.
    m_bCanceled = false;
    // cmdCancel_Click disabled the button during the previous read, so it is enabled again here.
    m_cmdCancel->setEnabled(true);
    SetReading(true);
    m_txtTkInfo->clear();
    OpusDiskReader reader(m_port, m_ctx.ActivityLog, *byDrive, Options());
    {
        // Holds the busy state only for the loop. The block ends before the results are stored and
        // the summary is written.
        BusyGuard busy(m_ctx.Busy);
        // The sector box shows the whole range while a side is read as a unit. With 18 sectors per
        // side it would read "0-17".
        const QString sWholeSide = QStringLiteral("0-%1").arg(OpusTrack::SectorsPerSide - 1);
        // Cancel is checked before each side. A side already in progress ends when the callback
        // below returns false.
        while (!reader.Finished() && !m_bCanceled) {
            m_txtTrack->setText(QString::number(reader.Track()));
            m_txtHead->setText(QString::number(reader.Head()));
            m_txtSector->setText(sWholeSide);
            const std::string sLine = reader.ReadNextSide([this](int lSector) {
                // A rescue reads up to 54 times; let Cancel in between.
                m_txtSector->setText(QString::number(lSector));
                QCoreApplication::processEvents();
                return !m_bCanceled;
            });
            m_txtTkInfo->appendPlainText(QString::fromStdString(sLine));
            m_txtTkInfo->verticalScrollBar()->setValue(m_txtTkInfo->verticalScrollBar()->maximum());
            // Lets Cancel, Escape and close requests be handled between sides, since the read
            // blocks the interface thread otherwise.
            QCoreApplication::processEvents();
        }
    }
    // A cancelled read leaves DiskImage, the filled count and the map from before. An earlier
    // finished read then keeps Canceled() false.
    if (!m_bCanceled) {
        m_ctx.DiskImage = reader.Image();
        m_bAnyReadFinished = true;
        m_lSidesFilled = reader.SidesFilled();
        m_readMap = reader.ReadMap();
    }
    // The summary line is written whether or not the read was cancelled, and uses the filler the
    // read was made with.
    m_txtTkInfo->appendPlainText(QString::fromStdString(ReadSummaryLine(
        m_bCanceled, reader.SidesDone(), reader.TotalSides(), reader.SidesFilled(), m_byFiller)));
    SetReading(false);
}

// Disabling the button makes a second click or Escape a no-op. The loop sees the flag at its next
// side or sector callback.
void frmFDRead::cmdCancel_Click() {
    m_cmdCancel->setEnabled(false);
    m_bCanceled = true;
}

void frmFDRead::closeEvent(QCloseEvent* event) {
    if (m_bReading) {
        // The close box waits for Cancel; anything else closing the window
        // (its owner, the program, the system) ends the read, whose half a
        // disk must not become the current image.
        if (event->spontaneous()) {
            event->ignore();
            return;
        }
        // A close that does not come from the user ends the read by cancelling it. The loop sees
        // the flag when the nested event processing returns, and so does not store the partial
        // disk.
        m_bCanceled = true;
    }
    QDialog::closeEvent(event);
}

void frmFDRead::keyPressEvent(QKeyEvent* event) {
    // Escape belongs to Cancel, which only shows during a read.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog would reject on Escape. Here Escape only clicks Cancel when it is visible and
        // enabled, and is swallowed otherwise, so it never closes the dialog.
        if (m_cmdCancel->isVisible() && m_cmdCancel->isEnabled()) m_cmdCancel->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace varnex

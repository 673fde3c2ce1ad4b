#include "frmScreen.h"

#include "AppContext.h"
#include "AppError.h"
#include "CommandGuard.h"
#include "CommonDialogs.h"
#include "ControlHost.h"
#include "ControlPalette.h"
#include "DialogFolder.h"
#include "OpenViewerWindow.h"
#include "QtText.h"
#include "RecordSave.h"
#include "ScreenErrors.h"
#include "ScreenLayout.h"
#include "ScreenWindowLogic.h"
#include "Severity.h"
#include "StepRunner.h"
#include "ViewerFileMenu.h"
#include "ZXScreen.h"
#include "frmScreenSettings.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <optional>

namespace varnex {

namespace {

// Error 482: the printer would not take the document.
constexpr long kPrinterError = 482;

bool ShowSaveDialog(QWidget* parent, const SaveDialogRequest& request, QString& sChosenPath) {
    const std::optional<SaveDialogChoice> choice = AskSaveFile(parent, request);
    if (!choice) return false;
    sChosenPath = choice->sPath;
    return true;
}

bool ShowPrinterDialog(QWidget* parent, const QString& sTitle, QPrinter& printer) {
    return AskPrinterSetUp(parent, printer, {sTitle, true});
}

} // namespace

frmScreen::frmScreen(AppContext& ctx, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx), m_saveDialog(PlatformSaveDialog()),
      m_printerDialog(PlatformPrinterDialog()) {
    setObjectName(QStringLiteral("frmScreen"));
    // The picture sits in a scroll area: a zoom larger than the screen can
    // hold keeps its size and is scrolled instead of running off the screen.
    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("scrScreen"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setWidgetResizable(true);
    auto* client = new QWidget(m_area);
    client->setObjectName(QStringLiteral("client"));
    m_area->setWidget(client);
    setCentralWidget(m_area);
    try {
        m_zxsScr =
            CreateHostedControlAs<pixmosa::ZXScreen>(QStringLiteral("Pixmosa.ZXScreen"), client);
    } catch (const std::exception& e) {
        m_sControlError = ToAppError(e).Description();
    }
    if (m_zxsScr) {
        m_zxsScr->setObjectName(QStringLiteral("zxsScr"));
        m_zxsScr->move(kScreenMargin, kScreenMargin);
    }
    BuildMenus();
}

frmScreen::~frmScreen() = default;

frmScreen::SaveDialog frmScreen::PlatformSaveDialog() {
    return &ShowSaveDialog;
}

frmScreen::PrinterDialog frmScreen::PlatformPrinterDialog() {
    return &ShowPrinterDialog;
}

void frmScreen::BuildMenus() {
    auto add = [this](QMenu* menu, const char* sName, const char* sCaption,
                      const QKeySequence& shortcut) {
        QAction* a = menu->addAction(QString::fromLatin1(sCaption));
        a->setObjectName(QString::fromLatin1(sName));
        a->setShortcut(shortcut);
        return a;
    };
    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    ConnectGuarded(add(mnuFile, "mnuFileSaveAs", "&Save As...", QKeySequence(Qt::CTRL | Qt::Key_S)),
                   this, m_ctx, [this] { mnuFileSaveAs_Click(); });
    ConnectGuarded(add(mnuFile, "mnuFilePrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P)),
                   this, m_ctx, [this] { mnuFilePrint_Click(); });
    AddViewerFileCommands(this, mnuFile, m_diskImage);

    QMenu* mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    ConnectGuarded(
        add(mnuEdit, "mnuEditCopySCREEN", "Copy SCREEN$", QKeySequence(Qt::CTRL | Qt::Key_C)), this,
        m_ctx, [this] { mnuEditCopySCREEN_Click(); });

    QMenu* mnuView = menuBar()->addMenu(QStringLiteral("&Screen"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    const char* const captions[3] = {"&100%", "&200%", "&300%"};
    const Qt::Key keys[3] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3};
    for (int i = 0; i < 3; ++i) {
        QAction* a = add(mnuView, "", captions[i], QKeySequence(Qt::CTRL | keys[i]));
        a->setObjectName(QStringLiteral("mnuScreenSize%1").arg(i));
        a->setCheckable(true);
        a->setChecked(i == 0);
        ConnectGuarded(a, this, m_ctx, [this, a, i] {
            // The command alone decides the marks (a minimised window keeps
            // them as they were), not the menu's own toggle.
            a->setChecked(!a->isChecked());
            mnuScreenSize_Click(i);
        });
        m_mnuScreenSize[static_cast<std::size_t>(i)] = a;
    }
    mnuView->addSeparator()->setObjectName(QStringLiteral("mnuScreenSep1"));
    ConnectGuarded(add(mnuView, "mnuScreenAdjustPalettes", "Ad&just Palettes...",
                       QKeySequence(Qt::CTRL | Qt::Key_J)),
                   this, m_ctx, [this] { mnuScreenAdjustPalettes_Click(); });
    mnuView->addSeparator()->setObjectName(QStringLiteral("mnuScreenSep2"));
    m_mnuScreenFLASH = add(mnuView, "mnuScreenFLASH", "F&LASH", QKeySequence(Qt::CTRL | Qt::Key_L));
    m_mnuScreenFLASH->setCheckable(true);
    m_mnuScreenFLASH->setChecked(true);
    connect(m_mnuScreenFLASH, &QAction::toggled, this, [this](bool bOn) {
        if (m_zxsScr) m_zxsScr->SetFlashEnabled(bOn);
    });
    m_mnuScreenATTR = add(mnuView, "mnuScreenATTR", "A&TTR", QKeySequence(Qt::CTRL | Qt::Key_T));
    m_mnuScreenATTR->setCheckable(true);
    m_mnuScreenATTR->setChecked(true);
    connect(m_mnuScreenATTR, &QAction::toggled, this, [this](bool bOn) {
        if (m_zxsScr) m_zxsScr->SetShowAttributes(bOn);
    });
}

bool frmScreen::ShowOpusScreen(int lIndex) {
    StepRunner steps(m_ctx.ActivityLog, "ShowOpusScreen", ErrorEnding::SpaceParenIn);
    steps.Run(1, [&] {
        m_FileInfo = m_ctx.DiskFiles.at(static_cast<std::size_t>(lIndex));
        m_diskImage = m_ctx.DiskImage;
    });
    steps.Run(2, [&] {
        setWindowTitle(ToQString(m_ctx.MessageTitle() + " - " + m_FileInfo.Entry.Name));
    });

    std::optional<std::string> sRefusal;
    try {
        if (!m_zxsScr) throw AppError(ErrorNumber::CannotCreateObject, m_sControlError);
        const ByteString& data = m_FileInfo.Data;
        // The control takes no bytes as "clear the screen"; a file without
        // bytes is simply not a screen.
        if (data.empty())
            throw pixmosa::ZXScreenError(pixmosa::ScreenError::WrongLength,
                                         pixmosa::WrongLengthText(0));
        m_zxsScr->SetSCRBytes(QByteArray(data.data(), static_cast<qsizetype>(data.size())));
    } catch (const pixmosa::ZXScreenError& e) {
        sRefusal = e.Description();
    } catch (const std::exception& e) {
        sRefusal = ToAppError(e).Description();
    }
    if (sRefusal) {
        // A file of another length is simply not a screen: said in words a
        // user reads, with the way to see what it holds.
        const std::size_t lLength = m_FileInfo.Data.size();
        m_ctx.Prompt.Show(lLength != pixmosa::kScreenBytes
                              ? NotAScreenMessage(m_FileInfo.Entry.Name, lLength)
                              : CannotRenderMessage(*sRefusal),
                          MessageStyle::ExclamationOK, m_ctx.MessageTitle());
        return false;
    }

    steps.Run(5, [&] {
        if (!m_frmSettings) {
            m_frmSettings = new frmScreenSettings(m_ctx, this);
            ConnectPaletteWindow();
        }
    });
    int k = 2;
    steps.Run(6, [&] {
        k = DefaultSizeFactor(m_ctx.Ini.ReadIniValue("ScreenViewer", "DefaultSize", "2", ""));
    });
    steps.Run(7, [&] {
        if (m_frmSettings) {
            m_frmSettings->SetZXScreenControl(m_zxsScr);
            m_frmSettings->SetScreenName(SuggestedSaveName(m_FileInfo.Entry.Name));
        }
        const pixmosa::PalettePreset& preset =
            SavedPalettePreset(m_ctx.Ini.ReadIniValue("ScreenViewer", kPalettePresetKey, "", ""));
        // The control starts in the first preset's colours already.
        if (&preset != &pixmosa::PalettePresets().front()) ApplyColorPreset(m_zxsScr, preset);
    });
    steps.Run(8, [&] { mnuScreenSize_Click(k - 1); });
    steps.Run(9, [&] {
        show();
        // The frame is known only once shown; a zoom that the screen cannot
        // hold with it is fitted again.
        if (const QScreen* where = screen()) {
            const QSize outer = frameGeometry().size(), room = where->availableGeometry().size();
            if (outer.width() > room.width() || outer.height() > room.height()) SizeWindow(k);
        }
    });
    return true;
}

void frmScreen::ConnectPaletteWindow() {
    // The palette window only asks; the control is changed here, and redraws
    // on its own for a single colour.
    connect(m_frmSettings, &frmScreenSettings::SetColorColor, this,
            [this](int i, uchar r, uchar g, uchar b) {
                if (m_zxsScr) m_zxsScr->SetColorPaletteColor(i, r, g, b);
            });
    connect(m_frmSettings, &frmScreenSettings::SetBitmapColor, this,
            [this](int i, uchar r, uchar g, uchar b) {
                if (m_zxsScr) m_zxsScr->SetMonoPaletteColor(i, r, g, b);
            });
    // A reset does not redraw in the control, which would leave the tuned
    // colours up until the next FLASH tick, and for ever with FLASH or the
    // attributes off. Drawing again at once shows the user the reset worked.
    connect(m_frmSettings, &frmScreenSettings::ResetColorPalette, this, [this] {
        if (!m_zxsScr) return;
        m_zxsScr->ResetColorPalette();
        m_zxsScr->SetShowAttributes(m_zxsScr->ShowAttributes());
    });
    // A preset colours the screen at once and is remembered for the next.
    connect(m_frmSettings, &frmScreenSettings::ColorPresetChosen, this, [this](const QString& s) {
        const pixmosa::PalettePreset& preset = SavedPalettePreset(s.toStdString());
        ApplyColorPreset(m_zxsScr, preset);
        StepRunner steps(m_ctx.ActivityLog, "ColorPresetChosen", ErrorEnding::ParenIn);
        steps.Run(1, [&] {
            m_ctx.Ini.WriteIniValue("ScreenViewer", kPalettePresetKey, preset.sName, "");
        });
    });
    connect(m_frmSettings, &frmScreenSettings::ResetBitmapPalette, this, [this] {
        if (!m_zxsScr) return;
        m_zxsScr->ResetMonoPalette();
        m_zxsScr->SetShowAttributes(m_zxsScr->ShowAttributes());
    });
}

void frmScreen::mnuScreenSize_Click(int lIndex) {
    if (lIndex < 0 || lIndex > 2) return;
    SizeWindow(lIndex + 1);
}

void frmScreen::SizeWindow(int k) {
    if (isMinimized()) return;
    // A maximised (or full-screen) window cannot take a size: asking for a
    // zoom brings it back to a normal window of that size.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    const PixelSize control = ControlSizeForFactor(k);
    // The window's client area holds the menu bar (unless the platform shows
    // menus elsewhere) above the control and its margins; the window system
    // adds the frame and caption around that.
    const int clientWidth = control.width + 2 * kScreenMargin;
    int menuHeight = 0;
    if (QMenuBar* bar = menuBar(); bar->isVisibleTo(this) && !bar->isNativeMenuBar()) {
        bar->ensurePolished();
        menuHeight = bar->heightForWidth(clientWidth);
        if (menuHeight < 0) menuHeight = bar->sizeHint().height();
    }
    QSize wanted(clientWidth, control.height + 2 * kScreenMargin + menuHeight);
    // Never larger than the screen can show (frame included): the rest scrolls.
    if (const QScreen* where = screen()) {
        const QSize room = where->availableGeometry().size() - (frameGeometry().size() - size());
        // A scroll bar one way takes room the other way, which is given if there is any.
        const int lBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        if (wanted.height() > room.height()) wanted.rwidth() += lBar;
        if (wanted.width() > room.width()) wanted.rheight() += lBar;
        wanted = wanted.boundedTo(room);
    }
    m_commandedSize = wanted;
    m_lCommandedFactor = k;
    resize(wanted);
    PlaceControlForFactor(k);
}

void frmScreen::ClearSizeChecks() {
    for (QAction* a : m_mnuScreenSize)
        a->setChecked(false);
}

void frmScreen::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (isMinimized()) return;
    // The window system may deliver the size command's resize late, and
    // after others of its own on the way; whenever the window has the size
    // the command asked for, the control has that zoom exactly.
    if (m_lCommandedFactor > 0 && event->size() == m_commandedSize) {
        PlaceControlForFactor(m_lCommandedFactor);
        return;
    }
    ClearSizeChecks();
    if (!m_zxsScr) return;
    // Whatever room the client area leaves inside the margins, the control
    // takes it, and the picture is stretched over it.
    m_area->widget()->setMinimumSize(0, 0);
    const QSize room = m_area->maximumViewportSize() - QSize(2 * kScreenMargin, 2 * kScreenMargin);
    QSize size = m_zxsScr->size();
    if (room.width() > 0) size.setWidth(room.width());
    if (room.height() > 0) size.setHeight(room.height());
    m_zxsScr->resize(size);
}

void frmScreen::PlaceControlForFactor(int k) {
    const PixelSize control = ControlSizeForFactor(k);
    if (m_zxsScr)
        m_zxsScr->setGeometry(kScreenMargin, kScreenMargin, control.width, control.height);
    // The picture keeps its zoom however little room the window has: what
    // does not fit is scrolled to.
    m_area->widget()->setMinimumSize(control.width + 2 * kScreenMargin,
                                     control.height + 2 * kScreenMargin);
    ClearSizeChecks();
    m_mnuScreenSize[static_cast<std::size_t>(k - 1)]->setChecked(true);
}

void frmScreen::mnuScreenAdjustPalettes_Click() {
    if (!m_frmSettings) return;
    m_frmSettings->show();
    m_frmSettings->raise();
    m_frmSettings->activateWindow();
}

void frmScreen::mnuEditCopySCREEN_Click() {
    if (!m_zxsScr) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // The normal colours, as a saved picture has them, whatever phase of
    // FLASH is on screen at the moment of the copy.
    clipboard->setImage(ViewPicture(m_zxsScr->SCRBytes(), ShownScreenView(*m_zxsScr)));
}

void frmScreen::mnuFilePrint_Click() {
    const QImage picture =
        m_zxsScr ? ViewPicture(m_zxsScr->SCRBytes(), ShownScreenView(*m_zxsScr)) : QImage();
    QPrinter printer(QPrinter::HighResolution);
    if (!m_printerDialog ||
        !m_printerDialog(this, QString::fromLatin1(kScreenPrintDialogTitle), printer))
        return;

    StepRunner steps(m_ctx.ActivityLog, "mnuFilePrint", ErrorEnding::SpaceParenIn);
    // The dialog has set the printer's orientation; the picture follows it.
    bool bLandscape = false;
    steps.Run(3,
              [&] { bLandscape = printer.pageLayout().orientation() == QPageLayout::Landscape; });
    QPainter painter;
    steps.Run(4, [&] {
        const QRect area = printer.pageRect(QPrinter::DevicePixel).toRect();
        const PrintRect r = PicturePrintRect(picture.width(), picture.height(), area.width(),
                                             area.height(), bLandscape);
        if (!painter.begin(&printer)) throw AppError(kPrinterError, "Printer error");
        // Every Spectrum pixel stays a sharp block on paper.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(static_cast<int>(r.x), static_cast<int>(r.y),
                                static_cast<int>(r.width), static_cast<int>(r.height)),
                          picture);
    });
    steps.Run(5, [&] {
        if (painter.isActive() && !painter.end()) throw AppError(kPrinterError, "Printer error");
    });
}

void frmScreen::mnuFileSaveAs_Click() {
    // The picture is the one on screen when the command was given (its
    // colours and zoom), in the normal FLASH phase.
    std::optional<pixmosa::ScreenView> view;
    if (m_zxsScr) view = ShownScreenView(*m_zxsScr);
    QString chosen;
    const SaveDialogRequest request{
        QString::fromLatin1(kScreenSaveDialogTitle),
        ToQString(InLastDialogFolder(m_ctx.Ini, SuggestedSaveName(m_FileInfo.Entry.Name))),
        QString::fromLatin1(kScreenSaveFilter), 1, false};
    if (!m_saveDialog || !m_saveDialog(this, request, chosen)) return;
    const std::string sPath = chosen.toStdString();
    WriterContext writer{m_ctx.ActivityLog, m_ctx.Prompt, m_ctx.Files, m_ctx.Busy,
                         m_ctx.MessageTitle()};
    SaveRecord(m_FileInfo, sPath, SaveFormatFor(sPath, kScreenSaveFormats), writer,
               view ? &*view : nullptr);
}

bool OpenScreenWindow(AppContext& ctx, int lIndex) {
    return OpenViewerWindow(ctx, "frmScreen", &frmScreen::ShowOpusScreen, lIndex);
}

} // namespace varnex

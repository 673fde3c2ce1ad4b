#include "ZXScreen.h"

#include "DefaultScreen.h"
#include "ScreenDecoder.h"
#include "ScreenErrors.h"
#include "ScreenGeometry.h"
#include "ZXScreenSurface.h"

#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRegion>
#include <QTimer>

namespace pixmosa {

namespace {

// Error numbers of the platform's file errors, as hosts know them.
constexpr long kFileNotFound = 53;
constexpr long kPermissionDenied = 70;
constexpr long kPathFileAccessError = 75;
constexpr long kInvalidArgument = 5;

QList<QRgb> ColorTable(const BitmapInfo& bmi) {
    QList<QRgb> table;
    const auto n = std::min<std::size_t>(bmi.bmiHeader.biClrUsed, bmi.bmiColors.size());
    table.reserve(static_cast<qsizetype>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const RgbQuad& q = bmi.bmiColors[i];
        table.append(qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue));
    }
    return table;
}

// Modifier keys as the Shift argument of the mouse events gives them: 1 Shift,
// 2 Ctrl, 4 Alt, added together.
int ShiftBits(Qt::KeyboardModifiers m) {
    return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

// The Button argument of the mouse events: 1 left, 2 right, 4 middle, which
// is Qt's own numbering; other buttons are not reported.
int ButtonBits(Qt::MouseButtons b) {
    return static_cast<int>(b.toInt() & 7);
}

} // namespace

ZXScreen::ZXScreen(QWidget* parent)
    : QFrame(parent), picScr(new ZXScreenSurface(this)), tmrFlash(new QTimer(this)) {
    setObjectName(QStringLiteral("ZXScreen"));
    InitMonoBitmapInfo(m_bmiMono);
    InitColorBitmapInfo(m_bmiColor);
    tmrFlash->setObjectName(QStringLiteral("tmrFlash"));
    tmrFlash->setInterval(kFlashIntervalMs);
    connect(tmrFlash, &QTimer::timeout, this, &ZXScreen::OnFlashTick);
    picScr->installEventFilter(this);
    // A newly placed control is 256 x 192 pixels, the picture at its natural size.
    resize(kScreenWidth, kScreenHeight);
    PlaceSurface();
}

ZXScreen::~ZXScreen() = default;

QString ZXScreen::ToolTipText() const {
    return picScr->toolTip();
}

void ZXScreen::SetToolTipText(const QString& sText) {
    picScr->setToolTip(sText);
    emit ToolTipTextChanged();
}

void ZXScreen::SetShowAttributes(bool bShow) {
    m_bShowAttributes = bShow;
    RenderScreen();
    emit ShowAttributesChanged();
}

void ZXScreen::SetSCRFile(const QString& sFile) {
    if (sFile.isEmpty()) {
        Clear();
        emit SCRBytesChanged();
        emit SCRFileChanged();
        return;
    }
    const QFileInfo info(sFile);
    if (!info.exists()) throw ZXScreenError(kFileNotFound, "File not found");
    if (info.isDir()) throw ZXScreenError(kPathFileAccessError, "Path/File access error");
    if (info.size() != static_cast<qint64>(kScreenBytes))
        throw ZXScreenError(ScreenError::Failed,
                            InvalidFileLengthText(static_cast<unsigned long long>(info.size())));
    QFile file(sFile);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.error() == QFileDevice::PermissionsError)
            throw ZXScreenError(kPermissionDenied, "Permission denied");
        throw ZXScreenError(kPathFileAccessError, "Path/File access error");
    }
    const QByteArray data = file.read(static_cast<qint64>(kScreenBytes) + 1);
    // The file may have changed between the length check and the read.
    if (data.size() != static_cast<qsizetype>(kScreenBytes))
        throw ZXScreenError(ScreenError::Failed,
                            InvalidFileLengthText(static_cast<unsigned long long>(data.size())));
    SetScreenFromString(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    m_sSCRBytes = data;
    m_sSCRFile = sFile;
    emit SCRBytesChanged();
    emit SCRFileChanged();
}

void ZXScreen::SetSCRBytes(const QByteArray& sBytes) {
    if (sBytes.isEmpty()) {
        Clear();
        emit SCRBytesChanged();
        return;
    }
    if (sBytes.size() != static_cast<qsizetype>(kScreenBytes))
        throw ZXScreenError(ScreenError::WrongLength,
                            WrongLengthText(static_cast<std::size_t>(sBytes.size())));
    SetScreenFromString(
        std::string_view(sBytes.constData(), static_cast<std::size_t>(sBytes.size())));
    m_sSCRBytes = sBytes;
    m_sSCRFile.clear();
    emit SCRBytesChanged();
}

QImage ZXScreen::Picture() const {
    return picScr->Picture();
}

void ZXScreen::SetFlashEnabled(bool bEnabled) {
    m_bFlashEnabled = bEnabled;
    if (bEnabled)
        StartFlashTimer();
    else
        StopFlashTimer();
    emit FlashEnabledChanged();
}

short ZXScreen::BorderStyle() const {
    return frameShape() == QFrame::NoFrame ? 0 : 1;
}

void ZXScreen::SetBorderStyle(short nStyle) {
    if (nStyle != 0 && nStyle != 1)
        throw ZXScreenError(kInvalidArgument, "Invalid procedure call or argument");
    setFrameStyle(nStyle == 0 ? QFrame::NoFrame : (QFrame::Box | QFrame::Plain));
    setLineWidth(1);
    PlaceSurface();
    emit BorderStyleChanged();
}

bool ZXScreen::GetColorPaletteColor(int eColorIndex, uchar& byRed, uchar& byGreen,
                                    uchar& byBlue) const {
    return GetPaletteColor(m_bmiColor, eColorIndex, byRed, byGreen, byBlue);
}

bool ZXScreen::GetMonoPaletteColor(int eColorIndex, uchar& byRed, uchar& byGreen,
                                   uchar& byBlue) const {
    return GetPaletteColor(m_bmiMono, eColorIndex, byRed, byGreen, byBlue);
}

void ZXScreen::ResetColorPalette() {
    InitColorBitmapInfo(m_bmiColor);
}

void ZXScreen::ResetMonoPalette() {
    InitMonoBitmapInfo(m_bmiMono);
}

bool ZXScreen::SetColorPaletteColor(int eColorIndex, uchar byRed, uchar byGreen, uchar byBlue) {
    if (!SetPaletteColor(m_bmiColor, eColorIndex, byRed, byGreen, byBlue)) return false;
    RenderScreen();
    return true;
}

bool ZXScreen::SetMonoPaletteColor(int eColorIndex, uchar byRed, uchar byGreen, uchar byBlue) {
    if (!SetPaletteColor(m_bmiMono, eColorIndex, byRed, byGreen, byBlue)) return false;
    RenderScreen();
    return true;
}

int ZXScreen::Point(float sgX, float sgY) const {
    const QSize size = picScr->size();
    const SurfacePixel p = SpectrumToSurface(sgX, sgY, size.width(), size.height());
    if (p.px < 0 || p.py < 0 || p.px >= size.width() || p.py >= size.height()) return -1;
    // Without a picture the surface shows its black background.
    const QImage& picture = picScr->Picture();
    if (!picture.valid(p.px, p.py)) return 0;
    const QRgb c = picture.pixel(p.px, p.py);
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

void ZXScreen::InitProperties() {
    m_bFlashEnabled = true;
    m_bShowAttributes = true;
    m_bFlashPhase = true;
    m_sSCRFile.clear();
    picScr->SetPicture(QImage());
    m_sSCRBytes = StartScreen();
    SetScreenFromString(
        std::string_view(m_sSCRBytes.constData(), static_cast<std::size_t>(m_sSCRBytes.size())));
}

void ZXScreen::ReadProperties(const IPropertyBag& bag) {
    const int border = bag.ReadProperty(QStringLiteral("BorderStyle"), 0).toInt();
    SetBorderStyle(border == 1 ? 1 : 0);
    m_bFlashEnabled = bag.ReadProperty(QStringLiteral("FlashEnabled"), true).toBool();
    m_bShowAttributes = bag.ReadProperty(QStringLiteral("ShowAttributes"), true).toBool();
    // A restored control draws the FLASH phase first.
    m_bFlashPhase = false;
    m_sSCRBytes = StartScreen();
    m_sSCRFile.clear();
    if (m_bUserMode)
        picScr->SetPicture(QImage());
    else
        picScr->SetPicture(bag.ReadProperty(QStringLiteral("Picture"), QImage()).value<QImage>());
    SetScreenFromString(
        std::string_view(m_sSCRBytes.constData(), static_cast<std::size_t>(m_sSCRBytes.size())));
    picScr->setToolTip(bag.ReadProperty(QStringLiteral("ToolTipText"), QString()).toString());
}

void ZXScreen::WriteProperties(IPropertyBag& bag) const {
    bag.WriteProperty(QStringLiteral("BorderStyle"), static_cast<int>(BorderStyle()), 0);
    bag.WriteProperty(QStringLiteral("FlashEnabled"), m_bFlashEnabled, true);
    bag.WriteProperty(QStringLiteral("ShowAttributes"), m_bShowAttributes, true);
    bag.WriteProperty(QStringLiteral("ToolTipText"), ToolTipText(), QString());
}

void ZXScreen::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    RenderScreen();
    emit Resize();
}

bool ZXScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picScr &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove)) {
        const auto* me = static_cast<QMouseEvent*>(event);
        const QPointF pos = me->position();
        const SpectrumPoint sg =
            SurfaceToSpectrum(pos.x(), pos.y(), picScr->width(), picScr->height());
        const int shift = ShiftBits(me->modifiers());
        if (event->type() == QEvent::MouseButtonRelease)
            emit MouseUp(ButtonBits(me->button()), shift, sg.sgX, sg.sgY);
        else
            emit MouseMove(ButtonBits(me->buttons()), shift, sg.sgX, sg.sgY);
    }
    return QFrame::eventFilter(watched, event);
}

bool ZXScreen::SetScreenFromString(std::string_view sScreen) {
    if (!SetMainBufferFromString(sScreen, m_abyMainBuffer, m_abyAttributes))
        throw ZXScreenError(ScreenError::Failed, kFailedMainBufferText);
    SetWindowsScreen(m_abyMainBuffer, m_abyAttributes, m_abyNormalScreen, m_abyFlashScreen,
                     m_abyMonoScreen);
    StartFlashTimer();
    return true;
}

void ZXScreen::PlaceSurface() {
    // The surface starts inside the border and keeps the control's full size.
    // A hidden control gets its resize event only when shown, so every draw
    // places the surface first rather than trusting that event.
    const QRect inside = contentsRect();
    const QRect wanted(inside.topLeft(), size());
    if (picScr->geometry() != wanted) picScr->setGeometry(wanted);
    // The border clips the surface's right and bottom edges, as a window's
    // border clips its children, instead of the surface hiding the border.
    const QRegion visible =
        inside.size() == size() ? QRegion() : QRegion(QRect(QPoint(0, 0), inside.size()));
    if (picScr->mask() != visible) {
        if (visible.isEmpty())
            picScr->clearMask();
        else
            picScr->setMask(visible);
    }
}

void ZXScreen::RenderScreen() {
    PlaceSurface();
    const Frame* frame = &m_abyMonoScreen;
    const BitmapInfo* bmi = &m_bmiMono;
    if (!m_bShowAttributes) {
        m_eScreenType = st_0_NoAttributes;
    } else if (m_bFlashPhase) {
        frame = &m_abyNormalScreen;
        bmi = &m_bmiColor;
        m_eScreenType = st_1_NormalAttributes;
    } else {
        frame = &m_abyFlashScreen;
        bmi = &m_bmiColor;
        m_eScreenType = st_2_FlashAttributes;
    }
    // The frame itself, not a copy, seen as an indexed image.
    QImage indexed(frame->data(), kScreenWidth, kScreenHeight, kScreenWidth,
                   QImage::Format_Indexed8);
    indexed.setColorTable(ColorTable(*bmi));

    // Through the colour table once, then one nearest-neighbour stretch over
    // the whole surface: whole multiples give every pixel a k x k block.
    const QSize size = picScr->size();
    QImage picture;
    if (!size.isEmpty())
        picture = indexed.convertToFormat(QImage::Format_RGB32)
                      .scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    picScr->SetPicture(std::move(picture));
    emit PictureChanged(m_eScreenType);
}

void ZXScreen::OnFlashTick() {
    // Off while drawing, so that ticks cannot pile up behind a slow draw.
    tmrFlash->stop();
    m_bFlashStopRequested = false;
    if (m_eScreenType == st_1_NormalAttributes || m_eScreenType == st_2_FlashAttributes) {
        // Before the first draw the type only guesses a colour frame; a
        // control restored with attributes off draws the bitmap here, and
        // its FLASH phase must wait for the attributes.
        const bool bColourDraw = m_bShowAttributes;
        RenderScreen();
        if (bColourDraw) m_bFlashPhase = !m_bFlashPhase;
    }
    // A host reacting to PictureChanged may have switched FLASH off or
    // cleared the screen; the tick must not switch the timer back on.
    if (!m_bFlashStopRequested) tmrFlash->start();
}

void ZXScreen::StartFlashTimer() {
    // A running timer keeps its beat: restarting it on every load would let a
    // host that loads screens faster than the interval starve the draw, and
    // loading itself never draws.
    if (!tmrFlash->isActive()) tmrFlash->start();
}

void ZXScreen::StopFlashTimer() {
    m_bFlashStopRequested = true;
    tmrFlash->stop();
}

void ZXScreen::Clear() {
    m_sSCRBytes.clear();
    m_sSCRFile.clear();
    StopFlashTimer();
    picScr->SetPicture(QImage());
}

QByteArray ZXScreen::StartScreen() const {
    const std::string s = m_bUserMode ? BlankScreen() : DefaultScreen();
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace pixmosa

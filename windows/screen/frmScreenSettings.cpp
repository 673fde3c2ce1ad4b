#include "frmScreenSettings.h"

#include "AppContext.h"
#include "PalettePresets.h"
#include "QtText.h"
#include "ScreenWindowLogic.h"
#include "ZXScreen.h"

#include <QComboBox>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace varnex {

namespace {

// The window is laid out on a fixed grid, in pixels of a 313 x 341 client
// area at an 8-point dialog font: palette and colour pickers along
// the top, the three sliders down the left with their names above and
// values below, the preview and the reset button on the right. A larger
// font scales the whole grid, so every text fits and the proportions stay.
constexpr int kClientWidth = 313;
constexpr int kClientHeight = 341;
constexpr int kSliderX[3] = {28, 72, 116};
constexpr int kSliderTop = 48;
constexpr int kSliderWidth = 17;
constexpr int kSliderHeight = 265;
constexpr int kColumnWidth = 42; // text boxes, centred on their slider
constexpr int kComboHeight = 22;
constexpr int kTextHeight = 21;
constexpr int kLabelHeight = 16;
constexpr int kPresetWidth = 94;

const QColor kRgbLabelColours[3] = {QColor(192, 0, 0), QColor(0, 144, 0), QColor(0, 0, 192)};
const char* const kRgbLabelTexts[3] = {"RED", "GREEN", "BLUE"};

// The four stripes in the lower right corner, in Spectrum red, yellow, green
// and cyan, each as thick as the gap between them, running off the edges.
const QColor kStripeColours[4] = {QColor(215, 0, 0), QColor(215, 215, 0), QColor(0, 215, 0),
                                  QColor(0, 215, 215)};
constexpr double kStripeWidth = 15;

enum PaletteData { kMonoBitmap = 0, kColorScreen = 1 };

int ColumnX(int i) {
    return kSliderX[i] + kSliderWidth / 2 - kColumnWidth / 2;
}

// How much the grid must grow for the texts of this font to fit.
double GridScale(const QWidget& w, const QFont& bold, int comboHeight, int textHeight) {
    const QFontMetrics fm(w.font());
    const QFontMetrics fmBold(bold);
    const double needs[] = {
        (fm.horizontalAdvance(QStringLiteral("Palette:")) + 6) / 38.0,
        (fm.horizontalAdvance(QStringLiteral("Color Screen")) + 34) / 97.0,
        (fm.horizontalAdvance(QStringLiteral("Color:")) + 4) / 36.0,
        (fm.horizontalAdvance(QStringLiteral("Brite Magenta")) + 34) / 121.0,
        (fm.horizontalAdvance(QStringLiteral("Grey-scale")) + 34) / double(kPresetWidth),
        (fmBold.horizontalAdvance(QStringLiteral("GREEN")) + 2) / (kColumnWidth + 2.0),
        (fm.horizontalAdvance(QStringLiteral("&hFF")) + 10) / double(kColumnWidth),
        (fm.height() + 2) / double(kLabelHeight),
        comboHeight / double(kComboHeight),
        textHeight / double(kTextHeight),
    };
    double scale = 1.0;
    for (double need : needs)
        scale = std::max(scale, need);
    return scale;
}

} // namespace

frmScreenSettings::frmScreenSettings(AppContext& ctx, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowSystemMenuHint),
      m_ctx(ctx), m_cboPalette(new QComboBox(this)), m_cboColor(new QComboBox(this)),
      m_lblPreview(new QFrame(this)), m_cmdReset(new QPushButton(this)),
      m_cboPreset(new QComboBox(this)) {
    setObjectName(QStringLiteral("frmScreenSettings"));
    setModal(false);

    auto* lblPalette = new QLabel(QStringLiteral("&Palette:"), this);
    lblPalette->setObjectName(QStringLiteral("lblPalette"));
    lblPalette->setBuddy(m_cboPalette);
    m_cboPalette->setObjectName(QStringLiteral("cboPalette"));

    auto* lblColor = new QLabel(QStringLiteral("&Color:"), this);
    lblColor->setObjectName(QStringLiteral("lblColor"));
    lblColor->setBuddy(m_cboColor);
    m_cboColor->setObjectName(QStringLiteral("cboColor"));
    m_cboColor->setMaxVisibleItems(16);

    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(kRgbLabelTexts[i]), this);
        label->setObjectName(QStringLiteral("lblRGB%1").arg(i));
        QFont boldFont = label->font();
        boldFont.setBold(true);
        label->setFont(boldFont);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, kRgbLabelColours[i]);
        label->setPalette(pal);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        m_lblRGB[static_cast<std::size_t>(i)] = label;

        auto* slider = new QSlider(Qt::Vertical, this);
        slider->setObjectName(QStringLiteral("vscRGB%1").arg(i));
        slider->setRange(0, 255);
        slider->setSingleStep(1);
        slider->setPageStep(16);
        slider->setValue(255);
        // A drag raises one change, at its end; while it lasts only the
        // texts and the preview follow the thumb.
        slider->setTracking(false);
        connect(slider, &QSlider::valueChanged, this, &frmScreenSettings::SliderChanged);
        connect(slider, &QSlider::sliderMoved, this, &frmScreenSettings::ShowSliderValues);
        m_vscRGB[static_cast<std::size_t>(i)] = slider;

        auto* text = new QLineEdit(QStringLiteral("&HFF"), this);
        text->setObjectName(QStringLiteral("txtRGB%1").arg(i));
        text->setReadOnly(true);
        text->setAlignment(Qt::AlignCenter);
        m_txtRGB[static_cast<std::size_t>(i)] = text;
    }

    auto* lblPreviewT = new QLabel(QStringLiteral("Preview:"), this);
    lblPreviewT->setObjectName(QStringLiteral("lblPreviewT"));
    m_lblPreview->setObjectName(QStringLiteral("lblPreview"));
    m_lblPreview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_lblPreview->setAutoFillBackground(true);

    m_cmdReset->setObjectName(QStringLiteral("cmdReset"));
    m_cmdReset->setText(QStringLiteral("&Rese&t Colors"));
    m_cmdReset->setAutoDefault(false);
    connect(m_cmdReset, &QPushButton::clicked, this, &frmScreenSettings::ResetPressed);

    auto* lblPreset = new QLabel(QStringLiteral("Pr&eset colors:"), this);
    lblPreset->setObjectName(QStringLiteral("lblPreset"));
    lblPreset->setBuddy(m_cboPreset);
    m_cboPreset->setObjectName(QStringLiteral("cboPreset"));
    for (const pixmosa::PalettePreset& preset : pixmosa::PalettePresets())
        m_cboPreset->addItem(QString::fromStdString(preset.sName));

    QFont bold = font();
    bold.setBold(true);
    m_dScale =
        GridScale(*this, bold, m_cboPalette->sizeHint().height(), m_txtRGB[0]->sizeHint().height());
    auto place = [this](QWidget* w, int x, int y, int width, int height) {
        const auto at = [this](double v) { return static_cast<int>(std::lround(v * m_dScale)); };
        w->setGeometry(at(x), at(y), at(x + width) - at(x), at(y + height) - at(y));
    };
    setFixedSize(static_cast<int>(std::lround(kClientWidth * m_dScale)),
                 static_cast<int>(std::lround(kClientHeight * m_dScale)));
    place(lblPalette, 8, 8, 38, kComboHeight);
    place(m_cboPalette, 46, 8, 97, kComboHeight);
    place(lblColor, 152, 8, 36, kComboHeight);
    place(m_cboColor, 188, 8, 121, kComboHeight);
    for (int i = 0; i < 3; ++i) {
        place(m_lblRGB[static_cast<std::size_t>(i)], ColumnX(i) - 1, 32, kColumnWidth + 2,
              kLabelHeight);
        place(m_vscRGB[static_cast<std::size_t>(i)], kSliderX[i], kSliderTop, kSliderWidth,
              kSliderHeight);
        place(m_txtRGB[static_cast<std::size_t>(i)], ColumnX(i), 316, kColumnWidth, kTextHeight);
    }
    place(lblPreviewT, 152, 48, 157, kLabelHeight);
    place(m_lblPreview, 152, 64, 157, 141);
    place(m_cmdReset, 152, 212, 157, 33);
    // Below the button, clear of the stripes.
    place(lblPreset, 152, 250, 157, kLabelHeight);
    place(m_cboPreset, 152, 266, kPresetWidth, kComboHeight);

    connect(m_cboPalette, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) PaletteChosen();
    });
    connect(m_cboColor, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) ColorChosen();
    });
    connect(m_cboPreset, &QComboBox::activated, this, [this] { PresetChosen(); });
}

void frmScreenSettings::showEvent(QShowEvent* event) {
    if (!m_bLoaded) {
        m_bLoaded = true;
        Load();
    }
    QDialog::showEvent(event);
}

void frmScreenSettings::hideEvent(QHideEvent* event) {
    // Closed, or put away with Escape: the next show loads afresh. A hide the
    // window system makes (the owner minimised) keeps everything.
    if (!event->spontaneous()) m_bLoaded = false;
    QDialog::hideEvent(event);
}

void frmScreenSettings::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(m_dScale, m_dScale);
    for (int i = 0; i < 4; ++i) {
        // Stripe i runs from (200, 348) up to (320, 228) in pixels, each next
        // one shifted by a third of a stripe across and two thirds down.
        const QPointF shift(20.0 * i / 3.0, 40.0 * i / 3.0);
        p.setPen(QPen(kStripeColours[i], kStripeWidth, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(200, 348) + shift, QPointF(320, 228) + shift);
    }
}

void frmScreenSettings::Load() {
    setWindowTitle(ToQString(m_ctx.MessageTitle() + " - Palette Settings" +
                             (m_sScreenName.empty() ? "" : " - " + m_sScreenName)));
    const bool bAttributes = m_oZXScreen == nullptr || m_oZXScreen->ShowAttributes();
    {
        const QSignalBlocker quiet(m_cboPalette);
        m_cboPalette->clear();
        m_cboPalette->addItem(QStringLiteral("Mono Bitmap"), kMonoBitmap);
        m_cboPalette->addItem(QStringLiteral("Color Screen"), kColorScreen);
        m_cboPalette->setCurrentIndex(-1);
    }
    m_cboPalette->setCurrentIndex(bAttributes ? 1 : 0);
    // The preset the settings file remembers, which the screen showed first.
    m_cboPreset->setCurrentText(QString::fromStdString(
        SavedPalettePreset(m_ctx.Ini.ReadIniValue("ScreenViewer", kPalettePresetKey, "", ""))
            .sName));
}

void frmScreenSettings::PresetChosen() {
    emit ColorPresetChosen(m_cboPreset->currentText());
    // The colour screen's entry shown reloads, now in the preset's colours.
    if (ColorScreenChosen() && m_cboColor->currentIndex() >= 0) ColorChosen();
}

bool frmScreenSettings::ColorScreenChosen() const {
    return m_cboPalette->currentData().toInt() == kColorScreen;
}

void frmScreenSettings::PaletteChosen() {
    const auto& names = ColorScreenChosen() ? ColorScreenNames() : MonoBitmapNames();
    {
        const QSignalBlocker quiet(m_cboColor);
        m_cboColor->clear();
        for (std::size_t i = 0; i < names.size(); ++i)
            m_cboColor->addItem(QString::fromStdString(names[i]), static_cast<int>(i));
        m_cboColor->setCurrentIndex(-1);
    }
    m_cboColor->setCurrentIndex(0);
}

void frmScreenSettings::ColorChosen() {
    m_bLoading = true;
    uchar r = 0, g = 0, b = 0;
    const int index = m_cboColor->currentData().toInt();
    bool bAnswered = false;
    if (m_oZXScreen)
        bAnswered = ColorScreenChosen() ? m_oZXScreen->GetColorPaletteColor(index, r, g, b)
                                        : m_oZXScreen->GetMonoPaletteColor(index, r, g, b);
    if (bAnswered) {
        m_vscRGB[0]->setValue(r);
        m_vscRGB[1]->setValue(g);
        m_vscRGB[2]->setValue(b);
        ShowSliderValues();
    }
    m_bLoading = false;
}

void frmScreenSettings::ShowSliderValues() {
    // During a drag the thumb is ahead of the value.
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        rgb[i] = m_vscRGB[static_cast<std::size_t>(i)]->sliderPosition();
        m_txtRGB[static_cast<std::size_t>(i)]->setText(QString::fromStdString(SliderText(rgb[i])));
    }
    QPalette pal = m_lblPreview->palette();
    pal.setColor(QPalette::Window, QColor(rgb[0], rgb[1], rgb[2]));
    m_lblPreview->setPalette(pal);
}

void frmScreenSettings::SliderChanged() {
    ShowSliderValues();
    if (m_bLoading || m_cboColor->currentIndex() < 0) return;
    const int index = m_cboColor->currentData().toInt();
    const auto r = static_cast<uchar>(m_vscRGB[0]->value());
    const auto g = static_cast<uchar>(m_vscRGB[1]->value());
    const auto b = static_cast<uchar>(m_vscRGB[2]->value());
    if (ColorScreenChosen())
        emit SetColorColor(index, r, g, b);
    else
        emit SetBitmapColor(index, r, g, b);
}

void frmScreenSettings::ResetPressed() {
    if (m_cboColor->currentIndex() < 0) return;
    if (ColorScreenChosen())
        emit ResetColorPalette();
    else
        emit ResetBitmapPalette();
    // Leaving the entry and coming back loads its colour afresh, now the default.
    const int current = m_cboColor->currentIndex();
    m_cboColor->setCurrentIndex(ResetDetourEntry(current, m_cboColor->count()));
    m_cboColor->setCurrentIndex(current);
}

} // namespace varnex

#include "frmScreenSettings.h"

#include "AppContext.h"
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

namespace varnex {

namespace {

// The window is laid out on a fixed grid, in pixels of a 313 x 341 client
// area: palette and colour pickers along the top, the three sliders down the
// left with their names above and values below, the preview and the reset
// button on the right.
constexpr int kClientWidth = 313;
constexpr int kClientHeight = 341;
constexpr int kSliderX[3] = {28, 72, 116};
constexpr int kSliderTop = 48;
constexpr int kSliderWidth = 17;
constexpr int kSliderHeight = 265;
constexpr int kColumnWidth = 42; // labels and text boxes, centred on their slider

const QColor kRgbLabelColours[3] = {QColor(192, 0, 0), QColor(0, 144, 0), QColor(0, 0, 192)};
const char* const kRgbLabelTexts[3] = {"RED", "GREEN", "BLUE"};

// The four stripes in the lower right corner, in Spectrum red, yellow, green
// and cyan, each as thick as the gap between them, running off the edges.
const QColor kStripeColours[4] = {QColor(215, 0, 0), QColor(215, 215, 0), QColor(0, 215, 0),
                                  QColor(0, 215, 215)};
constexpr int kStripeWidth = 15;

enum PaletteData { kMonoBitmap = 0, kColorScreen = 1 };

int ColumnX(int i) {
    return kSliderX[i] + kSliderWidth / 2 - kColumnWidth / 2;
}

} // namespace

frmScreenSettings::frmScreenSettings(AppContext& ctx, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowSystemMenuHint),
      m_ctx(ctx), m_cboPalette(new QComboBox(this)), m_cboColor(new QComboBox(this)),
      m_lblPreview(new QFrame(this)), m_cmdReset(new QPushButton(this)) {
    setObjectName(QStringLiteral("frmScreenSettings"));
    setFixedSize(kClientWidth, kClientHeight);
    setModal(false);

    auto* lblPalette = new QLabel(QStringLiteral("&Palette:"), this);
    lblPalette->setObjectName(QStringLiteral("lblPalette"));
    lblPalette->setBuddy(m_cboPalette);
    lblPalette->setGeometry(6, 10, 40, 22);
    m_cboPalette->setObjectName(QStringLiteral("cboPalette"));
    m_cboPalette->setGeometry(46, 8, 97, 24);

    auto* lblColor = new QLabel(QStringLiteral("&Color:"), this);
    lblColor->setObjectName(QStringLiteral("lblColor"));
    lblColor->setBuddy(m_cboColor);
    lblColor->setGeometry(152, 10, 36, 22);
    m_cboColor->setObjectName(QStringLiteral("cboColor"));
    m_cboColor->setGeometry(188, 8, 121, 24);
    m_cboColor->setMaxVisibleItems(16);

    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(kRgbLabelTexts[i]), this);
        label->setObjectName(QStringLiteral("lblRGB%1").arg(i));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, kRgbLabelColours[i]);
        label->setPalette(pal);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setGeometry(ColumnX(i) - 2, 26, kColumnWidth + 4, 20);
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
        slider->setGeometry(kSliderX[i], kSliderTop, kSliderWidth, kSliderHeight);
        connect(slider, &QSlider::valueChanged, this, &frmScreenSettings::SliderChanged);
        connect(slider, &QSlider::sliderMoved, this, &frmScreenSettings::ShowSliderValues);
        m_vscRGB[static_cast<std::size_t>(i)] = slider;

        auto* text = new QLineEdit(QStringLiteral("&HFF"), this);
        text->setObjectName(QStringLiteral("txtRGB%1").arg(i));
        text->setReadOnly(true);
        text->setAlignment(Qt::AlignCenter);
        text->setGeometry(ColumnX(i), 316, kColumnWidth, 21);
        m_txtRGB[static_cast<std::size_t>(i)] = text;
    }

    auto* lblPreviewT = new QLabel(QStringLiteral("Preview:"), this);
    lblPreviewT->setObjectName(QStringLiteral("lblPreviewT"));
    lblPreviewT->setGeometry(152, 44, 157, 20);
    m_lblPreview->setObjectName(QStringLiteral("lblPreview"));
    m_lblPreview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_lblPreview->setAutoFillBackground(true);
    m_lblPreview->setGeometry(152, 64, 157, 141);

    m_cmdReset->setObjectName(QStringLiteral("cmdReset"));
    m_cmdReset->setText(QStringLiteral("&Rese&t Colors"));
    m_cmdReset->setAutoDefault(false);
    m_cmdReset->setGeometry(152, 212, 157, 33);
    connect(m_cmdReset, &QPushButton::clicked, this, &frmScreenSettings::ResetPressed);

    connect(m_cboPalette, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) PaletteChosen();
    });
    connect(m_cboColor, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) ColorChosen();
    });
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
    for (int i = 0; i < 4; ++i) {
        // Stripe i runs from (200, 348) up to (320, 228) in pixels, each next
        // one shifted by a third of a stripe across and two thirds down.
        const QPointF shift(20.0 * i / 3.0, 40.0 * i / 3.0);
        p.setPen(QPen(kStripeColours[i], kStripeWidth, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(200, 348) + shift, QPointF(320, 228) + shift);
    }
}

void frmScreenSettings::Load() {
    setWindowTitle(ToQString(m_ctx.MessageTitle() + " - Palette Settings"));
    const bool bAttributes = m_oZXScreen == nullptr || m_oZXScreen->ShowAttributes();
    {
        const QSignalBlocker quiet(m_cboPalette);
        m_cboPalette->clear();
        m_cboPalette->addItem(QStringLiteral("Mono Bitmap"), kMonoBitmap);
        m_cboPalette->addItem(QStringLiteral("Color Screen"), kColorScreen);
        m_cboPalette->setCurrentIndex(-1);
    }
    m_cboPalette->setCurrentIndex(bAttributes ? 1 : 0);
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

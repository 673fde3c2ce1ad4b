/*
 * Builds the screen control's second page: two switches that are written only on Apply, and a
 * palette tuner that talks to the control at once through QMetaObject::invokeMethod by method
 * name. Choosing a mode refills the index list and calls OnColorChosen, which reads the chosen
 * entry's components from the control into the three boxes; editing a box parses all three and
 * writes them back with the Set method of the current mode. m_bLoading is the shared flag that
 * tells the page's own fills apart from edits, and m_eTuneMode picks the palette that every get,
 * set and reset goes to. Presets write colour entries only.
 */
#include "ScreenProperties.h"

#include "PalettePresets.h"
#include "modMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace pixmosa {

namespace {

// The combo row is passed to the control as the palette index, so the list order is the index
// order: row 9 is index 9.
const QStringList& ColorList() {
    static const QStringList list{
        QStringLiteral("00 - Black"),      QStringLiteral("01 - Blue"),
        QStringLiteral("02 - Red"),        QStringLiteral("03 - Magenta"),
        QStringLiteral("04 - Green"),      QStringLiteral("05 - Cyan"),
        QStringLiteral("06 - Yellow"),     QStringLiteral("07 - White"),
        QStringLiteral("08 - Brt Black"),  QStringLiteral("09 - Brt Blue"),
        QStringLiteral("10 - Brt Red"),    QStringLiteral("11 - Brt Magenta"),
        QStringLiteral("12 - Brt Green"),  QStringLiteral("13 - Brt Cyan"),
        QStringLiteral("14 - Brt Yellow"), QStringLiteral("15 - Brt White"),
    };
    return list;
}

// Rows 0 and 1 are the indices sent to the mono palette methods.
const QStringList& MonoList() {
    static const QStringList list{QStringLiteral("0 - Reset Bit"), QStringLiteral("1 - Set Bit")};
    return list;
}

// Two hex digits padded with zero, in upper case: 10 becomes "&H0A".
QString ComponentText(uchar value) {
    return QStringLiteral("&H%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

ScreenProperties::ScreenProperties(QWidget* parent)
    : PropertyPage(parent), chkFlashEnabled(new QCheckBox(QStringLiteral("&Flash Enabled"), this)),
      chkShowAttributes(new QCheckBox(QStringLiteral("Show &Attributes"), this)),
      fmeColor(new QGroupBox(
          QStringLiteral("Color Fine-Tune (changes are immediate, no need to 'Apply')"), this)),
      cboColorIndex(new QComboBox(fmeColor)), picColor(new QFrame(fmeColor)),
      cmdReset(new QPushButton(QStringLiteral("&Reset Colors"), fmeColor)),
      cboPreset(new QComboBox(fmeColor)) {
    setObjectName(QStringLiteral("ScreenProperties"));
    setWindowTitle(QStringLiteral("ScreenProperties"));
    chkFlashEnabled->setObjectName(QStringLiteral("chkFlashEnabled"));
    chkShowAttributes->setObjectName(QStringLiteral("chkShowAttributes"));
    fmeColor->setObjectName(QStringLiteral("fmeColor"));
    cboColorIndex->setObjectName(QStringLiteral("cboColorIndex"));
    picColor->setObjectName(QStringLiteral("picColor"));
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    cboPreset->setObjectName(QStringLiteral("cboPreset"));
    // OnPresetChosen finds a preset again by this text, so the names shown are also the lookup
    // keys.
    for (const PalettePreset& preset : PalettePresets())
        cboPreset->addItem(QString::fromStdString(preset.sName));
    auto* lblPreset = new QLabel(QStringLiteral("Pre&set:"), fmeColor);
    lblPreset->setObjectName(QStringLiteral("lblPreset"));
    lblPreset->setBuddy(cboPreset);

    optColorMono[0] = new QRadioButton(QStringLiteral("&Color Tuning"), fmeColor);
    optColorMono[1] = new QRadioButton(QStringLiteral("&Mono Tuning"), fmeColor);
    const std::array<QString, 3> captions{QStringLiteral("&Red:"), QStringLiteral("&Green:"),
                                          QStringLiteral("&Blue:")};
    for (int i = 0; i < 3; ++i) {
        lblComponent[i] = new QLabel(captions[i], fmeColor);
        // The starting text is replaced once a colour is loaded; ParseComponent accepts either
        // case of the prefix.
        txtComponent[i] = new QLineEdit(QStringLiteral("&h00"), fmeColor);
        lblComponent[i]->setObjectName(QStringLiteral("lblComponent%1").arg(i));
        txtComponent[i]->setObjectName(QStringLiteral("txtComponent%1").arg(i));
        lblComponent[i]->setBuddy(txtComponent[i]);
        // Room for "&HFF" and a little more; 555 twips wide.
        txtComponent[i]->setFixedWidth(std::max(
            37, txtComponent[i]->fontMetrics().horizontalAdvance(QStringLiteral("&HFFW")) + 12));
        // Feeds eventFilter, which selects a box's whole text when it gains the focus.
        txtComponent[i]->installEventFilter(this);
    }
    for (int m = 0; m < 2; ++m)
        optColorMono[m]->setObjectName(QStringLiteral("optColorMono%1").arg(m));

    picColor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picColor->setAutoFillBackground(true);
    picColor->setMinimumSize(81, 61);
    cboColorIndex->setMinimumWidth(161);

    // Top row: the two switches, roughly where the page's design puts them.
    auto* switches = new QHBoxLayout;
    switches->addStretch(2);
    switches->addWidget(chkFlashEnabled);
    switches->addStretch(1);
    switches->addWidget(chkShowAttributes);
    switches->addStretch(2);

    auto* modes = new QHBoxLayout;
    modes->addStretch(1);
    modes->addWidget(optColorMono[0]);
    modes->addStretch(2);
    modes->addWidget(optColorMono[1]);
    modes->addStretch(1);

    auto* list = new QHBoxLayout;
    list->addSpacing(44);
    list->addWidget(cboColorIndex);
    list->addSpacing(12);
    list->addWidget(lblPreset);
    list->addWidget(cboPreset);
    list->addStretch(1);

    auto* tuning = new QGridLayout;
    tuning->setHorizontalSpacing(8);
    tuning->setVerticalSpacing(4);
    tuning->setColumnMinimumWidth(0, 40);
    for (int i = 0; i < 3; ++i) {
        tuning->addWidget(lblComponent[i], i, 1, Qt::AlignRight);
        tuning->addWidget(txtComponent[i], i, 2);
    }
    tuning->addWidget(picColor, 0, 3, 3, 1);
    tuning->setColumnMinimumWidth(4, 20);
    tuning->addWidget(cmdReset, 0, 5, 3, 1, Qt::AlignVCenter);
    tuning->setColumnStretch(6, 1);

    auto* frame = new QVBoxLayout(fmeColor);
    frame->setSpacing(10);
    frame->addLayout(modes);
    frame->addLayout(list);
    frame->addLayout(tuning);
    frame->addStretch(1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(6);
    page->addLayout(switches);
    page->addWidget(fmeColor, 1);
    // 5925 x 3495 twips at 15 twips a pixel.
    setMinimumSize(395, 233);

    connect(chkFlashEnabled, &QCheckBox::toggled, this, &ScreenProperties::OnCheckBoxClicked);
    connect(chkShowAttributes, &QCheckBox::toggled, this, &ScreenProperties::OnCheckBoxClicked);
    // toggled also fires for the button being turned off; only the one turned on changes the mode.
    for (int m = 0; m < 2; ++m)
        connect(optColorMono[m], &QRadioButton::toggled, this, [this, m](bool on) {
            if (on) OnModeChosen(m);
        });
    // This fires on changes the page makes itself too; OnModeChosen blocks it while it refills the
    // list.
    connect(cboColorIndex, &QComboBox::currentIndexChanged, this, &ScreenProperties::OnColorChosen);
    for (QLineEdit* box : txtComponent)
        connect(box, &QLineEdit::textChanged, this, &ScreenProperties::OnComponentEdited);
    connect(cmdReset, &QPushButton::clicked, this, &ScreenProperties::OnResetPressed);
    // activated fires only on a user's choice, including choosing the same preset again.
    connect(cboPreset, &QComboBox::activated, this, &ScreenProperties::OnPresetChosen);

    // The preview starts black; checking the first button then emits toggled and runs
    // OnModeChosen(0), which fills the list, and with no control yet OnColorChosen returns early.
    ShowPreview(0, 0, 0);
    optColorMono[0]->setChecked(true);
}

std::optional<int> ScreenProperties::ParseComponent(const QString& sText) {
    const QString s = sText.trimmed();
    if (s.isEmpty()) return std::nullopt;
    // "&hFF" gives 255; "&H100" gives 256 and is refused.
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        const QString digits = s.mid(2);
        // Eight hex digits at most always fit in a uint, so toUInt cannot overflow.
        if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
        // Hex digits only: the number parser alone would also take a sign,
        // spaces or a "0x" after the "&H".
        for (const QChar ch : digits)
            if (!QStringLiteral("0123456789abcdefABCDEF").contains(ch)) return std::nullopt;
        bool ok = false;
        const uint value = digits.toUInt(&ok, 16);
        if (!ok || value > 255) return std::nullopt;
        return static_cast<int>(value);
    }
    // The C locale takes '.' as the decimal point whatever the system locale, and group separators
    // are refused, so "1,0" fails.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(s, &ok);
    // Range is checked before rounding: "254.6" gives 255, "12.5" gives 12, "255.4" and "-0.4" are
    // refused.
    if (!ok || !std::isfinite(value) || value < 0.0 || value > 255.0) return std::nullopt;
    // The default rounding mode takes halves to the even neighbour.
    return static_cast<int>(std::nearbyint(value));
}

void ScreenProperties::SelectionChanged() {
    QObject* control = FirstControl();
    {
        LoadingGuard loading(m_bLoading);
        // Under the guard the toggled signals of setChecked do not mark the page changed; with no
        // control both boxes end unchecked.
        chkShowAttributes->setChecked(control && control->property("ShowAttributes").toBool());
        chkFlashEnabled->setChecked(control && control->property("FlashEnabled").toBool());
    }
    // The boxes must show the chosen entry of this control: an edit writes
    // all three of them, and stale values would overwrite its colour.
    OnColorChosen();
}

void ScreenProperties::ApplyChanges() {
    // WriteProperty goes through the host's writer when one is set; the colours are not written
    // here because every edit has already reached the control.
    WriteProperty("ShowAttributes", chkShowAttributes->isChecked());
    WriteProperty("FlashEnabled", chkFlashEnabled->isChecked());
}

void ScreenProperties::OnCheckBoxClicked() {
    if (m_bLoading) return;
    SetChanged(true);
}

void ScreenProperties::OnModeChosen(int m) {
    // m is 0 or 1, from the two radio buttons' lambdas.
    m_eTuneMode = m == 0 ? ColorTuning : MonoTuning;
    // Presets hold only colour palettes, so the combo is disabled for mono tuning.
    cboPreset->setEnabled(m_eTuneMode == ColorTuning);
    {
        // The list is filled first and its entry chosen after, once.
        const QSignalBlocker quiet(cboColorIndex);
        // clear, addItems and setCurrentIndex could each emit currentIndexChanged; blocked,
        // OnColorChosen runs once below.
        cboColorIndex->clear();
        cboColorIndex->addItems(m_eTuneMode == ColorTuning ? ColorList() : MonoList());
        cboColorIndex->setCurrentIndex(0);
    }
    OnColorChosen();
}

void ScreenProperties::OnColorChosen() {
    QObject* control = FirstControl();
    // The index is -1 while the list is empty.
    if (!control || cboColorIndex->currentIndex() < 0) return;
    // Without the guard the setText calls below would run OnComponentEdited and write back the
    // values just read.
    LoadingGuard loading(m_bLoading);
    bool ok = false;
    uchar red = 0, green = 0, blue = 0;
    // invokeMethod matches by name and argument types, so the control's method must take an int
    // and three uchar references; the components start at zero and show whatever the call leaves
    // in them.
    QMetaObject::invokeMethod(
        control, m_eTuneMode == ColorTuning ? "GetColorPaletteColor" : "GetMonoPaletteColor",
        Qt::DirectConnection, Q_RETURN_ARG(bool, ok), Q_ARG(int, cboColorIndex->currentIndex()),
        Q_ARG(uchar&, red), Q_ARG(uchar&, green), Q_ARG(uchar&, blue));
    txtComponent[0]->setText(ComponentText(red));
    txtComponent[1]->setText(ComponentText(green));
    txtComponent[2]->setText(ComponentText(blue));
    ShowPreview(red, green, blue);
}

void ScreenProperties::OnComponentEdited() {
    if (m_bLoading) return;
    // Every box must parse; while one holds a partial entry such as "&H", neither the preview nor
    // the control changes.
    std::array<int, 3> values{};
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> v = ParseComponent(txtComponent[i]->text());
        if (!v) return;
        values[i] = *v;
    }
    ShowPreview(values[0], values[1], values[2]);
    QObject* control = FirstControl();
    if (!control) return;
    bool ok = false;
    // Writes the chosen index of the current mode's palette at once, without Apply and without
    // marking the page changed.
    QMetaObject::invokeMethod(
        control, m_eTuneMode == ColorTuning ? "SetColorPaletteColor" : "SetMonoPaletteColor",
        Qt::DirectConnection, Q_RETURN_ARG(bool, ok), Q_ARG(int, cboColorIndex->currentIndex()),
        Q_ARG(uchar, static_cast<uchar>(values[0])), Q_ARG(uchar, static_cast<uchar>(values[1])),
        Q_ARG(uchar, static_cast<uchar>(values[2])));
}

void ScreenProperties::OnResetPressed() {
    // The boxes and the preview keep what they show until another colour is
    // chosen; the control shows its defaults at its next draw.
    if (QObject* control = FirstControl())
        QMetaObject::invokeMethod(
            control, m_eTuneMode == ColorTuning ? "ResetColorPalette" : "ResetMonoPalette",
            Qt::DirectConnection);
}

void ScreenProperties::OnPresetChosen() {
    const PalettePreset* preset = FindPalettePreset(cboPreset->currentText().toStdString());
    QObject* control = FirstControl();
    if (!preset || !control) return;
    // Entry i of the preset goes to colour palette index i; the mono palette is not touched.
    for (std::size_t i = 0; i < preset->colours.size(); ++i) {
        const RgbQuad& q = preset->colours[i];
        bool ok = false;
        QMetaObject::invokeMethod(control, "SetColorPaletteColor", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, ok), Q_ARG(int, static_cast<int>(i)),
                                  Q_ARG(uchar, q.rgbRed), Q_ARG(uchar, q.rgbGreen),
                                  Q_ARG(uchar, q.rgbBlue));
    }
    // The boxes show the chosen entry in its new colour.
    OnColorChosen();
}

void ScreenProperties::ShowPreview(int red, int green, int blue) {
    // picColor fills its background automatically, so its Window colour is the swatch shown.
    QPalette p = picColor->palette();
    p.setColor(QPalette::Window, QColor(red, green, blue));
    picColor->setPalette(p);
}

bool ScreenProperties::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The filter is installed only on the three boxes, but the watched object is still checked
        // against them.
        for (QLineEdit* box : txtComponent)
            if (watched == box) {
                // After the event: a click that gave the focus places the
                // caret when it is handled, which would undo the selection.
                QTimer::singleShot(0, box, [box] { SelectAllText(box); });
                break;
            }
    }
    // The event is always passed on; the filter never consumes it.
    return PropertyPage::eventFilter(watched, event);
}

} // namespace pixmosa

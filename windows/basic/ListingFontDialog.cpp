/*
 * A font chooser for the listing that also picks a colour, along with the 0x00BBGGRR colour
 * conversions and the QFont conversions the window uses. The constructor fills lists of installed
 * families, four styles and common sizes, sets every control from the starting font, and only then
 * connects the signals, so the starting values trigger no handler. Each later change goes through
 * Refresh, which enables OK only while the typed family and size can be used, and redraws the
 * sample from Choice. Choice reads the controls over a copy of the starting font, so a control it
 * cannot read keeps the starting value.
 */
#include "ListingFontDialog.h"

#include "MonospaceFont.h"
#include "QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace varnex {

namespace {

constexpr double kLargestSize = 1638;
// The order makes a row's index bold * 2 + italic, so row 3 is Bold Italic; the constructor and
// Choice both rely on this.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Formatted as the settings file writes sizes, so a whole size such as 10 reads "10" and FindItem
// can match it in the size list.
QString SizeText(double dSize) {
    return QString::fromStdString(FormatFontSize(dSize));
}

bool ReadSize(const QString& sText, double& dSize) {
    bool bOk = false;
    // The C locale keeps '.' as the separator whatever the system's locale, as the settings file
    // does; the range is the one ParseFontSize accepts.
    dSize = QLocale::c().toDouble(sText.trimmed(), &bOk);
    return bOk && dSize > 0 && dSize <= kLargestSize;
}

QIcon Swatch(std::uint32_t lColor) {
    QPixmap pixmap(16, 12);
    pixmap.fill(ToQColor(lColor));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    // The border ends one pixel short of width and height, because a one-pixel pen drawn at the
    // width would fall outside the pixmap.
    painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    return QIcon(pixmap);
}

// A whole-text, case-insensitive match that returns the first such item, or null when none
// matches.
QListWidgetItem* FindItem(QListWidget* list, const QString& sText) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().compare(sText, Qt::CaseInsensitive) == 0) return list->item(i);
    return nullptr;
}

} // namespace

const ListingFontDialog::NamedColor ListingFontDialog::kColors[16] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
};

QColor ToQColor(std::uint32_t lColor) {
    // The low byte is red, so Red, 0x0000FF, becomes QColor(255, 0, 0).
    return QColor(int(lColor & 0xFF), int((lColor >> 8) & 0xFF), int((lColor >> 16) & 0xFF));
}

std::uint32_t FromQColor(const QColor& color) {
    // The inverse of ToQColor; alpha is dropped.
    return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) |
           (std::uint32_t(color.blue()) << 16);
}

QFont ToQFont(const ListingFont& font) {
    QFont f(InstalledFamilyOrMonospace(ToQString(font.sName)));
    // Colour is not part of a QFont; callers apply it through a palette.
    f.setPointSizeF(font.dSize);
    f.setBold(font.bBold);
    f.setItalic(font.bItalic);
    f.setStrikeOut(font.bStrikethru);
    f.setUnderline(font.bUnderline);
    return f;
}

ListingFont FromQFont(const QFont& font, std::uint32_t lColor) {
    ListingFont out;
    out.sName = font.family().toStdString();
    // pointSizeF is -1 for a font sized in pixels, so such a font keeps the default 8.25.
    out.dSize = font.pointSizeF() > 0 ? font.pointSizeF() : out.dSize;
    out.bBold = font.bold();
    out.bItalic = font.italic();
    out.bStrikethru = font.strikeOut();
    out.bUnderline = font.underline();
    out.lColor = lColor;
    return out;
}

ListingFontDialog::ListingFontDialog(const ListingFont& start, const QString& sTitle,
                                     QWidget* parent)
    : QDialog(parent), m_start(start) {
    setWindowTitle(sTitle);

    m_txtFamily = new QLineEdit(this);
    m_txtFamily->setObjectName("txtFamily");
    m_lstFamily = new QListWidget(this);
    m_lstFamily->setObjectName("lstFamily");
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family)) m_lstFamily->addItem(family);

    m_txtStyle = new QLineEdit(this);
    m_txtStyle->setObjectName("txtStyle");
    // The style field only echoes the selected row; a style is chosen in the list.
    m_txtStyle->setReadOnly(true);
    m_lstStyle = new QListWidget(this);
    m_lstStyle->setObjectName("lstStyle");
    for (const char* style : kStyles)
        m_lstStyle->addItem(tr(style));

    m_txtSize = new QLineEdit(this);
    m_txtSize->setObjectName("txtSize");
    // The validator blocks text above 1638, text with more than two decimals and exponents, but
    // lets intermediate text such as an empty field through, so ReadSize still checks the text.
    auto* validator = new QDoubleValidator(0, kLargestSize, 2, m_txtSize);
    validator->setLocale(QLocale::c());
    validator->setNotation(QDoubleValidator::StandardNotation);
    m_txtSize->setValidator(validator);
    m_lstSize = new QListWidget(this);
    m_lstSize->setObjectName("lstSize");
    for (const int size : kSizes)
        m_lstSize->addItem(QString::number(size));

    auto* effects = new QGroupBox(tr("Effects"), this);
    m_chkStrikeout = new QCheckBox(tr("Stri&keout"), effects);
    m_chkStrikeout->setObjectName("chkStrikeout");
    m_chkUnderline = new QCheckBox(tr("&Underline"), effects);
    m_chkUnderline->setObjectName("chkUnderline");
    m_cboColor = new QComboBox(effects);
    m_cboColor->setObjectName("cboColor");
    for (const NamedColor& c : kColors)
        m_cboColor->addItem(Swatch(c.lColor), tr(c.sName), QVariant::fromValue(uint(c.lColor)));
    // A starting colour outside the sixteen gets its own Custom item, so findData always finds the
    // starting colour when the selection is set below.
    if (m_cboColor->findData(QVariant::fromValue(uint(start.lColor))) < 0)
        m_cboColor->addItem(Swatch(start.lColor), tr("Custom"),
                            QVariant::fromValue(uint(start.lColor)));
    auto* colorLabel = new QLabel(tr("&Color:"), effects);
    colorLabel->setBuddy(m_cboColor);
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(m_chkStrikeout);
    effectsLayout->addWidget(m_chkUnderline);
    effectsLayout->addWidget(colorLabel);
    effectsLayout->addWidget(m_cboColor);
    effectsLayout->addStretch();

    auto* sample = new QGroupBox(tr("Sample"), this);
    m_lblSample = new QLabel(QStringLiteral("10 PRINT \"AaBbYyZz\""), sample);
    m_lblSample->setObjectName("lblSample");
    m_lblSample->setAlignment(Qt::AlignCenter);
    m_lblSample->setMinimumSize(220, 64);
    auto* sampleLayout = new QVBoxLayout(sample);
    sampleLayout->addWidget(m_lblSample);

    m_buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    auto* grid = new QGridLayout(this);
    grid->addWidget(label(tr("&Font:"), m_txtFamily), 0, 0);
    grid->addWidget(label(tr("Font st&yle:"), m_lstStyle), 0, 1);
    grid->addWidget(label(tr("&Size:"), m_txtSize), 0, 2);
    grid->addWidget(m_txtFamily, 1, 0);
    grid->addWidget(m_lstFamily, 2, 0);
    grid->addWidget(m_txtStyle, 1, 1);
    grid->addWidget(m_lstStyle, 2, 1, Qt::AlignTop);
    grid->addWidget(m_txtSize, 1, 2);
    grid->addWidget(m_lstSize, 2, 2);
    grid->addWidget(m_buttons, 1, 3, 2, 1, Qt::AlignTop);
    grid->addWidget(effects, 3, 0);
    grid->addWidget(sample, 3, 1, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    m_lstFamily->setMinimumWidth(200);
    m_lstFamily->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lstSize->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tall enough for the four styles plus the frame and a small margin, so the style list does
    // not stretch.
    m_lstStyle->setMaximumHeight(m_lstStyle->sizeHintForRow(0) * 4 + 2 * m_lstStyle->frameWidth() +
                                 4);
    m_lstSize->setMaximumWidth(72);
    m_txtSize->setMaximumWidth(72);

    // The starting font, whether the system has it or not.
    m_txtFamily->setText(ToQString(start.sName));
    if (QListWidgetItem* item = FindItem(m_lstFamily, m_txtFamily->text()))
        m_lstFamily->setCurrentItem(item);
    // Bold plus italic picks row 3, Bold Italic, by the kStyles order.
    m_lstStyle->setCurrentRow((start.bBold ? 2 : 0) + (start.bItalic ? 1 : 0));
    m_txtSize->setText(SizeText(start.dSize));
    // A size not in the list, such as 8.25, leaves the size list with no selection.
    if (QListWidgetItem* item = FindItem(m_lstSize, m_txtSize->text()))
        m_lstSize->setCurrentItem(item);
    m_chkStrikeout->setChecked(start.bStrikethru);
    m_chkUnderline->setChecked(start.bUnderline);
    m_cboColor->setCurrentIndex(m_cboColor->findData(QVariant::fromValue(uint(start.lColor))));

    // textEdited fires only for typing, not for setText, so the list handler's updates to the
    // field do not come back here.
    connect(m_txtFamily, &QLineEdit::textEdited, this, [this] { PickFamilyFromText(); });
    connect(m_lstFamily, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        // The field is not overwritten while it has focus, or when it already holds the name in
        // another letter case.
        if (!text.isEmpty() && text.compare(m_txtFamily->text(), Qt::CaseInsensitive) != 0 &&
            !m_txtFamily->hasFocus())
            m_txtFamily->setText(text);
        Refresh();
    });
    connect(m_lstStyle, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        m_txtStyle->setText(text);
        Refresh();
    });
    // The style row was set before its connection existed, so its text is copied into the field by
    // hand this once.
    m_txtStyle->setText(m_lstStyle->currentItem() ? m_lstStyle->currentItem()->text() : QString());
    connect(m_txtSize, &QLineEdit::textEdited, this, [this] { Refresh(); });
    connect(m_lstSize, &QListWidget::currentTextChanged, this, [this] { PickSizeFromList(); });
    connect(m_chkStrikeout, &QCheckBox::toggled, this, [this] { Refresh(); });
    connect(m_chkUnderline, &QCheckBox::toggled, this, [this] { Refresh(); });
    connect(m_cboColor, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    // One Refresh after all the connections sets the OK button and the sample for the starting
    // font.
    Refresh();
    if (m_lstFamily->currentItem()) m_lstFamily->scrollToItem(m_lstFamily->currentItem());
}

void ListingFontDialog::PickFamilyFromText() {
    // Typing picks the first font whose name starts with what was typed.
    const QString typed = m_txtFamily->text();
    // An empty field matches nothing and leaves the selection as it was.
    for (int i = 0; i < m_lstFamily->count() && !typed.isEmpty(); ++i) {
        if (m_lstFamily->item(i)->text().startsWith(typed, Qt::CaseInsensitive)) {
            // The blocker keeps the list's handler from replacing the typed prefix with the full
            // name: typing "cour" selects "Courier New" while the field keeps "cour", and Refresh
            // disables OK until the whole name is there.
            const QSignalBlocker block(m_lstFamily);
            m_lstFamily->setCurrentRow(i);
            m_lstFamily->scrollToItem(m_lstFamily->item(i));
            break;
        }
    }
    Refresh();
}

void ListingFontDialog::PickSizeFromList() {
    // setText emits no textEdited, so the size field's handler does not run a second Refresh.
    if (QListWidgetItem* item = m_lstSize->currentItem()) m_txtSize->setText(item->text());
    Refresh();
}

ListingFont ListingFontDialog::Choice() const {
    ListingFont font = m_start;
    const QString family = m_txtFamily->text().trimmed();
    // A name matching an installed family takes the family's own spelling; a name that differs
    // from the starting one is kept as typed; otherwise the starting name keeps its own letter
    // case.
    if (QListWidgetItem* item = FindItem(m_lstFamily, family))
        font.sName = item->text().toStdString();
    else if (family.compare(ToQString(m_start.sName), Qt::CaseInsensitive) != 0)
        font.sName = family.toStdString();
    // No selected row (-1) reads as Regular.
    const int lStyle = std::max(0, m_lstStyle->currentRow());
    font.bBold = lStyle >= 2;
    font.bItalic = lStyle % 2 == 1;
    double dSize = 0;
    // An unreadable size keeps the starting one.
    if (ReadSize(m_txtSize->text(), dSize)) font.dSize = dSize;
    font.bStrikethru = m_chkStrikeout->isChecked();
    font.bUnderline = m_chkUnderline->isChecked();
    // Every combo item carries its colour as data, the Custom item included.
    font.lColor = m_cboColor->currentData().toUInt();
    return font;
}

void ListingFontDialog::Refresh() {
    // Only fonts the system has, or the one the listing already uses.
    const QString family = m_txtFamily->text().trimmed();
    // A family counts if the list holds it or if it is the starting name, which may be one the
    // system lacks.
    const bool bFamilyOk = FindItem(m_lstFamily, family) != nullptr ||
                           family.compare(ToQString(m_start.sName), Qt::CaseInsensitive) == 0;
    double dSize = 0;
    const bool bSizeOk = ReadSize(m_txtSize->text(), dSize);
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(bFamilyOk && bSizeOk);
    // While either value is unusable, the sample keeps the last usable font it showed.
    if (!bFamilyOk || !bSizeOk) return;

    const ListingFont font = Choice();
    QFont sampleFont = ToQFont(font);
    // The sample shows large sizes at a size that still fits its box.
    sampleFont.setPointSizeF(std::min(font.dSize, 28.0));
    m_lblSample->setFont(sampleFont);
    QPalette palette = m_lblSample->palette();
    // A QLabel takes its text colour from the WindowText role.
    palette.setColor(QPalette::WindowText, ToQColor(font.lColor));
    m_lblSample->setPalette(palette);
}

} // namespace varnex

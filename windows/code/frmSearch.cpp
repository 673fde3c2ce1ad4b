#include "frmSearch.h"

#include "AppContext.h"
#include "CodeSearch.h"
#include "QtText.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace varnex {

namespace {

constexpr double kTwipsPerPixel = 15.0;

// Where each control sits, in twips (left, top, width, height), as the
// dialog was drawn for an 8-point system font.
struct Place {
    int lLeft, lTop, lWidth, lHeight;
};
constexpr Place kSearchLabel{60, 60, 855, 195};
constexpr Place kSearchText{60, 300, 5835, 315};
constexpr Place kSearchType[3] = {
    {60, 720, 1695, 195}, {2130, 720, 1695, 195}, {4200, 720, 1695, 195}};
constexpr Place kCancel{4680, 2040, 1215, 375};
constexpr Place kOK{3360, 2040, 1215, 375};
constexpr Place kReplaceCheck{60, 1260, 1335, 255};
constexpr Place kReplaceText{60, 1560, 5835, 315};
constexpr Place kSeparator{60, 1080, 5820, 30};
constexpr int kClientWidth = 5955;  // the right edge of the text boxes and a margin
constexpr int kClientHeight = 2475; // below the buttons, the same margin

QString TrimSpaces(const QString& s) {
    qsizetype first = 0, last = s.size();
    while (first < last && s[first] == QLatin1Char(' '))
        ++first;
    while (last > first && s[last - 1] == QLatin1Char(' '))
        --last;
    return s.mid(first, last - first);
}

} // namespace

frmSearch::frmSearch(const AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("frmSearch"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblSearch = new QLabel(tr("&Search For:"), this);
    txtSearch = new QLineEdit(this);
    optSearchType[0] = new QRadioButton(tr("S&tring"), this);
    optSearchType[1] = new QRadioButton(tr("&Decimal Bytes"), this);
    optSearchType[2] = new QRadioButton(tr("&Hexadecimal Bytes"), this);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdOK = new QPushButton(tr("OK"), this);
    chkReplace = new QCheckBox(tr("&Replace With:"), this);
    txtReplace = new QLineEdit(this);
    lneSep1 = new QFrame(this);
    lneSep1->setFrameShape(QFrame::HLine);
    lneSep1->setFrameShadow(QFrame::Sunken);

    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    for (int i = 0; i < 3; ++i)
        optSearchType[i]->setObjectName(QStringLiteral("optSearchType%1").arg(i));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    chkReplace->setObjectName(QStringLiteral("chkReplace"));
    txtReplace->setObjectName(QStringLiteral("txtReplace"));
    lneSep1->setObjectName(QStringLiteral("lneSep1"));

    // The label's access key leads to the text box after it.
    lblSearch->setBuddy(txtSearch);
    optSearchType[0]->setChecked(true);
    txtReplace->setEnabled(false);
    cmdOK->setDefault(true);

    setTabOrder(txtSearch, optSearchType[0]);
    setTabOrder(optSearchType[0], optSearchType[1]);
    setTabOrder(optSearchType[1], optSearchType[2]);
    setTabOrder(optSearchType[2], cmdCancel);
    setTabOrder(cmdCancel, cmdOK);
    setTabOrder(cmdOK, chkReplace);
    setTabOrder(chkReplace, txtReplace);

    // The fields follow their controls, so the answers outlive the dialog.
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& s) { m_sSearchText = s; });
    connect(txtReplace, &QLineEdit::textChanged, this,
            [this](const QString& s) { m_sReplaceText = s; });
    for (int i = 0; i < 3; ++i)
        connect(optSearchType[i], &QRadioButton::toggled, this, [this, i](bool bOn) {
            if (bOn) m_lSearchType = i;
        });
    connect(chkReplace, &QCheckBox::toggled, txtReplace, &QLineEdit::setEnabled);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_bCanceled = true;
        QDialog::reject();
    });

    LayOut();
}

// The drawn places scaled, across and down on their own, until every control
// has the room it needs in the font and style the platform gives the dialog:
// proportions as drawn, nothing cut off. A caption (label, option, check
// box) may spill two pixels above and below its place into the space around
// it; each control keeps its natural height in the middle of its place, so
// text boxes and buttons are no taller than the platform draws them.
void frmSearch::LayOut() {
    struct Item {
        QWidget* w;
        Place p;
        bool bCaption;
    };
    const Item items[] = {{lblSearch, kSearchLabel, true},
                          {txtSearch, kSearchText, false},
                          {optSearchType[0], kSearchType[0], true},
                          {optSearchType[1], kSearchType[1], true},
                          {optSearchType[2], kSearchType[2], true},
                          {cmdCancel, kCancel, false},
                          {cmdOK, kOK, false},
                          {chkReplace, kReplaceCheck, true},
                          {txtReplace, kReplaceText, false}};
    constexpr int kCaptionSpillPx = 2;
    double kx = 1.0, ky = 1.0;
    for (const Item& item : items) {
        const QSize need = item.w->sizeHint();
        if (item.w != txtSearch && item.w != txtReplace)
            kx = std::max(kx, need.width() * kTwipsPerPixel / item.p.lWidth);
        const int lNeed = need.height() - (item.bCaption ? 2 * kCaptionSpillPx : 0);
        ky = std::max(ky, lNeed * kTwipsPerPixel / item.p.lHeight);
    }
    const auto px = [](double twips, double k) { return int(twips * k / kTwipsPerPixel + 0.5); };
    for (const Item& item : items) {
        const QRect box(px(item.p.lLeft, kx), px(item.p.lTop, ky), px(item.p.lWidth, kx),
                        px(item.p.lHeight, ky));
        const int lHeight = std::max(px(item.p.lHeight, 1.0), item.w->sizeHint().height());
        item.w->setGeometry(box.left(), box.top() + (box.height() - lHeight) / 2, box.width(),
                            lHeight);
    }
    lneSep1->setGeometry(px(kSeparator.lLeft, kx), px(kSeparator.lTop, ky) - 1,
                         px(kSeparator.lWidth, kx), 3);
    setFixedSize(px(kClientWidth, kx), px(kClientHeight, ky));
}

QPoint frmSearch::CentredOn(const QRect& ownerFrame, const QSize& ownFrame) {
    return {ownerFrame.left() + (ownerFrame.width() - ownFrame.width()) / 2,
            ownerFrame.top() + (ownerFrame.height() - ownFrame.height()) / 2};
}

void frmSearch::StartUp(QWidget* frmOwner, bool bReplace, std::int32_t eSearchType,
                        const QString& sSearchFor, const QString& sReplaceWith) {
    m_bCanceled = false;
    txtSearch->setText(sSearchFor);
    m_sSearchText = sSearchFor;
    m_lSearchType = std::clamp<std::int32_t>(eSearchType, 0, 2);
    optSearchType[m_lSearchType]->setChecked(true);
    chkReplace->setChecked(bReplace);
    // A search that offers no replacing shows the replacement greyed out,
    // so nothing typed there is silently ignored.
    chkReplace->setEnabled(bReplace);
    txtReplace->setEnabled(bReplace);
    txtReplace->setText(sReplaceWith);
    m_sReplaceText = sReplaceWith;
    setWindowTitle(
        ToQString(m_ctx.MessageTitle() + " - " + (bReplace ? "Replace..." : "Search...")));

    if (frmOwner) {
        if (!parentWidget()) setParent(frmOwner, windowFlags());
        // The frame is only known once shown; it is taken as thick as the owner's.
        const QSize ownerFrame = frmOwner->frameGeometry().size() - frmOwner->size();
        move(CentredOn(frmOwner->frameGeometry(), size() + ownerFrame));
    }
    // The last pattern comes pre-filled; typing replaces it.
    txtSearch->selectAll();
    txtSearch->setFocus();
    exec();
}

QString frmSearch::Pattern(const QString& sText) const {
    if (m_lSearchType == SearchTypeHex) return TrimSpaces(sText).toUpper();
    if (m_lSearchType == SearchTypeDecimal)
        return QString::fromStdString(NormalisedDecimalPattern(sText.toStdString()));
    return sText;
}

void frmSearch::keyPressEvent(QKeyEvent* e) {
    // Esc is the Cancel button's; any other way of closing counts as OK.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace varnex

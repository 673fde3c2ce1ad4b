#include "SCRData.h"

#include "ScreenLayout.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pixmosa {

namespace {

constexpr qint64 kScreenFileBytes = static_cast<qint64>(kScreenBytes);
constexpr int kAttributesOffset = static_cast<int>(kBitmapBytes);
constexpr int kBytesPerLine = 16;

// The busy pointer for the lifetime of the guard, restored however the
// building ends.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

void AppendHex(QString& s, unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        s.append(QLatin1Char(kDigits[(value >> shift) & 0xF]));
}

} // namespace

SCRData::SCRData(QWidget* parent)
    : PropertyPage(parent), lblLoadSCRFile(new QLabel(QStringLiteral("Load SCR File:"), this)),
      txtLoadSCRFile(new QLineEdit(this)),
      lblSCRBytes(new QLabel(QStringLiteral("SCRBytes (not settable from here):"), this)),
      txtSCRBytes(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("SCRData"));
    setWindowTitle(QStringLiteral("SCRData"));
    lblLoadSCRFile->setObjectName(QStringLiteral("lblLoadSCRFile"));
    txtLoadSCRFile->setObjectName(QStringLiteral("txtLoadSCRFile"));
    lblSCRBytes->setObjectName(QStringLiteral("lblSCRBytes"));
    txtSCRBytes->setObjectName(QStringLiteral("txtSCRBytes"));
    lblLoadSCRFile->setBuddy(txtLoadSCRFile);
    lblSCRBytes->setBuddy(txtSCRBytes);

    // The dump is for reading and copying; nothing typed into it would ever
    // reach the control, so it does not take typing at all.
    txtSCRBytes->setReadOnly(true);
    txtSCRBytes->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtSCRBytes->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtSCRBytes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    mono.setPointSizeF(8.25);
    txtSCRBytes->setFont(mono);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(lblLoadSCRFile);
    layout->addWidget(txtLoadSCRFile);
    layout->addSpacing(10);
    layout->addWidget(lblSCRBytes);
    layout->addWidget(txtSCRBytes, 1);
    // 5925 x 3495 twips at 15 twips a pixel.
    setMinimumSize(395, 233);

    connect(txtLoadSCRFile, &QLineEdit::textChanged, this, &SCRData::OnPathEdited);
}

const QString& SCRData::SeparatorLine() {
    static const QString line =
        QStringLiteral("---- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --");
    return line;
}

QString SCRData::BuildDump(const QByteArray& bytes) {
    QString dump;
    // 5 characters of offset and 3 per byte on each line, plus the separator.
    dump.reserve(bytes.size() / kBytesPerLine * (6 + 3 * kBytesPerLine) + 64);
    for (qsizetype o = 0; o < bytes.size(); ++o) {
        if (o % kBytesPerLine == 0) {
            if (o == kAttributesOffset) {
                dump.append(QLatin1Char('\n'));
                dump.append(SeparatorLine());
            }
            dump.append(QLatin1Char('\n'));
            AppendHex(dump, static_cast<unsigned>(o), 4);
        }
        dump.append(QLatin1Char(' '));
        AppendHex(dump, static_cast<unsigned char>(bytes[o]), 2);
    }
    // Every line was started with a break; the first one has nothing before it.
    if (!dump.isEmpty()) dump.remove(0, 1);
    return dump;
}

void SCRData::SelectionChanged() {
    LoadingGuard loading(m_bLoading);
    QObject* control = FirstControl();
    txtLoadSCRFile->setText(control ? control->property("SCRFile").toString() : QString());

    BusyPointer busy;
    txtSCRBytes->clear();
    if (control) txtSCRBytes->setPlainText(BuildDump(control->property("SCRBytes").toByteArray()));
}

void SCRData::OnPathEdited() {
    if (m_bLoading) return;
    // Only a file that can be a screen is worth applying. A path that stops
    // naming one takes the page's changes back, so Apply never offers to
    // load a file the control would refuse.
    const QFileInfo info(txtLoadSCRFile->text());
    SetChanged(!txtLoadSCRFile->text().isEmpty() && info.isFile() &&
               info.size() == kScreenFileBytes);
}

void SCRData::ApplyChanges() {
    if (QObject* control = FirstControl()) {
        // The screen file is never kept with the form, so it goes to the
        // control directly rather than through the host's writer.
        control->setProperty("SCRFile", txtLoadSCRFile->text());
        // Show what the control now holds.
        SelectionChanged();
    }
}

} // namespace pixmosa

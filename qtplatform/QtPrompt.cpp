#include "QtPrompt.h"

#include "QtText.h"
#include "TextEncoding.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QMessageBox>

namespace varnex {

ShownMessage ScreenSizedMessage(const std::string& sText) {
    ShownMessage shown;
    std::size_t lStart = 0;
    int lLines = 0;
    while (lStart <= sText.size()) {
        std::size_t lEnd = sText.find('\n', lStart);
        if (lEnd == std::string::npos) lEnd = sText.size();
        if (lLines == ShownMessage::kMaxShownLines) {
            if (sText.find_first_not_of("\r\n ", lStart) == std::string::npos) break;
            shown.sText += "\n...";
            shown.bCut = true;
            break;
        }
        std::string sLine = sText.substr(lStart, lEnd - lStart);
        // Cut by characters, not bytes: a UTF-8 sequence stays whole.
        std::size_t lBytes = 0;
        int lChars = 0;
        while (lBytes < sLine.size() && lChars < ShownMessage::kMaxShownCharacters) {
            ++lBytes;
            while (lBytes < sLine.size() && (static_cast<unsigned char>(sLine[lBytes]) & 0xC0) == 0x80)
                ++lBytes;
            ++lChars;
        }
        if (lBytes < sLine.size()) {
            sLine = sLine.substr(0, lBytes) + "...";
            shown.bCut = true;
        }
        if (lLines > 0) shown.sText += '\n';
        shown.sText += sLine;
        ++lLines;
        lStart = lEnd + 1;
    }
    return shown;
}

MessageButton QtPrompt::Show(const std::string& sText, MessageStyle eStyle,
                             const std::string& sTitle) {
    return Run(sText, eStyle, sTitle, nullptr);
}

MessageButton QtPrompt::ShowWithOptOut(const std::string& sText, MessageStyle eStyle,
                                       const std::string& sTitle, bool& bDoNotShowAgain) {
    return Run(sText, eStyle, sTitle, &bDoNotShowAgain);
}

MessageButton QtPrompt::Run(const std::string& sText, MessageStyle eStyle,
                            const std::string& sTitle, bool* pDoNotShowAgain) {
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    switch (eStyle) {
    case MessageStyle::CriticalOK: icon = QMessageBox::Critical; break;
    case MessageStyle::ExclamationOK: icon = QMessageBox::Warning; break;
    case MessageStyle::InformationOK: break;
    case MessageStyle::QuestionYesNo:
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No;
        defaultButton = QMessageBox::Yes;
        break;
    case MessageStyle::InformationOKCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MessageStyle::ExclamationYesNoCancel:
        icon = QMessageBox::Warning;
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        defaultButton = QMessageBox::Yes;
        break;
    }
    QWidget* owner = m_parent ? m_parent : QApplication::activeWindow();
    const ShownMessage shown = ScreenSizedMessage(ProgramTextToUtf8(sText));
    QMessageBox box(icon, ToQString(sTitle), ToQString(shown.sText), buttons, owner);
    if (shown.bCut) box.setDetailedText(ToQString(sText));
    box.setDefaultButton(defaultButton);
    if (pDoNotShowAgain) box.setCheckBox(new QCheckBox("Do not show this again", &box));
    // A busy pointer left over by the caller must not hide the question.
    const bool bWasBusy = QGuiApplication::overrideCursor() != nullptr;
    if (bWasBusy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (bWasBusy) QGuiApplication::restoreOverrideCursor();
    if (pDoNotShowAgain) *pDoNotShowAgain = box.checkBox()->isChecked();
    switch (result) {
    case QMessageBox::Yes: return MessageButton::Yes;
    case QMessageBox::No: return MessageButton::No;
    case QMessageBox::Cancel: return MessageButton::Cancel;
    case QMessageBox::Ok: return MessageButton::OK;
    default:
        // Closing the box with Esc or the window button counts as its way out.
        return (buttons & QMessageBox::Cancel) ? MessageButton::Cancel
               : (buttons & QMessageBox::No)   ? MessageButton::No
                                               : MessageButton::OK;
    }
}

void QtBusyPointer::SetBusy(bool bBusy) {
    if (bBusy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace varnex

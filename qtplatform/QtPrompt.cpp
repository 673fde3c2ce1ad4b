/*
 * Shows the program's message boxes with Qt. The text is converted to UTF-8 and cut by
 * ScreenSizedMessage to what fits on screen, with the full text kept as details. Each box is shown
 * modally, with a busy pointer swapped for an arrow. Show and ShowWithOptOut share Run, which maps
 * a message style to an icon, buttons and a default, and maps the answer back. Choose builds a box
 * from buttons the caller names and returns the index of the one pressed.
 */
#include "QtPrompt.h"

#include "QtText.h"
#include "TextEncoding.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace varnex {

namespace {

// The bytes of the first lChars characters of sLine (all of it when
// shorter), so a UTF-8 sequence is never split.
std::size_t BytesOfCharacters(const std::string& sLine, int lChars) {
    std::size_t lBytes = 0;
    for (int n = 0; lBytes < sLine.size() && n < lChars; ++n) {
        // Each character is its lead byte plus any continuation bytes (10xxxxxx) after it. For
        // example, "é!" with lChars 1 gives 2 bytes.
        ++lBytes;
        while (lBytes < sLine.size() && (static_cast<unsigned char>(sLine[lBytes]) & 0xC0) == 0x80)
            ++lBytes;
    }
    return lBytes;
}

int CharacterCount(const std::string& sLine) {
    int lChars = 0;
    for (const char ch : sLine)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++lChars;
    return lChars;
}

// Shows the box until it is answered. A busy pointer left over by the
// caller must not hide the question.
int ExecWithArrow(QMessageBox& box) {
    const bool bWasBusy = QGuiApplication::overrideCursor() != nullptr;
    // Only a busy pointer is replaced; when there is none, the box keeps the normal pointer.
    if (bWasBusy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (bWasBusy) QGuiApplication::restoreOverrideCursor();
    return result;
}

} // namespace

ShownMessage ScreenSizedMessage(const std::string& sText) {
    // The box wraps long lines at about kCharactersPerLine characters; what
    // it would show beyond kMaxShownLines such lines is left out.
    constexpr int kPerLine = ShownMessage::kCharactersPerLine;
    ShownMessage shown;
    int lUsed = 0;
    std::size_t lStart = 0;
    // The <= means that text ending in a newline, and empty text, still yield a last, empty line.
    while (lStart <= sText.size()) {
        std::size_t lEnd = sText.find('\n', lStart);
        if (lEnd == std::string::npos) lEnd = sText.size();
        const std::string sLine = sText.substr(lStart, lEnd - lStart);
        // Counts the rows the line wraps to, at least one even for an empty line. For example, a
        // line of 2 × kPerLine + 1 characters takes 3 rows.
        const int lRows = std::max(1, (CharacterCount(sLine) + kPerLine - 1) / kPerLine);
        const int lLeft = ShownMessage::kMaxShownLines - lUsed;
        if (lRows > lLeft) {
            // Only blank lines left: nothing is missing.
            if (sText.find_first_not_of("\r\n ", lStart) == std::string::npos) break;
            shown.bCut = true;
            if (lLeft > 0) {
                if (lStart > 0) shown.sText += '\n';
                // The overflowing line is cut to as many characters as the remaining rows hold,
                // never in the middle of a character.
                shown.sText += sLine.substr(0, BytesOfCharacters(sLine, lLeft * kPerLine));
            }
            // With rows left, the dots follow the cut text; with none, they go on a line of their
            // own.
            shown.sText += lLeft > 0 ? "..." : "\n...";
            break;
        }
        if (lStart > 0) shown.sText += '\n';
        shown.sText += sLine;
        lUsed += lRows;
        // Moves past the newline; after the last line this goes beyond the text's size and ends
        // the loop.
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
    case MessageStyle::CriticalOK:
        icon = QMessageBox::Critical;
        break;
    case MessageStyle::ExclamationOK:
        icon = QMessageBox::Warning;
        break;
    case MessageStyle::InformationOK:
        break;
    case MessageStyle::QuestionYesNo:
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No;
        defaultButton = QMessageBox::Yes;
        break;
    case MessageStyle::InformationOKCancel:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MessageStyle::ExclamationYesNoCancel:
        icon = QMessageBox::Warning;
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        defaultButton = QMessageBox::Yes;
        break;
    case MessageStyle::SaveDiscardCancel:
        icon = QMessageBox::Warning;
        buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
        defaultButton = QMessageBox::Save;
        break;
    }
    // A prompt without its own parent appears over whichever window is active.
    QWidget* owner = m_parent ? m_parent : QApplication::activeWindow();
    const ShownMessage shown = ScreenSizedMessage(ProgramTextToUtf8(sText));
    QMessageBox box(icon, ToQString(sTitle), ToQString(shown.sText), buttons, owner);
    // Only a shortened message gets the full original text as details.
    if (shown.bCut) box.setDetailedText(ToQString(sText));
    box.setDefaultButton(defaultButton);
    if (pDoNotShowAgain) box.setCheckBox(new QCheckBox("Do not show this again", &box));
    const int result = ExecWithArrow(box);
    // The check box exists only when an opt-out was asked for, so the flag is written back only
    // then.
    if (pDoNotShowAgain) *pDoNotShowAgain = box.checkBox()->isChecked();
    switch (result) {
    case QMessageBox::Yes:
    // Save counts as Yes and Discard as No, so callers always see the same few answers.
    case QMessageBox::Save:
        return MessageButton::Yes;
    case QMessageBox::Discard:
        return MessageButton::No;
    case QMessageBox::No:
        return MessageButton::No;
    case QMessageBox::Cancel:
        return MessageButton::Cancel;
    case QMessageBox::Ok:
        return MessageButton::OK;
    default:
        // Closing the box with Esc or the window button counts as its way out.
        return (buttons & QMessageBox::Cancel) ? MessageButton::Cancel
               : (buttons & QMessageBox::No)   ? MessageButton::No
                                               : MessageButton::OK;
    }
}

std::size_t QtPrompt::Choose(const std::string& sText, const std::vector<std::string>& buttons,
                             std::size_t lDefault, const std::string& sTitle) {
    // With no buttons there is nothing to choose, so 0 is returned without showing a box.
    if (buttons.empty()) return 0;
    QWidget* owner = m_parent ? m_parent : QApplication::activeWindow();
    const ShownMessage shown = ScreenSizedMessage(ProgramTextToUtf8(sText));
    QMessageBox box(QMessageBox::Question, ToQString(sTitle), ToQString(shown.sText),
                    QMessageBox::NoButton, owner);
    if (shown.bCut) box.setDetailedText(ToQString(sText));
    std::vector<QPushButton*> pushed;
    // The last button takes the reject role and is made the escape button, so it is the way out.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        pushed.push_back(box.addButton(ToQString(buttons[i]), i + 1 == buttons.size()
                                                                  ? QMessageBox::RejectRole
                                                                  : QMessageBox::AcceptRole));
    // A default index past the end falls back to the last button.
    box.setDefaultButton(pushed[std::min(lDefault, pushed.size() - 1)]);
    box.setEscapeButton(pushed.back());
    ExecWithArrow(box);
    const auto it = std::find(pushed.begin(), pushed.end(), box.clickedButton());
    // A box closed without a click counts as the last button; with three buttons that returns 2.
    return it == pushed.end() ? buttons.size() - 1 : static_cast<std::size_t>(it - pushed.begin());
}

// Each busy call pushes a wait pointer and each idle call pops one, so calls must come in pairs.
void QtBusyPointer::SetBusy(bool bBusy) {
    if (bBusy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace varnex

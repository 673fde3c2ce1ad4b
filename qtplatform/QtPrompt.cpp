#include "QtPrompt.h"

#include "QtText.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace varnex {

MessageButton QtPrompt::Show(const std::string& sText, MessageStyle eStyle,
                             const std::string& sTitle) {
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
    QMessageBox box(icon, ToQString(sTitle), ToQString(sText), buttons, m_parent);
    box.setDefaultButton(defaultButton);
    // A busy pointer left over by the caller must not hide the question.
    const bool bWasBusy = QGuiApplication::overrideCursor() != nullptr;
    if (bWasBusy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (bWasBusy) QGuiApplication::restoreOverrideCursor();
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

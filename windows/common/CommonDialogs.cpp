/*
 * Wraps the Qt file, print and input dialogs. Open-file choices reuse the save dialog's filter
 * translation, so the "|"-separated filter text becomes Qt name filters joined by ";;". The print
 * dialog is cut down to whole-page printing when asked, and text input gives no value on cancel.
 */
#include "CommonDialogs.h"

#include "SaveDialog.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace varnex {

QStringList AskOpenFiles(QWidget* owner, const OpenDialogRequest& request) {
    const QString sFilters = SaveDialogNameFilters(request.sFilter).join(QStringLiteral(";;"));
    // The patterns stay hidden, so each choice reads as its description.
    const QFileDialog::Options options = QFileDialog::HideNameFilterDetails;
    if (request.bSeveral)
        return QFileDialog::getOpenFileNames(owner, request.sTitle, request.sFolder, sFilters,
                                             nullptr, options);
    const QString sPath = QFileDialog::getOpenFileName(owner, request.sTitle, request.sFolder,
                                                       sFilters, nullptr, options);
    // getOpenFileName returns an empty string on cancel, which becomes an empty list so both
    // branches answer alike.
    return sPath.isEmpty() ? QStringList() : QStringList{sPath};
}

bool AskPrinterSetUp(QWidget* owner, QPrinter& printer, const PrinterSetUpRequest& request) {
    QPrintDialog dialog(&printer, owner);
    if (!request.sTitle.isEmpty()) dialog.setWindowTitle(request.sTitle);
    if (request.bOnePicture) {
        // One picture has no pages, selection or current page to choose from, so every
        // partial-printing option is switched off.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
#ifdef Q_OS_WIN
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
#endif
        // Elsewhere "print to file" is how the dialog offers a PDF, the one
        // printer every machine has, so it stays.
    }
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> AskText(QWidget* owner, const QString& sTitle, const QString& sLabel,
                               const QString& sInitial) {
    bool bOk = false;
    const QString sText =
        QInputDialog::getText(owner, sTitle, sLabel, QLineEdit::Normal, sInitial, &bOk);
    // bOk tells a cancel apart from an accepted empty line, which is returned as an empty string
    // rather than as nothing.
    if (!bOk) return std::nullopt;
    return sText;
}

} // namespace varnex

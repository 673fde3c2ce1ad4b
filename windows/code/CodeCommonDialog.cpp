/*
 * Hands the bytes window's Save As and Print requests to the program's shared save and printer
 * dialogs, answering false on cancel.
 */
#include "CodeCommonDialog.h"

#include "CommonDialogs.h"

namespace varnex {

bool QtCodeCommonDialog::ShowSave(QWidget* owner, const CodeSaveRequest& request,
                                  QString& sChosen) {
    const std::optional<SaveDialogChoice> choice = AskSaveFile(owner, request);
    // A cancelled save leaves sChosen as it was.
    if (!choice) return false;
    sChosen = choice->sPath;
    return true;
}

bool QtCodeCommonDialog::ShowPrinter(QWidget* owner, QPrinter& printer) {
    return AskPrinterSetUp(owner, printer);
}

} // namespace varnex

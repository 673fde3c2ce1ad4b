#include "CodeCommonDialog.h"

#include "QtPrinterDialog.h"

namespace varnex {

bool QtCodeCommonDialog::ShowSave(QWidget* owner, const CodeSaveRequest& request,
                                  QString& sChosen) {
    const std::optional<SaveDialogChoice> choice = AskSaveFile(owner, request);
    if (!choice) return false;
    sChosen = choice->sPath;
    return true;
}

bool QtCodeCommonDialog::ShowPrinter(QWidget* owner, QPrinter& printer) {
    return QtPrinterDialog(printer, owner).ShowPrinter();
}

} // namespace varnex

#include "CodeCommonDialog.h"

#include "QtPrinterDialog.h"

#include <QFileDialog>

namespace varnex {

QStringList CodeNameFilters(const QString& sFilter) {
    const QStringList parts = sFilter.split('|');
    QStringList filters;
    // The description already names its patterns, as the dialog shows them.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty()) filters << parts[i];
    return filters;
}

bool QtCodeCommonDialog::ShowSave(QWidget* owner, const CodeSaveRequest& request,
                                  QString& sChosen) {
    QFileDialog dlg(owner, request.sTitle);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = CodeNameFilters(request.sFilter);
    dlg.setNameFilters(filters);
    if (request.lFilterIndex >= 1 && request.lFilterIndex <= filters.size())
        dlg.selectNameFilter(filters[request.lFilterIndex - 1]);
    dlg.selectFile(request.sFileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    sChosen = dlg.selectedFiles().first();
    return true;
}

bool QtCodeCommonDialog::ShowPrinter(QWidget* owner, QPrinter& printer) {
    return QtPrinterDialog(printer, owner).ShowPrinter();
}

} // namespace varnex

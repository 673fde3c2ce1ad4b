#include "QtPrinterDialog.h"

#include <QPrintDialog>

namespace varnex {

bool QtPrinterDialog::ShowPrinter() {
    QPrintDialog dialog(&m_printer, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace varnex

/*
 * By default the callback runs the platform print dialog on the printer; accepted means true.
 */
#include "QtPrinterDialog.h"

#include <QPrintDialog>

namespace varnex {

QtPrinterDialog::QtPrinterDialog(QPrinter& printer, QWidget* parent)
    : m_show([&printer, parent] {
          QPrintDialog dialog(&printer, parent);
          return dialog.exec() == QDialog::Accepted;
      }) {}

} // namespace varnex

#pragma once
// The printer dialog for the printing engine: the platform's print dialog
// over the same QPrinter the surface prints on, so the printer, copies and
// orientation chosen there are the ones the document uses.

#include "IPrinterSurface.h"

class QPrinter;
class QWidget;

namespace varnex {

class QtPrinterDialog : public IPrinterDialog {
public:
    explicit QtPrinterDialog(QPrinter& printer, QWidget* parent = nullptr)
        : m_printer(printer), m_parent(parent) {}
    bool ShowPrinter() override;

private:
    QPrinter& m_printer;
    QWidget* m_parent;
};

} // namespace varnex

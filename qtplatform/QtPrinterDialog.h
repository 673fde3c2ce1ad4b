#pragma once
// The printer dialog as the printing engine asks for it. By default the
// platform's print dialog over the same QPrinter the surface prints on, so
// the printer, copies and orientation chosen there are the ones the document
// uses; a window that shows its set-up its own way (a titled dialog, or a
// test's scripted answer) passes that instead.

#include "IPrinterSurface.h"

#include <functional>
#include <utility>

class QPrinter;
class QWidget;

namespace varnex {

class QtPrinterDialog : public IPrinterDialog {
public:
    explicit QtPrinterDialog(QPrinter& printer, QWidget* parent = nullptr);
    explicit QtPrinterDialog(std::function<bool()> show) : m_show(std::move(show)) {}
    bool ShowPrinter() override { return m_show(); }

private:
    std::function<bool()> m_show;
};

} // namespace varnex

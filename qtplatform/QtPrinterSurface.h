#pragma once
// The printing engine's printer over a QPrinter. Positions and sizes cross
// in twips; the document is begun by the first thing printed or drawn
// (measuring needs none) and sent by EndDoc. KillDoc drops it: a print job
// is aborted, and a PDF file that cannot be aborted is removed once closed.

#include "IPrinterSurface.h"

#include <QFont>
#include <QPainter>

class QPrinter;

namespace varnex {

class QtPrinterSurface : public IPrinterSurface {
public:
    explicit QtPrinterSurface(QPrinter& printer);
    ~QtPrinterSurface() override;

    double PageWidth() override;
    double PageHeight() override;
    double PrintableWidth() override;
    double PrintableHeight() override;
    void SetFont(const PrintFont& font) override;
    void SetBold(bool bBold) override;
    void SetUnderline(bool bUnderline) override;
    double TextWidth(const std::string& sText) override;
    double TextHeight(const std::string& sText) override;
    void PrintText(double x, double y, const std::string& sText) override;
    void DrawLine(double x1, double y1, double x2, double y2, std::uint32_t lColour) override;
    void NewPage() override;
    int Page() override;
    void EndDoc() override;
    void KillDoc() override;

private:
    QPrinter& m_printer;
    QPainter m_painter;
    QFont m_font;
    int m_lPage = 1;

    QPainter& Painter();
    void ApplyFont();
    double ToDevice(double dTwips) const;
    double ToTwips(double dDevice) const;
};

} // namespace varnex

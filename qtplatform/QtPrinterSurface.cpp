#include "QtPrinterSurface.h"

#include "AppError.h"
#include "QtText.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPen>
#include <QPrinter>
#include <QStringList>

#include <algorithm>

namespace varnex {

namespace {
constexpr double kTwipsPerPoint = 20;
constexpr double kTwipsPerInch = 1440;
constexpr long kPrinterError = 482; // "Printer error": the printer refused a page or a line

// A printed item may hold line breaks (the BASIC listing puts one in front of
// its VARIABLES heading): CR LF, CR or LF each start a new line.
QStringList SplitLines(const std::string& sText) {
    QString text = ToQString(sText);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}
} // namespace

QtPrinterSurface::QtPrinterSurface(QPrinter& printer) : m_printer(printer) {}

QtPrinterSurface::~QtPrinterSurface() {
    if (m_painter.isActive()) m_painter.end();
}

QPainter& QtPrinterSurface::Painter() {
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&m_printer))
            throw AppError(kPrinterError, "Printer error: the printer could not be opened");
        m_painter.setFont(m_font);
    }
    return m_painter;
}

// Measuring needs no document; the font reaches the painter once one is begun.
void QtPrinterSurface::ApplyFont() {
    if (m_painter.isActive()) m_painter.setFont(m_font);
}

double QtPrinterSurface::ToDevice(double dTwips) const {
    return dTwips * m_printer.resolution() / kTwipsPerInch;
}

double QtPrinterSurface::ToTwips(double dDevice) const {
    return dDevice * kTwipsPerInch / m_printer.resolution();
}

double QtPrinterSurface::PageWidth() {
    return m_printer.pageLayout().fullRect(QPageLayout::Point).width() * kTwipsPerPoint;
}

double QtPrinterSurface::PageHeight() {
    return m_printer.pageLayout().fullRect(QPageLayout::Point).height() * kTwipsPerPoint;
}

double QtPrinterSurface::PrintableWidth() {
    return m_printer.pageLayout().paintRect(QPageLayout::Point).width() * kTwipsPerPoint;
}

double QtPrinterSurface::PrintableHeight() {
    return m_printer.pageLayout().paintRect(QPageLayout::Point).height() * kTwipsPerPoint;
}

void QtPrinterSurface::SetFont(const PrintFont& font) {
    m_font = QFont(ToQString(font.sName));
    m_font.setStyleHint(QFont::TypeWriter);
    m_font.setPointSizeF(font.dSize > 0 ? font.dSize : 8);
    m_font.setBold(font.bBold);
    m_font.setItalic(font.bItalic);
    m_font.setUnderline(font.bUnderline);
    m_font.setStrikeOut(font.bStrikeThrough);
    ApplyFont();
}

void QtPrinterSurface::SetBold(bool bBold) {
    m_font.setBold(bBold);
    ApplyFont();
}

void QtPrinterSurface::SetUnderline(bool bUnderline) {
    m_font.setUnderline(bUnderline);
    ApplyFont();
}

double QtPrinterSurface::TextWidth(const std::string& sText) {
    const QFontMetricsF metrics(m_font, &m_printer);
    qreal widest = 0;
    for (const QString& line : SplitLines(sText))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return ToTwips(widest);
}

double QtPrinterSurface::TextHeight(const std::string& sText) {
    const QFontMetricsF metrics(m_font, &m_printer);
    return ToTwips(metrics.height() * SplitLines(sText).size());
}

void QtPrinterSurface::PrintText(double x, double y, const std::string& sText) {
    QPainter& painter = Painter();
    const QFontMetricsF metrics(m_font, &m_printer);
    painter.setPen(Qt::black);
    // Like the print position itself, every line after a break starts at
    // the left edge.
    QPointF at(ToDevice(x), ToDevice(y) + metrics.ascent());
    for (const QString& line : SplitLines(sText)) {
        painter.drawText(at, line);
        at = QPointF(0, at.y() + metrics.height());
    }
}

void QtPrinterSurface::DrawLine(double x1, double y1, double x2, double y2, std::uint32_t lColour) {
    QPainter& painter = Painter();
    const QColor colour(int(lColour & 0xFF), int((lColour >> 8) & 0xFF),
                        int((lColour >> 16) & 0xFF));
    // One twip wide, but never thinner than a device dot.
    painter.setPen(QPen(colour, std::max(1.0, ToDevice(1))));
    painter.drawLine(QPointF(ToDevice(x1), ToDevice(y1)), QPointF(ToDevice(x2), ToDevice(y2)));
}

void QtPrinterSurface::NewPage() {
    Painter();
    if (!m_printer.newPage()) throw AppError(kPrinterError, "Printer error: no new page");
    ++m_lPage;
}

int QtPrinterSurface::Page() {
    return m_lPage;
}

void QtPrinterSurface::EndDoc() {
    if (m_painter.isActive() && !m_painter.end())
        throw AppError(kPrinterError, "Printer error: the document could not be finished");
    m_lPage = 1;
}

void QtPrinterSurface::KillDoc() {
    if (!m_painter.isActive()) return;
    const bool aborted = m_printer.abort();
    m_painter.end();
    // A PDF cannot be aborted once begun: take away what it wrote instead.
    if (!aborted && m_printer.outputFormat() == QPrinter::PdfFormat &&
        !m_printer.outputFileName().isEmpty())
        QFile::remove(m_printer.outputFileName());
    m_lPage = 1;
}

} // namespace varnex

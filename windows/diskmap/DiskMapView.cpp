/*
 * Paints the map of a DiskMapContents and turns points of the widget back into its cells. Each
 * side takes SideHeight pixels, a title row and a row of cylinder numbers above a grid of
 * cylinders across and sectors down, and sides are stacked with kSideGap between them. GridOrigin
 * gives where a side's grid starts, and CellRect, CellAtPoint and paintEvent all work from it, so
 * what is drawn and what is hit agree. SetOutlinedFile rebuilds one flag per cell, which
 * paintEvent draws over the shades. Tooltips and clicks both find their cell through CellAtPoint.
 */
#include "DiskMapView.h"

#include "DiskMapColours.h"
#include "QtText.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace varnex {

namespace {

constexpr int kMargin = 8;
constexpr int kSideGap = 14;
constexpr int kLabelPixels = 9; // the numbers along the grid
// Cylinder numbers are written only every fifth column: 0, 5, 10 and so on.
constexpr int kCylinderLabelStep = 5;

QFont LabelFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(kLabelPixels);
    return font;
}

} // namespace

DiskMapView::DiskMapView(const DiskMapContents& contents, QWidget* parent)
    : QWidget(parent), m_contents(contents), m_outlined(contents.Cells.size(), false) {
    setObjectName("picDiskMap");
    setMouseTracking(true);
    const QFontMetrics labels(LabelFont(font()));
    const QFontMetrics titles(font());
    // Two digits and six pixels of room, enough for sector numbers up to 99.
    m_lLabelWidth = labels.horizontalAdvance("00") + 6;
    // One row height fits both the title font and the smaller label font, so the title and number
    // rows line up.
    m_lLabelHeight = std::max(labels.height(), titles.height()) + 2;
}

void DiskMapView::SetOutlinedFile(std::size_t lFileIndex) {
    m_lOutlined = lFileIndex;
    // Clearing every flag first drops the previous file's outline and sizes the flags to the cell
    // count.
    m_outlined.assign(m_contents.Cells.size(), false);
    // File 0 is the disk's own entry and is never outlined.
    if (lFileIndex > 0)
        for (const std::size_t lCell : CellsOfFile(m_contents.Cells, lFileIndex))
            m_outlined[lCell] = true;
    update();
}

int DiskMapView::SideHeight() const {
    // With 16-pixel rows and 10 sectors per track, this is 32 + 130 = 162.
    return 2 * m_lLabelHeight + m_contents.Geometry.SectorsPerTrack * kCellPitch;
}

QPoint DiskMapView::GridOrigin(int lHead) const {
    // Earlier sides and their gaps are skipped, then this side's two label rows. With SideHeight
    // 162 and 16-pixel rows, side 1's grid starts at y = 8 + 176 + 32 = 216.
    return {kMargin + m_lLabelWidth, kMargin + lHead * (SideHeight() + kSideGap) + 2 * m_lLabelHeight};
}

QSize DiskMapView::sizeHint() const {
    const DiskGeometry& g = m_contents.Geometry;
    // There is one gap between each pair of sides and none after the last.
    return {2 * kMargin + m_lLabelWidth + g.Cylinders * kCellPitch,
            2 * kMargin + g.Heads * SideHeight() + (g.Heads - 1) * kSideGap};
}

QRect DiskMapView::CellRect(std::size_t lCell) const {
    if (lCell >= m_contents.Cells.size()) return {};
    const SectorPlace& p = m_contents.Cells[lCell].Place;
    const QPoint origin = GridOrigin(p.Head);
    // Only kCellSize is filled, so the one-pixel gap to the next pitch stays background.
    return {origin.x() + p.Cylinder * kCellPitch, origin.y() + p.Sector * kCellPitch, kCellSize,
            kCellSize};
}

std::optional<std::size_t> DiskMapView::CellAtPoint(const QPoint& point) const {
    for (int lHead = 0; lHead < m_contents.Geometry.Heads; ++lHead) {
        const QPoint rel = point - GridOrigin(lHead);
        // A point below this side's grid gives a sector past SectorsPerTrack. CellAt rejects it,
        // so the next side is tried.
        if (rel.x() < 0 || rel.y() < 0) continue;
        // The gap between cells belongs to the cell before it, so the
        // tooltip does not flicker between neighbours.
        const auto lCell =
            m_contents.CellAt(rel.x() / kCellPitch, lHead, rel.y() / kCellPitch);
        if (lCell) return lCell;
    }
    return std::nullopt;
}

QString DiskMapView::ToolTipAt(const QPoint& point) const {
    const auto lCell = CellAtPoint(point);
    return lCell ? ToQString(m_contents.Cells[*lCell].Tooltip) : QString();
}

void DiskMapView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The whole region to repaint gets the window colour before anything is drawn on it.
    painter.fillRect(event->rect(), palette().window());
    const DiskGeometry& g = m_contents.Geometry;
    const QFont labelFont = LabelFont(font());
    for (int lHead = 0; lHead < g.Heads; ++lHead) {
        const QPoint origin = GridOrigin(lHead);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        painter.drawText(QRect(kMargin, origin.y() - 2 * m_lLabelHeight, width(), m_lLabelHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QString("Side %1").arg(lHead));
        painter.setFont(labelFont);
        for (int c = 0; c < g.Cylinders; c += kCylinderLabelStep)
            painter.drawText(QRect(origin.x() + c * kCellPitch - kCellPitch,
                                   origin.y() - m_lLabelHeight, 3 * kCellPitch, m_lLabelHeight),
                             Qt::AlignHCenter | Qt::AlignBottom, QString::number(c));
        for (int s = 0; s < g.SectorsPerTrack; ++s)
            painter.drawText(QRect(kMargin, origin.y() + s * kCellPitch, m_lLabelWidth - 4,
                                   kCellPitch),
                             Qt::AlignRight | Qt::AlignVCenter, QString::number(s));
    }
    for (std::size_t i = 0; i < m_contents.Cells.size(); ++i) {
        const QRect cell = CellRect(i);
        // Cells outside the region to repaint are skipped. The outlines below are drawn
        // regardless.
        if (!cell.intersects(event->rect())) continue;
        painter.fillRect(cell, DiskMapShadeColour(m_contents.Cells[i].Shade));
    }
    // The outline goes over the cell's own edge, two pixels wide, so the
    // shade stays visible in its middle.
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < m_outlined.size(); ++i) {
        if (!m_outlined[i]) continue;
        const QRect cell = CellRect(i);
        const QColor outline = DiskMapOutlineColour();
        // QRect::bottom() is top + height - 1. For a cell at y 100, bottom() is 111, so this
        // stripe covers rows 110 and 111.
        painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), 2), outline);
        painter.fillRect(QRect(cell.left(), cell.bottom() - 1, cell.width(), 2), outline);
        painter.fillRect(QRect(cell.left(), cell.top(), 2, cell.height()), outline);
        painter.fillRect(QRect(cell.right() - 1, cell.top(), 2, cell.height()), outline);
    }
}

bool DiskMapView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const auto lCell = CellAtPoint(help->pos());
        if (lCell)
            QToolTip::showText(help->globalPos(), ToolTipAt(help->pos()), this, CellRect(*lCell));
        else
            QToolTip::hideText();
        // Returns true so the base class does not show a tooltip of its own.
        return true;
    }
    return QWidget::event(event);
}

void DiskMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        if (const auto lCell = CellAtPoint(event->position().toPoint())) emit CellClicked(*lCell);
    QWidget::mousePressEvent(event);
}

} // namespace varnex

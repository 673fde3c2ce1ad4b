/*
 * Draws the catalogue list's pictures as vector shapes through a custom Qt icon engine.
 * CatalogueIcon turns an icon number into a QIcon, and Qt then asks the engine either to paint
 * into a rectangle or for a pixmap, which is drawn through that same paint. Paint maps the 32 x 32
 * drawing grid onto the requested rectangle and picks one painter by the number. The BASIC, array,
 * CODE and unknown pictures draw a shared folded sheet first; the disk and the screen draw shapes
 * of their own.
 */
#include "DiskIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace varnex {

namespace {

// Every picture is drawn on a 32 x 32 grid and scaled to the size asked.
class VectorIconEngine : public QIconEngine {
public:
    // Numbers without a case below draw the unknown-file sheet, the same picture as 7.
    explicit VectorIconEngine(int lIcon) : m_lIcon(lIcon) {}

    // The save and restore around the drawing give the painter back its transform, opacity, pen,
    // brush and font. A 16 x 16 rectangle scales by 0.5, so the grid point (27, 30) lands at
    // (13.5, 15) from its corner. A disabled icon is drawn at 45% opacity.
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->translate(rect.topLeft());
        p->scale(rect.width() / 32.0, rect.height() / 32.0);
        if (mode == QIcon::Disabled) p->setOpacity(0.45);
        switch (m_lIcon) {
        case 1:
            PaintDisk(*p);
            break;
        case 2:
            PaintBasic(*p);
            break;
        case 3:
            PaintArray(*p, QColor(0x2E, 0x8B, 0x57), "#");
            break;
        case 4:
            PaintArray(*p, QColor(0x00, 0x7C, 0x8C), "$");
            break;
        case 5:
            PaintCode(*p);
            break;
        case 6:
            PaintScreen(*p);
            break;
        default:
            PaintUnknown(*p);
            break;
        }
        p->restore();
    }

    // The icon number is the engine's only state, so a new engine with the same number is a full
    // copy.
    QIconEngine* clone() const override { return new VectorIconEngine(m_lIcon); }

    // Filling with transparent first leaves the area outside the shapes see-through; paint then
    // draws into a rectangle the size of the whole pixmap.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

private:
    // A sheet of paper with a folded corner, the shape of every file.
    static void PaintSheet(QPainter& p, const QColor& band) {
        // The cut from (20, 2) to (27, 9) makes the folded corner, which the triangle below fills.
        // The band is drawn slightly inside the sheet's edges, so the outline stays visible around
        // it.
        QPainterPath sheet;
        sheet.moveTo(6, 2);
        sheet.lineTo(20, 2);
        sheet.lineTo(27, 9);
        sheet.lineTo(27, 30);
        sheet.lineTo(6, 30);
        sheet.closeSubpath();
        p.setPen(QPen(QColor(0x55, 0x5B, 0x66), 1.2));
        p.setBrush(QColor(0xFB, 0xFB, 0xF8));
        p.drawPath(sheet);
        p.setBrush(QColor(0xDD, 0xDF, 0xE3));
        QPainterPath fold;
        fold.moveTo(20, 2);
        fold.lineTo(20, 9);
        fold.lineTo(27, 9);
        fold.closeSubpath();
        p.drawPath(fold);
        p.setPen(Qt::NoPen);
        p.setBrush(band);
        p.drawRect(QRectF(6.6, 24, 19.8, 5.4));
    }

    static void PaintGlyph(QPainter& p, const QString& sText, const QRectF& box, const QColor& c,
                           double dPixelSize) {
        // Sizes are in grid units because the painter is already scaled, so text grows with the
        // icon. The cast truncates, so 8.5 becomes 8.
        QFont f("DejaVu Sans Mono");
        f.setStyleHint(QFont::Monospace);
        f.setBold(true);
        f.setPixelSize(static_cast<int>(dPixelSize));
        p.setFont(f);
        p.setPen(c);
        p.drawText(box, Qt::AlignCenter, sText);
    }

    static void PaintBasic(QPainter& p) {
        const QColor blue(0x1F, 0x5F, 0xBF);
        PaintSheet(p, blue);
        p.setPen(QPen(blue, 2.0, Qt::SolidLine, Qt::RoundCap));
        // Each statement line ends at 13.5 + length - 2; for example, 12 ends at 23.5.
        const double lengths[] = {12, 8, 10};
        for (int i = 0; i < 3; ++i) {
            const double y = 8.5 + i * 5;
            p.drawLine(QPointF(9, y), QPointF(11, y));                       // the line number
            p.drawLine(QPointF(13.5, y), QPointF(13.5 + lengths[i] - 2, y)); // its statement
        }
    }

    static void PaintArray(QPainter& p, const QColor& colour, const char* sMark) {
        PaintSheet(p, colour);
        p.setPen(QPen(colour, 1.3));
        p.setBrush(Qt::NoBrush);
        // The 2 x 3 cells are 5 wide and 0.5 apart: the columns start at 8.5, 14 and 19.5.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(8.5 + c * 5.5, 6 + r * 5.5, 5, 5));
        PaintGlyph(p, sMark, QRectF(6, 16.5, 21, 8), colour, 8);
    }

    static void PaintCode(QPainter& p) {
        const QColor orange(0xC8, 0x64, 0x10);
        PaintSheet(p, orange);
        PaintGlyph(p, "01", QRectF(6, 5, 21, 9), orange, 8.5);
        PaintGlyph(p, "10", QRectF(6, 13, 21, 9), QColor(0x7A, 0x7A, 0x7A), 8.5);
    }

    static void PaintScreen(QPainter& p) {
        // A small monitor showing the four colour bands of the machine.
        p.setPen(QPen(QColor(0x33, 0x36, 0x3C), 1.2));
        p.setBrush(QColor(0x2A, 0x2D, 0x33));
        p.drawRoundedRect(QRectF(2.5, 5, 27, 19), 2.5, 2.5);
        p.setBrush(QColor(0, 0, 0xC0));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(5, 7.5, 22, 14));
        const QColor bands[] = {QColor(0xD7, 0, 0), QColor(0xD7, 0xD7, 0), QColor(0, 0xD7, 0),
                                QColor(0, 0xD7, 0xD7)};
        for (int i = 0; i < 4; ++i) {
            QPainterPath band;
            // Each band is a 2.6-wide parallelogram that leans 6 units to the right from its
            // bottom at 21.5 to its top at 12.
            const double x = 16 + i * 2.6;
            band.moveTo(x, 21.5);
            band.lineTo(x + 2.6, 21.5);
            band.lineTo(x + 2.6 + 6, 12);
            band.lineTo(x + 6, 12);
            band.closeSubpath();
            p.setBrush(bands[i]);
            p.drawPath(band);
        }
        // The neck and foot of the monitor are drawn below its case.
        p.setBrush(QColor(0x55, 0x5B, 0x66));
        p.drawRect(QRectF(13, 24, 6, 3.5));
        p.drawRoundedRect(QRectF(9, 27.5, 14, 2.5), 1, 1);
    }

    static void PaintUnknown(QPainter& p) {
        const QColor grey(0x80, 0x84, 0x8C);
        PaintSheet(p, grey);
        PaintGlyph(p, "?", QRectF(6, 5, 21, 17), grey, 15);
    }

    static void PaintDisk(QPainter& p) {
        // A 3-inch floppy: dark shell, metal shutter, label.
        p.setPen(QPen(QColor(0x22, 0x24, 0x28), 1.2));
        p.setBrush(QColor(0x3B, 0x3F, 0x47));
        QPainterPath shell;
        shell.moveTo(3, 3);
        shell.lineTo(26, 3);
        shell.lineTo(29, 6);
        shell.lineTo(29, 29);
        shell.lineTo(3, 29);
        shell.closeSubpath();
        p.drawPath(shell);
        p.setBrush(QColor(0xC9, 0xCE, 0xD6));
        // The light shutter, with a dark window drawn inside it.
        p.drawRect(QRectF(9, 3, 13, 9));
        p.setBrush(QColor(0x3B, 0x3F, 0x47));
        p.drawRect(QRectF(17, 4.5, 3, 6));
        p.setBrush(QColor(0xF4, 0xF1, 0xE6));
        // The four stripes are 2.3 apart and 1.7 high, so they run from 17 to 25.6 inside the
        // label, which ends at 27.
        p.drawRect(QRectF(6, 15, 20, 12));
        const QColor bands[] = {QColor(0xD7, 0, 0), QColor(0xD7, 0xD7, 0), QColor(0, 0xB0, 0),
                                QColor(0, 0xB0, 0xD7)};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            p.setBrush(bands[i]);
            p.drawRect(QRectF(7.5, 17 + i * 2.3, 17, 1.7));
        }
    }

    int m_lIcon;
};

} // namespace

QIcon CatalogueIcon(int lIcon) {
    // Out-of-range numbers such as 0 or 9 become 7, the unknown-file picture.
    if (lIcon < 1 || lIcon > kDiskIconCount) lIcon = kDiskIconCount;
    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new VectorIconEngine(lIcon));
}

} // namespace varnex

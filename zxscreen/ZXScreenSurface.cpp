/*
 * Keeps one picture and paints it at the top-left over black, so a repaint never needs the control
 * to redraw.
 */
#include "ZXScreenSurface.h"

#include <QPaintEvent>
#include <QPainter>

namespace pixmosa {

ZXScreenSurface::ZXScreenSurface(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picScr"));
    // Each paint fills its own rect first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void ZXScreenSurface::SetPicture(QImage picture) {
    m_picture = std::move(picture);
    update();
}

void ZXScreenSurface::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), Qt::black);
    if (!m_picture.isNull()) p.drawImage(QPoint(0, 0), m_picture);
}

} // namespace pixmosa

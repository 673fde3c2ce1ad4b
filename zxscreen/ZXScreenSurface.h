#pragma once
// picScr, the control's drawing surface: it keeps the picture the last draw
// left (so repaints need no redraw) and shows black where there is none.

#include <QImage>
#include <QWidget>

namespace pixmosa {

class ZXScreenSurface : public QWidget {
    Q_OBJECT
public:
    explicit ZXScreenSurface(QWidget* parent);

    const QImage& Picture() const { return m_picture; }
    // Makes `picture` the persistent picture (a null image removes it) and repaints.
    void SetPicture(QImage picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

} // namespace pixmosa

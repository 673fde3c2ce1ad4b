#include "ElidedLabel.h"

#include <QFontMetrics>

namespace varnex {

void ElidedLabel::SetFullText(const QString& sText) {
    m_sFullText = sText;
    setToolTip(sText);
    Elide();
}

QSize ElidedLabel::minimumSizeHint() const {
    // Any width will do: the text shortens to fit instead of widening the window.
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void ElidedLabel::Elide() {
    const int lRoom = contentsRect().width() - 2 * margin();
    setText(fontMetrics().elidedText(m_sFullText, Qt::ElideRight, std::max(lRoom, 0)));
}

} // namespace varnex

#pragma once
// A one-line label that never cuts its text off unseen: when the text is
// wider than the label, it ends in "…" and the whole text is in its tool tip.

#include <QLabel>

namespace varnex {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void SetFullText(const QString& sText);
    const QString& FullText() const { return m_sFullText; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();
    QString m_sFullText;
};

} // namespace varnex

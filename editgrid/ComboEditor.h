#pragma once
// One drop-down list editor of a combo column. It reports when its list
// closes so the control can take it away together with the list.

#include <QComboBox>

namespace vor {

class ComboEditor : public QComboBox {
    Q_OBJECT
public:
    explicit ComboEditor(QWidget* parent);
    void hidePopup() override;

signals:
    void PopupClosed();
};

} // namespace vor

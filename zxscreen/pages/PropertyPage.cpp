#include "PropertyPage.h"

namespace pixmosa {

PropertyPage::PropertyPage(QWidget* parent) : QWidget(parent) {}

void PropertyPage::SetSelectedControls(const QList<QObject*>& controls) {
    m_selected.clear();
    for (QObject* c : controls)
        if (c) m_selected.append(c);
    SelectionChanged();
}

QList<QObject*> PropertyPage::SelectedControls() const {
    QList<QObject*> controls;
    for (const QPointer<QObject>& c : m_selected)
        if (c) controls.append(c.data());
    return controls;
}

QObject* PropertyPage::FirstControl() const {
    // A control deleted while the page is open (its form closed) leaves the
    // page with nothing to work on rather than a dangling pointer.
    return m_selected.isEmpty() ? nullptr : m_selected.first().data();
}

void PropertyPage::Apply() {
    if (!FirstControl()) return;
    ApplyChanges();
    SetChanged(false);
}

void PropertyPage::SetChanged(bool bChanged) {
    if (m_bChanged == bChanged) return;
    m_bChanged = bChanged;
    emit ChangedStateChanged(bChanged);
}

void PropertyPage::SetPropertyWriter(PropertyWriter writer) {
    m_writer = std::move(writer);
}

void PropertyPage::WriteProperty(const char* name, const QVariant& value) {
    QObject* control = FirstControl();
    if (!control) return;
    if (m_writer)
        m_writer(control, name, value);
    else
        control->setProperty(name, value);
}

} // namespace pixmosa

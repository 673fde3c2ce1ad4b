/*
 * Builds the property dialog: a tab widget of pages above an OK, Cancel and Apply box. AddPage
 * connects each page's ChangedStateChanged to UpdateApplyButton, so Apply is enabled exactly while
 * some page reports changes. SetSelectedControls and SetPropertyWriter pass on only to pages
 * already added, so pages are added before them. ApplyAll applies the changed pages in tab order
 * and stops at the first exception, showing that page's tab and reporting the error; accept closes
 * the dialog only when ApplyAll succeeds.
 */
#include "PropertyPageHost.h"

#include "SCRData.h"
#include "ScreenProperties.h"
#include "ZXScreenError.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace pixmosa {

PropertyPageHost::PropertyPageHost(QWidget* parent)
    : QDialog(parent), m_tabs(new QTabWidget(this)),
      m_buttons(new QDialogButtonBox(
          QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this)) {
    setObjectName(QStringLiteral("PropertyPageHost"));
    setWindowTitle(QStringLiteral("Property Pages"));
    m_tabs->setObjectName(QStringLiteral("tabPages"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &PropertyPageHost::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &PropertyPageHost::reject);
    // The clicked signal carries a bool, so a lambda calls ApplyAll and drops its result; on
    // failure the error has already been reported and the dialog stays as it is.
    connect(ApplyButton(), &QPushButton::clicked, this, [this] { ApplyAll(); });
    UpdateApplyButton();
}

QPushButton* PropertyPageHost::ApplyButton() const {
    return m_buttons->button(QDialogButtonBox::Apply);
}

void PropertyPageHost::AddPage(PropertyPage* page) {
    // Null and repeated pages are ignored, so a page is never tabbed or connected twice.
    if (!page || m_pages.contains(page)) return;
    m_pages.append(page);
    // addTab reparents the page to the tab widget, which is how the dialog comes to own it.
    m_tabs->addTab(page, page->windowTitle());
    connect(page, &PropertyPage::ChangedStateChanged, this, &PropertyPageHost::UpdateApplyButton);
    UpdateApplyButton();
}

void PropertyPageHost::SetSelectedControls(const QList<QObject*>& controls) {
    for (PropertyPage* page : m_pages)
        page->SetSelectedControls(controls);
    UpdateApplyButton();
}

void PropertyPageHost::SetPropertyWriter(const PropertyPage::PropertyWriter& writer) {
    for (PropertyPage* page : m_pages)
        page->SetPropertyWriter(writer);
}

void PropertyPageHost::SetErrorReporter(ErrorReporter reporter) {
    m_reporter = std::move(reporter);
}

bool PropertyPageHost::ApplyAll() {
    for (PropertyPage* page : m_pages) {
        // PropertyPage::Apply clears Changed only after ApplyChanges returns, so a page that
        // throws keeps its changes, and the pages after it are not applied.
        if (!page->Changed()) continue;
        try {
            page->Apply();
        } catch (const ZXScreenError& e) {
            m_tabs->setCurrentWidget(page);
            ReportError(e.Number(), QString::fromStdString(e.Description()));
            return false;
        } catch (const std::exception& e) {
            m_tabs->setCurrentWidget(page);
            ReportError(0, QString::fromLocal8Bit(e.what()));
            return false;
        }
    }
    return true;
}

void PropertyPageHost::accept() {
    // OK applies first and stays open on an error, so the change is not lost.
    if (ApplyAll()) QDialog::accept();
}

void PropertyPageHost::UpdateApplyButton() {
    bool changed = false;
    // With no pages, or none changed, Apply stays disabled.
    for (const PropertyPage* page : m_pages)
        changed = changed || page->Changed();
    ApplyButton()->setEnabled(changed);
}

void PropertyPageHost::ReportError(long number, const QString& description) {
    if (m_reporter) {
        m_reporter(number, description);
        return;
    }
    QMessageBox box(QMessageBox::Critical, windowTitle(), description, QMessageBox::Ok, this);
    // Number 0 stands for no number, so the informative line is left out.
    if (number != 0) box.setInformativeText(QStringLiteral("Error %1").arg(number));
    box.exec();
}

PropertyPageHost* NewScreenPropertyDialog(const QList<QObject*>& controls, QWidget* parent) {
    auto* dialog = new PropertyPageHost(parent);
    dialog->AddPage(new SCRData);
    dialog->AddPage(new ScreenProperties);
    // For a first control named "Screen1" the title becomes "Screen1 Properties"; a null first
    // control or an empty name keeps "Property Pages".
    if (!controls.isEmpty() && controls.first()) {
        const QString name = controls.first()->objectName();
        if (!name.isEmpty()) dialog->setWindowTitle(name + QStringLiteral(" Properties"));
    }
    dialog->SetSelectedControls(controls);
    return dialog;
}

} // namespace pixmosa

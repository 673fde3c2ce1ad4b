#pragma once
// The property dialog a designer opens on placed controls: one tab per
// page, and OK, Cancel and Apply. It passes the selection to every page,
// enables Apply while any page holds changes, applies the changed pages on
// Apply and OK, and shows what a control refuses on apply.

#include "PixmosaExport.h"
#include "PropertyPage.h"

#include <QDialog>
#include <QList>

#include <functional>

class QDialogButtonBox;
class QPushButton;
class QTabWidget;

namespace pixmosa {

class PIXMOSA_EXPORT PropertyPageHost : public QDialog {
    Q_OBJECT

public:
    // Shows an error a control raised on apply: its number and description.
    using ErrorReporter = std::function<void(long number, const QString& description)>;

    explicit PropertyPageHost(QWidget* parent = nullptr);

    // Adds a page as a tab captioned with the page's window title; the
    // dialog owns it.
    void AddPage(PropertyPage* page);
    QList<PropertyPage*> Pages() const { return m_pages; }

    // Tells every page that the selection changed.
    void SetSelectedControls(const QList<QObject*>& controls);
    // Routes the pages' writes of kept properties (see PropertyPage).
    void SetPropertyWriter(const PropertyPage::PropertyWriter& writer);
    // Replaces the message box that shows apply errors (tests, hosts with
    // their own messages).
    void SetErrorReporter(ErrorReporter reporter);

    // Applies every page holding changes; false when a control refused, in
    // which case that page keeps its changes and the error has been shown.
    bool ApplyAll();

    QPushButton* ApplyButton() const;

public slots:
    void accept() override;

private:
    void UpdateApplyButton();
    void ReportError(long number, const QString& description);

    QTabWidget* m_tabs;
    QDialogButtonBox* m_buttons;
    QList<PropertyPage*> m_pages;
    ErrorReporter m_reporter;
};

// The dialog with the screen control's two pages, "SCRData" and
// "ScreenProperties", loaded from `controls` (the first one is edited).
PIXMOSA_EXPORT PropertyPageHost* NewScreenPropertyDialog(const QList<QObject*>& controls,
                                                         QWidget* parent = nullptr);

} // namespace pixmosa

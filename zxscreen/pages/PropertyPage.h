#pragma once
// A page a designer shows while a developer edits placed controls. The host
// (PropertyPageHost, or a designer's own dialog) tells it when the selection
// changes and when to apply; the page tells the host when it holds changes,
// which is what enables the host's Apply button.
//
// A page only ever works on the first selected control and reaches it by
// member name through the meta-object system, so it needs no header of the
// control and works on any object that has those members.

#include "PixmosaExport.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace pixmosa {

class PIXMOSA_EXPORT PropertyPage : public QWidget {
    Q_OBJECT

public:
    // Writes a property that the host keeps with its form. A designer routes
    // such writes through its own bookkeeping (undo, saving); the default
    // sets the property on the control by name.
    using PropertyWriter =
        std::function<void(QObject* control, const char* name, const QVariant& value)>;

    explicit PropertyPage(QWidget* parent = nullptr);

    // The selection-changed notification: keeps the controls and loads the
    // page from the first of them.
    void SetSelectedControls(const QList<QObject*>& controls);
    QList<QObject*> SelectedControls() const;

    // The apply notification: writes the pending changes to the first
    // control. What the control throws reaches the caller, and the page then
    // keeps its changes.
    void Apply();

    // True while the page holds changes not yet applied.
    bool Changed() const { return m_bChanged; }
    void SetChanged(bool bChanged);

    void SetPropertyWriter(PropertyWriter writer);

signals:
    void ChangedStateChanged(bool bChanged);

protected:
    virtual void SelectionChanged() = 0;
    virtual void ApplyChanges() = 0;

    QObject* FirstControl() const;
    void WriteProperty(const char* name, const QVariant& value);

    // Sets m_bLoading for the lifetime of the guard, so that the change
    // notifications of the page's own boxes while it fills them are not
    // taken for edits. Restores the previous value, so guards may nest.
    class LoadingGuard {
    public:
        explicit LoadingGuard(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
        ~LoadingGuard() { m_flag = m_previous; }
        LoadingGuard(const LoadingGuard&) = delete;
        LoadingGuard& operator=(const LoadingGuard&) = delete;

    private:
        bool& m_flag;
        bool m_previous;
    };

    bool m_bLoading = false;

private:
    QList<QPointer<QObject>> m_selected;
    bool m_bChanged = false;
    PropertyWriter m_writer;
};

} // namespace pixmosa

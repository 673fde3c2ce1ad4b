#pragma once
// The bytes window's common dialog: the file-save dialog of Save As and the
// printer dialog of Print. The window asks through this small interface so
// that tests can choose a file or a PDF printer without a dialog on screen.

#include "SaveDialog.h"

#include <QString>

class QPrinter;
class QWidget;

namespace varnex {

using CodeSaveRequest = SaveDialogRequest;

class ICodeCommonDialog {
public:
    virtual ~ICodeCommonDialog() = default;
    // False when the user cancelled; otherwise sChosen holds the path.
    virtual bool ShowSave(QWidget* owner, const CodeSaveRequest& request, QString& sChosen) = 0;
    // False when the user cancelled; otherwise the printer is set up.
    virtual bool ShowPrinter(QWidget* owner, QPrinter& printer) = 0;
};

// The platform's dialogs. The save dialog is the program's one (it never
// asks before replacing a file: the writers do that themselves).
class QtCodeCommonDialog : public ICodeCommonDialog {
public:
    bool ShowSave(QWidget* owner, const CodeSaveRequest& request, QString& sChosen) override;
    bool ShowPrinter(QWidget* owner, QPrinter& printer) override;
};

} // namespace varnex

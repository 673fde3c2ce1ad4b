#pragma once
// The bytes window's common dialog: the file-save dialog of Save As and the
// printer dialog of Print. The window asks through this small interface so
// that tests can choose a file or a PDF printer without a dialog on screen.

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace varnex {

struct CodeSaveRequest {
    QString sTitle;
    QString sFileName;
    // Pairs of description and pattern, each followed by "|":
    // "Tape Files (*.Tap)|*.Tap|Binary Files (*.Bin)|*.Bin|".
    QString sFilter;
    int lFilterIndex = 1; // 1-based
};

class ICodeCommonDialog {
public:
    virtual ~ICodeCommonDialog() = default;
    // False when the user cancelled; otherwise sChosen holds the path.
    virtual bool ShowSave(QWidget* owner, const CodeSaveRequest& request, QString& sChosen) = 0;
    // False when the user cancelled; otherwise the printer is set up.
    virtual bool ShowPrinter(QWidget* owner, QPrinter& printer) = 0;
};

// The "description (pattern)" name filters of a "|"-separated filter text.
QStringList CodeNameFilters(const QString& sFilter);

// The platform's dialogs. The save dialog never asks before replacing a file
// (the writers do that themselves) and adds no extension of its own.
class QtCodeCommonDialog : public ICodeCommonDialog {
public:
    bool ShowSave(QWidget* owner, const CodeSaveRequest& request, QString& sChosen) override;
    bool ShowPrinter(QWidget* owner, QPrinter& printer) override;
};

} // namespace varnex

#pragma once
// The program's one service for the platform's common dialogs other than
// saving (that is AskSaveFile in SaveDialog.h): choosing files to open,
// setting up the printer, and a question answered with a line of text.
// File choices use the save dialog's filter text, "description|pattern|...",
// so every dialog of the program lists its file types alike.

#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

namespace varnex {

struct OpenDialogRequest {
    QString sTitle;
    QString sFolder; // where the dialog opens; empty: the platform's choice
    // As SaveDialogRequest::sFilter: "Tapes (*.tap *.tzx)|*.tap;*.tzx|All Files (*)|*|".
    QString sFilter;
    bool bSeveral = false; // several files may be chosen at once
};

// The chosen files; none when the user cancelled.
QStringList AskOpenFiles(QWidget* owner, const OpenDialogRequest& request);

struct PrinterSetUpRequest {
    QString sTitle; // empty: the platform's own
    // One picture on one page: no page range, selection or current page
    // is offered.
    bool bOnePicture = false;
};

// The platform's print dialog over `printer`; false when cancelled.
bool AskPrinterSetUp(QWidget* owner, QPrinter& printer, const PrinterSetUpRequest& request = {});

// A question answered with one line of text, starting as sInitial; nothing
// when cancelled.
std::optional<QString> AskText(QWidget* owner, const QString& sTitle, const QString& sLabel,
                               const QString& sInitial = {});

} // namespace varnex

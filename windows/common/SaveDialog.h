#pragma once
// The one save dialog of the program. Every window asks for a file name to
// write through it, so they all behave alike: the choices come from one
// filter text, and a name typed without an extension gets the extension of
// the choice selected when the dialog was accepted.

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace varnex {

struct SaveDialogRequest {
    QString sTitle;
    QString sFileName; // suggested; a name alone or a whole path
    // Pairs of description and pattern, each followed by "|":
    // "ZX Spectrum Tape Files (*.tap)|*.tap|ZX Spectrum Binary Files (*.bin)|*.bin|".
    // A pattern may list several ("*.opd;*.opu"); the first gives the extension.
    QString sFilter;
    int lFilterIndex = 1; // 1-based, the choice selected at first
    // Whether the dialog asks before replacing a file. The viewers' writers
    // ask (or append) themselves, so by default it does not.
    bool bConfirmOverwrite = false;
};

struct SaveDialogChoice {
    QString sPath;        // with the chosen filter's extension when none was typed
    int lFilterIndex = 1; // 1-based, the choice selected when accepted
};

// The platform's save dialog; nothing when the user cancelled.
std::optional<SaveDialogChoice> AskSaveFile(QWidget* owner, const SaveDialogRequest& request);

// The dialog's choices of a filter text: "description (patterns)", the
// patterns added in brackets when the description does not show them, in
// the platform's spelling ("*.opd *.opu").
QStringList SaveDialogNameFilters(const QString& sFilter);

// The extension (without the dot) a choice gives to a name typed without
// one: the first pattern's, lower case as written; empty for "*" or "*.*".
QString FilterExtension(const QString& sNameFilter);

// sPath with ".ext" added when its file name has no extension of its own
// (a dot that starts the name or ends it does not count).
QString WithExtension(const QString& sPath, const QString& sExtension);

} // namespace varnex

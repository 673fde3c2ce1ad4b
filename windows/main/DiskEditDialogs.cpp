// The platform's dialogs for editing a disk: the files to add, a line of
// text, and the kind and label of a new disk.

#include "ImageFileDialogs.h"

#include "CommonDialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace varnex {

namespace {

// Pairs of a description and its patterns, separated and ended by "|". The first pair lets any
// file be picked while still naming tapes.
const char* const kAddFilter =
    "Tapes and Any File (*)|*|Tapes (*.tap *.tzx)|*.tap;*.tzx|All Files (*)|*|";

// Returns nullopt on Cancel or when the box is closed. Otherwise it returns the chosen kind and a
// label of at most ten characters.
std::optional<NewDiskChoice> AskNewDisk(QWidget* owner) {
    QDialog dialog(owner);
    dialog.setObjectName("dlgNewDisk");
    dialog.setWindowTitle("New Disk");
    auto* form = new QFormLayout(&dialog);
    auto* kind = new QComboBox(&dialog);
    kind->setObjectName("cboDiskKind");
    kind->addItem("Single-sided, 40 cylinders (180K)");
    kind->addItem("Double-sided, 80 cylinders (720K)");
    form->addRow("&Disk:", kind);
    auto* label = new QLineEdit(&dialog);
    label->setObjectName("txtLabel");
    // The catalogue keeps ten characters.
    label->setMaxLength(10);
    form->addRow("&Label:", label);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // The kind is usually right as offered; the label is what gets typed.
    label->setFocus();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Only the second entry, index 1, is the double-sided, 80-cylinder kind.
    return NewDiskChoice{kind->currentIndex() == 1, label->text().toStdString()};
}

} // namespace

// Fills the file-adding, text and new-disk hooks of dialogs with Qt dialogs, and leaves its other
// hooks as they are.
void AddPlatformDiskEditDialogs(ImageFileDialogs& dialogs) {
    dialogs.chooseFilesToAdd = [](QWidget* owner, const std::string& sFolder) {
        // Each chosen path is converted to std::string, in the order the dialog returns them.
        std::vector<std::string> paths;
        for (const QString& s : AskOpenFiles(owner, {QStringLiteral("Add Files To The Disk..."),
                                                     QString::fromStdString(sFolder),
                                                     QString::fromLatin1(kAddFilter), true}))
            paths.push_back(s.toStdString());
        return paths;
    };
    dialogs.askText = [](QWidget* owner, const std::string& sTitle, const std::string& sLabel,
                         const std::string& sInitial) -> std::optional<std::string> {
        const std::optional<QString> s =
            AskText(owner, QString::fromStdString(sTitle), QString::fromStdString(sLabel),
                    QString::fromStdString(sInitial));
        // Cancelling the text box passes through as nullopt, while an empty entry comes back as an
        // empty string.
        if (!s) return std::nullopt;
        return s->toStdString();
    };
    dialogs.askNewDisk = AskNewDisk;
}

} // namespace varnex

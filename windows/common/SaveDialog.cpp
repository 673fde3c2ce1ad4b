#include "SaveDialog.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace varnex {

namespace {

struct FilterChoice {
    QString sDescription;
    QString sPatterns; // as written after the description, ";"-separated
};

QList<FilterChoice> SplitFilter(const QString& sFilter) {
    const QStringList parts = sFilter.split(QLatin1Char('|'));
    QList<FilterChoice> out;
    // A trailing "|" leaves an empty last part; a description without its
    // pattern is no choice at all.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty()) out.append({parts[i], parts[i + 1]});
    return out;
}

// The patterns of a name filter, from between its last brackets.
QStringList PatternsOf(const QString& sNameFilter) {
    const qsizetype open = sNameFilter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = sNameFilter.lastIndexOf(QLatin1Char(')'));
    const QString inside =
        open >= 0 && close > open ? sNameFilter.mid(open + 1, close - open - 1) : sNameFilter;
    return inside.split(QRegularExpression(QStringLiteral("[ ;]+")), Qt::SkipEmptyParts);
}

// The dialog adds the extension of the choice selected when the user
// accepts, so its own check for an existing file (where it makes one) is
// made on the whole name.
class ChoiceExtensionDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override {
        setDefaultSuffix(FilterExtension(selectedNameFilter()));
        QFileDialog::accept();
    }
};

} // namespace

QStringList SaveDialogNameFilters(const QString& sFilter) {
    QStringList out;
    for (const FilterChoice& choice : SplitFilter(sFilter)) {
        const QString sPatterns =
            choice.sPatterns.split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // The dialog finds a choice's patterns between the brackets of its text.
        if (choice.sDescription.contains(QLatin1Char('(')))
            out << choice.sDescription;
        else
            out << choice.sDescription + QStringLiteral(" (") + sPatterns + QLatin1Char(')');
    }
    return out;
}

QString FilterExtension(const QString& sNameFilter) {
    const QStringList patterns = PatternsOf(sNameFilter);
    if (patterns.isEmpty()) return {};
    const QString& first = patterns.first();
    if (!first.startsWith(QStringLiteral("*.")) || first.size() < 3) return {};
    const QString sExtension = first.mid(2);
    if (sExtension.contains(QLatin1Char('*')) || sExtension.contains(QLatin1Char('?'))) return {};
    return sExtension;
}

QString WithExtension(const QString& sPath, const QString& sExtension) {
    if (sExtension.isEmpty() || sPath.isEmpty()) return sPath;
    const qsizetype lSlash =
        std::max(sPath.lastIndexOf(QLatin1Char('/')), sPath.lastIndexOf(QLatin1Char('\\')));
    const QString sName = sPath.mid(lSlash + 1);
    const qsizetype lDot = sName.lastIndexOf(QLatin1Char('.'));
    if (lDot > 0 && lDot < sName.size() - 1) return sPath;
    if (sName.isEmpty()) return sPath;
    // "name." means "name" with no extension yet: the dot is not doubled.
    return (sName.endsWith(QLatin1Char('.')) ? sPath.chopped(1) : sPath) + QLatin1Char('.') +
           sExtension;
}

std::optional<SaveDialogChoice> AskSaveFile(QWidget* owner, const SaveDialogRequest& request) {
    ChoiceExtensionDialog dialog(owner, request.sTitle);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.bConfirmOverwrite);
    const QStringList filters = SaveDialogNameFilters(request.sFilter);
    dialog.setNameFilters(filters);
    const int lFirst = request.lFilterIndex >= 1 && request.lFilterIndex <= filters.size()
                           ? request.lFilterIndex
                           : 1;
    if (!filters.isEmpty()) dialog.selectNameFilter(filters[lFirst - 1]);
    // The dialog adds the selected choice's extension itself, so its own
    // question about replacing a file is asked of the whole name; the
    // extension follows the choice as the user changes it.
    dialog.setDefaultSuffix(FilterExtension(filters.value(lFirst - 1)));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& sChosen) { dialog.setDefaultSuffix(FilterExtension(sChosen)); });
    dialog.selectFile(request.sFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    SaveDialogChoice choice;
    const QString sSelected = dialog.selectedNameFilter();
    choice.lFilterIndex = std::max<int>(1, int(filters.indexOf(sSelected)) + 1);
    // Where the platform's dialog left the name bare, the choice still decides.
    choice.sPath = WithExtension(dialog.selectedFiles().first(), FilterExtension(sSelected));
    return choice;
}

} // namespace varnex

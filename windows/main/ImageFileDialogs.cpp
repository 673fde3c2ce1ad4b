#include "ImageFileDialogs.h"

#include "CommonDialogs.h"
#include "QtText.h"
#include "SaveDialog.h"

#include <QDesktopServices>
#include <QUrl>

namespace varnex {

namespace {
// Qt's dialogs match patterns without regard to case, so one spelling of
// each extension does. Opening also takes flux captures (never saved),
// offered first together with the images so that either shows without
// changing the filter.
const char* const kOpenFilter =
    "Opus Images and Flux Captures (*.opd *.opu *.img *.scp *.hfe *.raw)|"
    "*.opd;*.opu;*.img;*.scp;*.hfe;*.raw|"
    "Opus Image Files (*.opd *.opu *.img)|*.opd;*.opu;*.img|"
    "Flux Captures (*.scp *.hfe *.raw)|*.scp;*.hfe;*.raw|All Files (*)|*|";
} // namespace

ImageFileDialogs PlatformImageFileDialogs() {
    ImageFileDialogs dialogs;
    dialogs.browseForImage = [](QWidget* owner, const std::string& sFolder) {
        const QStringList chosen = AskOpenFiles(
            owner, {QStringLiteral("Browse For OPUS Image File..."),
                    QString::fromStdString(sFolder), QString::fromLatin1(kOpenFilter)});
        return chosen.isEmpty() ? std::string() : chosen.front().toStdString();
    };
    dialogs.saveImageAs = [](QWidget* owner, const std::string& sProposed) {
        // The program's save dialog: a name typed bare becomes a .opd image.
        const auto choice = AskSaveFile(
            owner,
            {QStringLiteral("Save OPUS Disk Image File As..."), QString::fromStdString(sProposed),
             QStringLiteral(
                 "Opus Image Files (*.opd *.opu *.img)|*.opd;*.opu;*.img|All Files (*)|*"),
             1, true});
        return choice ? choice->sPath.toStdString() : std::string();
    };
    dialogs.openFolder = [](const std::string& sFolder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(sFolder)));
    };
    AddPlatformDiskEditDialogs(dialogs);
    return dialogs;
}

} // namespace varnex

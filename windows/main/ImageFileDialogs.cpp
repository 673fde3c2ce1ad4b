#include "ImageFileDialogs.h"

#include "SaveDialog.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace varnex {

namespace {
// Both spellings of the two extensions, since file names compare by case
// on most systems; the details stay hidden so the list reads as one entry.
const char* const kImageFilter =
    "Opus Image Files (*.Opu *.Opd *.opu *.opd *.OPU *.OPD);;All Files (*)";
} // namespace

ImageFileDialogs PlatformImageFileDialogs() {
    ImageFileDialogs dialogs;
    dialogs.browseForImage = [](QWidget* owner, const std::string& sFolder) {
        return QFileDialog::getOpenFileName(owner, "Browse For OPUS Image File...",
                                            QString::fromStdString(sFolder), kImageFilter, nullptr,
                                            QFileDialog::HideNameFilterDetails)
            .toStdString();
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
    return dialogs;
}

} // namespace varnex

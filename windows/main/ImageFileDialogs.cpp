#include "ImageFileDialogs.h"

#include "SaveDialog.h"

#include <QFileDialog>

namespace varnex {

namespace {
// Both spellings of the two extensions, since file names compare by case
// on most systems; the details stay hidden so the list reads as one entry.
const char* const kImageFilter =
    "Opus Image Files (*.Opu *.Opd *.opu *.opd *.OPU *.OPD);;All Files (*)";
} // namespace

ImageFileDialogs PlatformImageFileDialogs() {
    ImageFileDialogs dialogs;
    dialogs.browseForImage = [](QWidget* owner) {
        return QFileDialog::getOpenFileName(owner, "Browse For OPUS Image File...", {},
                                            kImageFilter, nullptr,
                                            QFileDialog::HideNameFilterDetails)
            .toStdString();
    };
    dialogs.saveImageAs = [](QWidget* owner) {
        // The program's save dialog: a name typed bare becomes a .opd image.
        const auto choice = AskSaveFile(
            owner, {QStringLiteral("Save OPUS Disk Image File As..."), {},
                    QStringLiteral("Opus Image Files (*.opd *.opu)|*.opd;*.opu|All Files (*)|*"),
                    1, true});
        return choice ? choice->sPath.toStdString() : std::string();
    };
    return dialogs;
}

} // namespace varnex

#include "ImageFileDialogs.h"

#include <QFileDialog>

namespace varnex {

namespace {
// Both spellings of the two extensions, since file names compare by case
// on most systems; the details stay hidden so the list reads as one entry.
const char* const kImageFilter =
    "Opus Image Files (*.Opu *.Opd *.opu *.opd *.OPU *.OPD);;All Files (*)";
// Opening also takes flux captures (never saved), offered first together
// with the images so that either shows without changing the filter.
const char* const kOpenFilter =
    "Opus Images and Flux Captures (*.Opu *.Opd *.opu *.opd *.OPU *.OPD *.scp *.hfe *.raw "
    "*.SCP *.HFE *.RAW);;Opus Image Files (*.Opu *.Opd *.opu *.opd *.OPU *.OPD);;"
    "Flux Captures (*.scp *.hfe *.raw *.SCP *.HFE *.RAW);;All Files (*)";
} // namespace

ImageFileDialogs PlatformImageFileDialogs() {
    ImageFileDialogs dialogs;
    dialogs.browseForImage = [](QWidget* owner) {
        return QFileDialog::getOpenFileName(owner, "Browse For OPUS Image File...", {},
                                            kOpenFilter, nullptr,
                                            QFileDialog::HideNameFilterDetails)
            .toStdString();
    };
    dialogs.saveImageAs = [](QWidget* owner) {
        return QFileDialog::getSaveFileName(owner, "Save OPUS Disk Image File As...", {},
                                            kImageFilter, nullptr,
                                            QFileDialog::HideNameFilterDetails)
            .toStdString();
    };
    return dialogs;
}

} // namespace varnex

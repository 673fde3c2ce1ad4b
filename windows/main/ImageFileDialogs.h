#pragma once
// The open and save dialogs of the main window and the file manager it
// hands folders to, as a seam: the program shows the platform's; tests
// answer with a path (or an empty one, which is a cancel) and record.

#include <functional>
#include <string>

class QWidget;

namespace varnex {

struct ImageFileDialogs {
    // BrowseForImageFile, opening in sFolder (none: the platform's choice):
    // the chosen image, or empty when cancelled.
    std::function<std::string(QWidget* owner, const std::string& sFolder)> browseForImage;
    // The save dialog for the whole image, proposing sProposed (a folder or
    // a file); empty when cancelled. It asks before replacing an existing
    // file.
    std::function<std::string(QWidget* owner, const std::string& sProposed)> saveImageAs;
    // Shows a folder in the platform's file manager.
    std::function<void(const std::string& sFolder)> openFolder;
};

ImageFileDialogs PlatformImageFileDialogs();

} // namespace varnex

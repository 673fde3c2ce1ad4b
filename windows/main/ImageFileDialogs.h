#pragma once
// The open and save dialogs of the main window and the file manager it
// hands folders to, as a seam: the program shows the platform's; tests
// answer with a path (or an empty one, which is a cancel) and record.

#include "ChoiceQuestion.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace varnex {

// What File > New Disk asks for.
struct NewDiskChoice {
    bool bDoubleSided = false; // double-sided 80 cylinders, else single-sided 40
    std::string sLabel;
};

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

    // Opus File > Add Files: the files chosen (several at once), opening in
    // sFolder; none when cancelled.
    std::function<std::vector<std::string>(QWidget* owner, const std::string& sFolder)>
        chooseFilesToAdd;
    // One line of text (a name, a label, an address), starting as
    // sInitial; none when cancelled.
    std::function<std::optional<std::string>(QWidget* owner, const std::string& sTitle,
                                             const std::string& sLabel,
                                             const std::string& sInitial)>
        askText;
    // File > New Disk: the kind of disk and its label; none when cancelled.
    std::function<std::optional<NewDiskChoice>(QWidget* owner)> askNewDisk;
    // A question with buttons of its own: the index of the one pressed.
    // Empty in the program, which asks through its prompt (IPrompt::Choose);
    // tests answer here.
    std::function<std::size_t(QWidget* owner, const ChoiceQuestion& question)> askChoice;
};

ImageFileDialogs PlatformImageFileDialogs();

// The platform's dialogs for editing a disk, put into `dialogs`.
void AddPlatformDiskEditDialogs(ImageFileDialogs& dialogs);

} // namespace varnex

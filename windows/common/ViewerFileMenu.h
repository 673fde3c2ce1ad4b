#pragma once
// The commands every viewer's File menu ends with: "Show &Disk Window",
// offered while the main window is closed, which brings the catalogue back
// with the disk the viewer was opened from, and "&Close" (Ctrl+W). A viewer
// is a window of its own: Esc never closes it (only its dialogs).

#include "ByteString.h"

#include <functional>

class QMainWindow;
class QMenu;

namespace varnex {

// How a viewer reaches the main window without knowing it. The program's
// start fills it in once the main window exists; left empty (as in a test
// of one viewer), no viewer offers to show it.
struct DiskWindowHook {
    std::function<bool()> isShown;
    // Shows the main window again with `image` as the current disk.
    std::function<void(const ByteString& image)> showWithDisk;
};
DiskWindowHook& RegisteredDiskWindow();

// Adds a separator, "Show &Disk Window" and "&Close" to mnuFile of window.
// diskImage is the window's own copy of the disk current when it opened,
// read when the command runs, so it must live as long as the window. The
// first item shows only while the hook says the main window is not shown.
void AddViewerFileCommands(QMainWindow* window, QMenu* mnuFile, const ByteString& diskImage);

} // namespace varnex

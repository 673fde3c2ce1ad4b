#pragma once
// Where the program's file dialogs start: the folder the user last opened
// an image in, kept in the settings file (section "Folders", key "Images"),
// so that a file saved from a viewer lands beside the disk it came from
// unless the user goes elsewhere.

#include "IniMgr.h"

#include <string>

namespace varnex {

// Which folder: that of images (and the viewers' saves), or that of the
// files last put on a disk (key "AddFiles"), which are seldom beside the
// disks.
enum class DialogFolderKind { Images, AddedFiles };

// The folder remembered, or empty when there is none yet.
std::string LastDialogFolder(IniMgr& ini, DialogFolderKind eKind = DialogFolderKind::Images);

// Remembers the folder of a file the user chose.
void RememberDialogFolder(IniMgr& ini, const std::string& sChosenPath,
                          DialogFolderKind eKind = DialogFolderKind::Images);

// The name a save dialog suggests, placed in the remembered folder when
// there is one, so the dialog starts there.
std::string InLastDialogFolder(IniMgr& ini, const std::string& sName);

} // namespace varnex

#pragma once
// Saving one disk file in the format a Save As chose: the one path the
// viewers and `varnex-cli export` share. The raw and tape forms go to their
// writers (FileWriters.h); a picture is drawn by the screen core
// (ScreenPicture.h) from the record's bytes, never from what a window shows.

#include "FileWriters.h"
#include "OpusFileInfo.h"
#include "SaveExtension.h"
#include "ScreenPicture.h"

#include <string>

namespace varnex {

// The picture file of the record's screen as the view shows it, in a picture
// format (IsPictureFormat). Throws AppError 5 with the reason: the record is
// no 6912-byte screen, the writer failed, or the build writes no GIF.
std::string ScreenPictureBytes(const OpusFileInfo& file, SaveFormat format,
                               const pixmosa::ScreenView& view);

// Saves the record at sFileName in `format`, talking to the user as the
// writers do. A picture asks before replacing a file (the dialogs do not),
// is drawn in `view` (none: error 5, "There is no picture to save") and logs
// a failure as step 5 of "mnuFileSaveAs". Unknown shows
// UnknownExtensionMessage and gives Ignored. Listing is the BASIC viewers'
// own (its append question differs) and throws AppError 5 here.
SaveResult SaveRecord(const OpusFileInfo& file, const std::string& sFileName, SaveFormat format,
                      WriterContext& ctx, const pixmosa::ScreenView* view = nullptr);

} // namespace varnex

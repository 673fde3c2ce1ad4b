#pragma once
// The program-wide state that Main settles and every window reads: the
// title and version, the settings file, the activity log, the message boxes,
// the file store and the current disk with its decoded catalogue. Windows
// receive it by reference; tests build one over scripted seams.

#include "ByteString.h"
#include "ImageLoader.h"
#include "IniMgr.h"
#include "OpusFileInfo.h"
#include "seams/IBusyPointer.h"
#include "seams/IFileStore.h"
#include "seams/ILogSink.h"
#include "seams/IPrompt.h"

#include <string>
#include <vector>

namespace varnex {

struct AppContext {
    std::string AppTitle;   // "Varnex"
    std::string AppVersion; // " v2.0.0"
    ILogSink& ActivityLog;
    IniMgr& Ini; // reads and writes IniFilePath when given an empty file name
    IPrompt& Prompt;
    IFileStore& Files;
    IBusyPointer* Busy = nullptr;

    // The current disk: replaced as a whole by an image load or a physical
    // read; DiskFiles is rebuilt from it by each catalogue decode.
    ByteString DiskImage;
    std::vector<OpusFileInfo> DiskFiles;
    // What is known of each sector of DiskImage: every sector as stored for
    // an image file, the decoded map of a flux capture, what a physical read
    // managed. Replaced with DiskImage; a map whose shape does not match the
    // disk's catalogue is taken as unknown.
    ImageLoadDetails DiskDetails;

    // Every message box and window caption carries this title.
    std::string MessageTitle() const { return AppTitle + AppVersion; }
    const std::string& IniFilePath() const { return Ini.IniFilePath(); }
};

} // namespace varnex

#pragma once
// Picture export of a SCREEN$ file for `varnex-cli export ... OUT.bmp|png|gif`,
// drawn by the same core path as the screen window's Save As (RecordSave.h).
// Lives apart from the export command so that no GUI toolkit is loaded for it.

#include "OpusFileInfo.h"
#include "SaveExtension.h"
#include "seams/IFileStore.h"

#include <iosfwd>
#include <string>

namespace varnex::cli {

struct PictureOptions {
    int lZoom = 1; // 1 to 3, as the argument parser lets through
    bool bMono = false;
    bool bFlash = false;  // the FLASH frame; --mono wins over it; a GIF shows both
    std::string sPalette; // a preset's name for the colours; empty: the default
};

// Writes the record's screen as a picture in `format` (a picture format) at
// `sOutPath`, replacing any file there. Returns an exit status; messages go
// to `err`.
int ExportScreenPicture(const OpusFileInfo& file, const std::string& sOutPath, SaveFormat format,
                        const PictureOptions& options, IFileStore& files, std::ostream& err);

} // namespace varnex::cli

#pragma once
// Picture export of a SCREEN$ file for `varnex-cli export ... OUT.bmp|OUT.png`.
// Lives apart from the export command so that no GUI toolkit is loaded for it.

#include "CliCommand.h"
#include "OpusFileInfo.h"

#include <iosfwd>
#include <string>

namespace varnex::cli {

// Writes the record's screen as a picture at `sOutPath` (BMP or PNG by its
// extension), reading --zoom N, --mono and --flash from `options`. Returns an
// exit status; messages go to `err`.
int ExportScreenPicture(const OpusFileInfo& file, const std::string& sOutPath,
                        const CommandArgs& options, std::ostream& err);

} // namespace varnex::cli

// varnex-cli label IMAGE NAME: the disk's label changed.

#include "CliCommand.h"
#include "ImageEdit.h"
#include "OpusNames.h"

#include <ostream>

namespace varnex::cli {

namespace {

int RunLabel(const ParsedArgs& args, std::ostream&, std::ostream& err) {
    const std::string& sImage = args.positional[0];
    const std::string& sLabel = args.positional[1];
    return EditImageFile(
        "label", sImage,
        [&](OpusDiskEditor& disk) {
            // The typed text is turned into a Spectrum name under the rules the help text gives,
            // with "A label" naming it in any complaint.
            disk.SetLabel(SpectrumNameFromText(sLabel, "A label"));
            // The message repeats the label as typed, not the converted Spectrum name.
            return std::vector<std::string>{"[" + sImage + "] is labelled [" + sLabel + "]."};
        },
        err);
}

} // namespace

VARNEX_CLI_COMMAND("label", "IMAGE NAME",
                   "Gives the disk image IMAGE the label NAME: at most ten printable ASCII\n"
                   "characters (and \xC2\xA9).",
                   2, {}, {}, {}, RunLabel);

} // namespace varnex::cli

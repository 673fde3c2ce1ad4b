/*
 * Renders keyed BASIC lines as shareable text: each line goes through the zmakebas or the Unicode
 * line writer, chosen by the form, and then gets that form's line end.
 */
#include "SharedListing.h"

#include "ZXUnicode.h"
#include "ZmakebasText.h"

namespace varnex {

std::string SharedListingText(const std::vector<KeyedBASICLine>& lines, SharedListingForm form) {
    std::string text;
    for (const auto& line : lines) {
        const clsBASICLine& l = line.oLine;
        if (form == SharedListingForm::Zmakebas) {
            text += ZmakebasBASICLine(l.LineNumber(), l.Bytes());
            text += '\n';
        } else {
            // The expand flag is true only for UnicodeExpanded, so both Unicode forms share one
            // writer.
            text += UnicodeBASICLine(l.LineNumber(), l.Bytes(),
                                     form == SharedListingForm::UnicodeExpanded);
            text += "\r\n";
        }
    }
    return text;
}

std::string SharedListingFileBytes(const std::vector<KeyedBASICLine>& lines,
                                   SharedListingForm form) {
    std::string bytes = SharedListingText(lines, form);
    if (form != SharedListingForm::Zmakebas) bytes += "\r\n";
    return bytes;
}

} // namespace varnex

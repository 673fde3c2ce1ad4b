#include "TextListing.h"

#include "TextEncoding.h"

namespace varnex {

std::string ListingText(const std::vector<KeyedBASICLine>& lines, bool bExpand) {
    std::size_t lSize = 0;
    for (const auto& line : lines)
        lSize += (bExpand ? line.oLine.ExpandedLine() : line.oLine.UnexpandedLine()).size() + 2;
    std::string text;
    text.reserve(lSize);
    for (const auto& line : lines) {
        text += bExpand ? line.oLine.ExpandedLine() : line.oLine.UnexpandedLine();
        text += "\r\n";
    }
    return text;
}

std::string TextListingBytes(std::string_view sListing) {
    std::string text(sListing);
    text += "\r\n";
    return ToSystemText(text);
}

void WriteTextListing(IFileStore& files, const std::string& sPath, std::string_view sListing,
                      bool bAppend) {
    const std::string bytes = TextListingBytes(sListing);
    if (bAppend)
        files.Append(sPath, bytes);
    else
        files.Replace(sPath, bytes);
}

} // namespace varnex

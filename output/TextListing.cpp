#include "TextListing.h"

#include "TextEncoding.h"

#include <algorithm>

namespace varnex {

namespace {

// Every line written straight into one buffer, sized once from the bodies
// (an expanded body rarely takes more than twice its bytes) with room for
// the writer to work in after the last line.
std::string JoinedLines(const std::vector<KeyedBASICLine>& lines, bool bExpand,
                        ListingCharset eCharset, std::string_view sLineEnd) {
    std::size_t lBytes = 0;
    std::size_t lLongest = 0;
    for (const auto& line : lines) {
        lBytes += line.oLine.Bytes().size();
        lLongest = std::max(lLongest, line.oLine.Bytes().size());
    }
    std::string text;
    text.reserve(lBytes * (bExpand ? 2 : 1) + lines.size() * (6 + sLineEnd.size()) + lLongest * 16);
    for (const auto& line : lines) {
        line.oLine.AppendText(text, bExpand, eCharset);
        text += sLineEnd;
    }
    return text;
}

} // namespace

std::string ListingText(const std::vector<KeyedBASICLine>& lines, bool bExpand) {
    return JoinedLines(lines, bExpand, ListingCharset::Windows1252, "\r\n");
}

std::string ConsoleListingText(const std::vector<KeyedBASICLine>& lines, bool bExpand) {
    return JoinedLines(lines, bExpand, ListingCharset::Utf8, "\n");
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

/*
 * Works out the save format from a chosen file name. SaveExtension takes the trimmed, upper-cased
 * extension, FormatOfExtension looks it up in a fixed table, and SaveFormatFor keeps the result
 * only when the caller's allowed list holds it. The rest builds a dialog's suggested name and the
 * refusal texts.
 */
#include "SaveExtension.h"

#include "AsciiText.h"

#include <algorithm>

namespace varnex {

std::string SaveExtension(std::string_view sPath) {
    const auto dot = sPath.rfind('.');
    // With no dot the whole path is used, so a bare "tap" gives "TAP"; a dot in a folder name, as
    // in "d.v2/file", gives "V2/FILE", which is Unknown.
    const std::string_view ext = dot == std::string_view::npos ? sPath : sPath.substr(dot + 1);
    return UpperAscii(TrimBlanks(ext));
}

namespace {

SaveFormat FormatOfExtension(std::string_view sExtension) {
    struct Named {
        const char* sExtension;
        SaveFormat format;
    };
    static constexpr Named kNamed[] = {{"TAP", SaveFormat::Tape},   {"BIN", SaveFormat::Binary},
                                       {"SCR", SaveFormat::Screen}, {"TXT", SaveFormat::Listing},
                                       {"BMP", SaveFormat::Bitmap}, {"PNG", SaveFormat::Png},
                                       {"GIF", SaveFormat::Gif}};
    // An exact match; letter case is already settled by SaveExtension.
    for (const Named& n : kNamed)
        if (sExtension == n.sExtension) return n.format;
    return SaveFormat::Unknown;
}

} // namespace

SaveFormat SaveFormatFor(std::string_view sPath, std::span<const SaveFormat> allowed) {
    const SaveFormat format = FormatOfExtension(SaveExtension(sPath));
    // A known extension not on offer, such as ".gif" when only Tape and Binary are allowed, gives
    // Unknown.
    return std::find(allowed.begin(), allowed.end(), format) != allowed.end() ? format
                                                                              : SaveFormat::Unknown;
}

bool IsPictureFormat(SaveFormat format) {
    return format == SaveFormat::Bitmap || format == SaveFormat::Png || format == SaveFormat::Gif;
}

std::string SuggestedSaveName(std::string_view sSpectrumName) {
    std::string name(sSpectrumName);
    // Only trailing spaces are dropped; leading ones stay.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    return name;
}

std::string UnrecognizedExtensionText(std::string_view sExtension) {
    return "Extension [" + std::string(sExtension) + "] not recognized.";
}

std::string UnknownExtensionMessage(std::string_view sExtension) {
    return UnrecognizedExtensionText(sExtension) + " Command ignored.";
}

} // namespace varnex

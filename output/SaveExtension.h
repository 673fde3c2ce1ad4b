#pragma once
// What a Save As decides from the chosen name, for every window and the
// command-line export alike: the extension, the format it names among those
// a viewer offers, the name a dialog suggests, and the message for a name
// that names none.

#include <span>
#include <string>
#include <string_view>

namespace varnex {

// The text after the last "." of the chosen path (the whole path when it has
// none), trimmed of spaces and upper-cased, so "demo.tap", "DEMO.Tap " and
// "x.TAP" all give "TAP".
std::string SaveExtension(std::string_view sPath);

// The forms a record can be saved in, each named by one extension: .tap,
// .bin, .scr, .txt, .bmp, .png, .gif.
enum class SaveFormat { Tape, Binary, Screen, Listing, Bitmap, Png, Gif, Unknown };

// The format sPath's extension names when `allowed` holds it; Unknown for
// any other extension.
SaveFormat SaveFormatFor(std::string_view sPath, std::span<const SaveFormat> allowed);

// Whether the format draws the record as a SCREEN$ picture.
bool IsPictureFormat(SaveFormat format);

// The name a save dialog suggests for a file of the disk: its Spectrum name
// without the spaces that pad it to ten characters, and with "_" for each
// character a path would take as a folder separator.
std::string SuggestedSaveName(std::string_view sSpectrumName);

// "Extension [TXT] not recognized.", the refusal of a name whose extension
// names no format on offer; the windows add " Command ignored."
// (UnknownExtensionMessage).
std::string UnrecognizedExtensionText(std::string_view sExtension);
std::string UnknownExtensionMessage(std::string_view sExtension);

} // namespace varnex

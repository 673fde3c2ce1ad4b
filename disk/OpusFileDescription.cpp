/*
 * Turns one file record into the type text, icon index and three value texts the catalogue list
 * shows. DescribeOpusFile asks FileTypeOf for the record's type. Without one, it shows the three
 * raw values unlabelled under icon 7. With one, it labels the length, Param1 (run line, array name
 * or address) and Param2. Every value is written by AppendValueText, so each one reads as hex,
 * then decimal.
 */
#include "OpusFileDescription.h"

#include "ByteString.h"
#include "FileKind.h"

#include <charconv>

namespace varnex {

namespace {

void AppendValueText(std::string& out, std::int32_t value) {
    out += '#';
    out += Hex(static_cast<std::uint32_t>(value), 4);
    out += " - ";
    char buf[16];
    // An int32 needs at most eleven decimal characters ("-2147483648"), so the 16-byte buffer
    // always fits and res.ptr marks where the digits end.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

std::string Labelled(const char* sLabel, std::int32_t value) {
    std::string text = sLabel;
    text.reserve(32);
    AppendValueText(text, value);
    return text;
}

} // namespace

std::string OpusValueText(std::int32_t value) {
    return Labelled("", value);
}

OpusFileDescription DescribeOpusFile(const OpusFileInfo& file) {
    OpusFileDescription d;
    // The high byte of an array's Param1 holds its name; 1 in the low six
    // bits is "a".
    const char letter = static_cast<char>(((file.Param1 / 256) & 63) + 96);
    const auto arrayName = [&](const char* sSuffix) {
        std::string text = "Name: ";
        text.reserve(40);
        text += letter;
        text += sSuffix;
        text += " [";
        AppendValueText(text, file.Param1);
        text += ']';
        return text;
    };

    const std::optional<SpectrumFileType> type = FileTypeOf(file);
    if (!type) {
        d.lIcon = 7;
        d.sParam1 = OpusValueText(file.DataLength);
        d.sParam2 = OpusValueText(file.Param1);
        d.sParam3 = OpusValueText(file.Param2);
        return d;
    }
    switch (*type) {
    case SpectrumFileType::Basic:
        d.sType = "BASIC";
        d.lIcon = 2;
        d.sParam2 = Labelled("Run: ", file.Param1);
        break;
    case SpectrumFileType::NumberArray:
        d.sType = "Num Array";
        d.lIcon = 3;
        d.sParam2 = arrayName("()");
        break;
    case SpectrumFileType::CharacterArray:
        d.sType = "Char Array";
        d.lIcon = 4;
        d.sParam2 = arrayName("$()");
        break;
    case SpectrumFileType::Code:
        // A CODE record that IsScreenFile accepts shows as SCREEN$ with icon 6; any other CODE
        // record shows icon 5.
        d.sType = IsScreenFile(file) ? "SCREEN$" : "CODE";
        d.lIcon = IsScreenFile(file) ? 6 : 5;
        d.sParam2 = Labelled("Addr: ", file.Param1);
        break;
    }
    // Only typed records reach here; untyped ones have already returned with bare values and no
    // labels.
    d.sParam1 = Labelled("Len: ", file.DataLength);
    d.sParam3 = Labelled("N/A: ", file.Param2);
    return d;
}

} // namespace varnex

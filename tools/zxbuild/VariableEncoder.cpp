/*
 * Builds the byte records of a Spectrum variables area. Every record opens with a byte that ORs a
 * kind value with the letter's position 1..26 from FirstByte. Number payloads are 5-byte values
 * from EncodeZXNumber. Both array kinds go through ArrayRecord, which puts the dimension count and
 * sizes before the elements and a little-endian length in front of all of them.
 */
#include "VariableEncoder.h"

#include "ZXNumberEncoder.h"

#include <stdexcept>

namespace varnex::zxbuild {

namespace {

char FirstByte(int lKind, char cLetter) {
    if (cLetter < 'a' || cLetter > 'z') throw std::invalid_argument("a name starts with a..z");
    // For example, kind 0x60 with 'c' gives 0x60 | 3 = 0x63.
    return static_cast<char>(lKind | (cLetter - 'a' + 1));
}

// The product of the sizes, so dims {3, 4} gives 12 elements. An empty list gives 1 here, and
// ArrayRecord rejects it only after the elements are built.
std::size_t ElementCount(const std::vector<std::uint16_t>& dims) {
    std::size_t count = 1;
    for (const auto d : dims)
        count *= d;
    return count;
}

ByteString ArrayRecord(int lKind, char cLetter, const std::vector<std::uint16_t>& dims,
                       const ByteString& elements) {
    // The dimension count has to fit the single byte pushed next.
    if (dims.empty() || dims.size() > 255) throw std::invalid_argument("1..255 dimensions");
    ByteString body;
    body.push_back(static_cast<char>(dims.size()));
    for (const auto d : dims)
        AppendLE16(body, d);
    body += elements;
    ByteString out(1, FirstByte(lKind, cLetter));
    // The length counts the dimension byte, the sizes and the elements, but not the first byte or
    // the length itself. DIM a(3) of numbers gives 1 + 2 + 15 = 18.
    AppendLE16(out, static_cast<std::uint16_t>(body.size()));
    return out + body;
}

} // namespace

ByteString EncodeStringVariable(char cLetter, std::string_view sText) {
    ByteString out(1, FirstByte(0x40, cLetter));
    AppendLE16(out, static_cast<std::uint16_t>(sText.size()));
    out += sText;
    return out;
}

ByteString EncodeNumberVariable(std::string_view sName, double value) {
    if (sName.empty()) throw std::invalid_argument("empty name");
    if (sName.size() == 1) return FirstByte(0x60, sName[0]) + EncodeZXNumber(value);
    ByteString out(1, FirstByte(0xA0, sName[0]));
    for (std::size_t i = 1; i < sName.size(); ++i) {
        const auto c = static_cast<unsigned char>(sName[i]);
        // Only the last character gets bit 7. For "ab", 'a' gives 0xA1, then 'b' | 0x80 = 0xE2.
        out.push_back(static_cast<char>(i + 1 == sName.size() ? (c | 0x80) : c));
    }
    return out + EncodeZXNumber(value);
}

ByteString EncodeNumberArray(char cLetter, const std::vector<std::uint16_t>& dims,
                             const std::vector<double>& values) {
    ByteString elements;
    const std::size_t count = ElementCount(dims);
    // Missing values become 0 and surplus values are dropped.
    for (std::size_t k = 0; k < count; ++k)
        elements += EncodeZXNumber(k < values.size() ? values[k] : 0.0);
    return ArrayRecord(0x80, cLetter, dims, elements);
}

ByteString EncodeCharArray(char cLetter, const std::vector<std::uint16_t>& dims,
                           std::string_view chars) {
    // Characters beyond the element count are cut off, and a shortfall is filled with spaces.
    ByteString elements(chars.substr(0, ElementCount(dims)));
    elements.resize(ElementCount(dims), ' ');
    return ArrayRecord(0xC0, cLetter, dims, elements);
}

ByteString EncodeForNextVariable(char cLetter, double value, double limit, double step,
                                 std::uint16_t lLine, std::uint8_t lStatement) {
    ByteString out(1, FirstByte(0xE0, cLetter));
    out += EncodeZXNumber(value);
    out += EncodeZXNumber(limit);
    out += EncodeZXNumber(step);
    // The loop line is written least significant byte first, then the statement byte, for 1 + 15 +
    // 2 + 1 = 19 bytes in all.
    AppendLE16(out, lLine);
    out.push_back(static_cast<char>(lStatement));
    return out;
}

} // namespace varnex::zxbuild

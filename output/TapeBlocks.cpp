/*
 * Packs one disk file into the two TAP blocks a Spectrum loads. BuildTapBlocks first checks the
 * data length, so every length field fits in 16 bits. It then cuts the header fields to 16-bit
 * words and encodes them as a ZX tape header. AppendBlock gives each body a flag in front, an XOR
 * checksum behind and its little-endian length ahead.
 */
#include "TapeBlocks.h"

#include "AppError.h"
#include "ZXHeader.h"

#include <string>

namespace varnex {

namespace {
constexpr std::uint8_t kHeaderFlag = 0x00;
constexpr std::uint8_t kDataFlag = 0xFF;

std::uint16_t Word(std::int32_t lValue) {
    const SplitBytes split = SplitWord(lValue);
    // Rejoins the split bytes into one word. For example, 70000 keeps only its low 16 bits, 4464 =
    // 0x1170: high byte 0x11, low byte 0x70.
    return static_cast<std::uint16_t>(split.byHigh << 8 | split.byLow);
}

// A block's body (flag and payload) with its length in front and its
// checksum behind.
void AppendBlock(ByteString& out, std::uint8_t byFlag, std::string_view sPayload) {
    ByteString body;
    body.reserve(sPayload.size() + 2);
    body.push_back(static_cast<char>(byFlag));
    body.append(sPayload);
    // The checksum covers only the flag and payload, because it is taken before the length is put
    // in front.
    body.push_back(static_cast<char>(TapChecksum(body)));
    AppendLE16(out, static_cast<std::uint16_t>(body.size()));
    out += body;
}
} // namespace

SplitBytes SplitWord(std::int32_t lValue) {
    // The header fields are 16-bit words on the Spectrum; only their low 16
    // bits can travel.
    const auto word = static_cast<std::uint16_t>(lValue & 0xFFFF);
    return {static_cast<std::uint8_t>(word / 256), static_cast<std::uint8_t>(word % 256)};
}

std::uint8_t TapChecksum(std::string_view sBytes) {
    std::uint8_t sum = 0;
    for (char ch : sBytes)
        sum ^= static_cast<std::uint8_t>(ch);
    return sum;
}

ByteString BuildTapBlocks(const OpusFileInfo& file) {
    const std::size_t length = file.Data.size();
    if (length > kMaxTapDataLength)
        throw AppError(ErrorNumber::Overflow,
                       "File of " + std::to_string(length) +
                           " bytes is too long for a tape block of at most " +
                           std::to_string(kMaxTapDataLength));

    const ByteString header = EncodeZXTapeHeader({static_cast<std::uint8_t>(file.FileType & 0xFF),
                                                  Word(static_cast<std::int32_t>(length)),
                                                  Word(file.Param1), Word(file.Param2)},
                                                 file.Entry.RawName);

    ByteString out;
    // Reserves 21 bytes for the header block, plus four for the data block's length, flag and
    // checksum.
    out.reserve(21 + length + 4);
    AppendBlock(out, kHeaderFlag, header);
    AppendBlock(out, kDataFlag, file.Data);
    return out;
}

} // namespace varnex

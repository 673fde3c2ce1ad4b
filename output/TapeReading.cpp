#include "TapeReading.h"

#include "ByteString.h"
#include "TapeBlocks.h"

#include <optional>

namespace varnex {

namespace {

// The length field, and the flag and checksum every block holds at least.
constexpr std::size_t kLengthBytes = 2;
constexpr std::size_t kSmallestBlock = 2;

constexpr std::string_view kTzxSignature("ZXTape!\x1A", 8);
constexpr std::size_t kTzxHeaderBytes = 10; // signature and version
constexpr std::uint8_t kTzxStandardData = 0x10;

std::string BlockAt(std::size_t lOffset) {
    return "the block at offset " + NumberWithCommas(lOffset);
}

std::string Claims(std::size_t lOffset, std::uintmax_t lLength, std::size_t lRemain) {
    return BlockAt(lOffset) + " claims " + NumberWithCommas(lLength) + " bytes but " +
           NumberWithCommas(lRemain) + " remain";
}

std::string TooFew(std::size_t lOffset, std::size_t lLength) {
    return BlockAt(lOffset) + " claims " + std::to_string(lLength) +
           (lLength == 1 ? " byte" : " bytes") + ", too few for a flag and a checksum";
}

// A block body's own faults; empty when it is sound.
std::string BodyFault(std::size_t lOffset, std::string_view body) {
    if (body.size() < kSmallestBlock) return TooFew(lOffset, body.size());
    // The checksum is the XOR of the bytes before it, so all of them
    // together give 0.
    if (TapChecksum(body) != 0) return BlockAt(lOffset) + " fails its checksum";
    return {};
}

std::uintmax_t LE(std::string_view s, std::size_t at, int lBytes) {
    std::uintmax_t value = 0;
    for (int i = lBytes - 1; i >= 0; --i)
        value = value << 8 | ByteAt(s, at + static_cast<std::size_t>(i));
    return value;
}

// What follows a TZX block's ID: the bytes before its variable part, and
// where (and how wide) the variable part's length is stated, with the
// length's unit.
struct TzxShape {
    std::size_t lFixed;
    std::size_t lLengthAt = 0;
    int lLengthBytes = 0; // 0: the block is lFixed bytes long
    std::size_t lUnit = 1;
};

TzxShape ShapeOf(std::uint8_t byId) {
    switch (byId) {
    case 0x10:
        return {4, 2, 2};
    case 0x11:
        return {0x12, 0x0F, 3};
    case 0x12:
        return {4};
    case 0x13:
        return {1, 0, 1, 2};
    case 0x14:
        return {0x0A, 0x07, 3};
    case 0x15:
        return {0x08, 0x05, 3};
    case 0x20:
    case 0x23:
    case 0x24:
        return {2};
    case 0x21:
    case 0x30:
        return {1, 0, 1};
    case 0x22:
    case 0x25:
    case 0x27:
        return {0};
    case 0x26:
        return {2, 0, 2, 2};
    case 0x28:
    case 0x32:
        return {2, 0, 2};
    case 0x31:
        return {2, 1, 1};
    case 0x33:
        return {1, 0, 1, 3};
    case 0x34:
        return {8};
    case 0x35:
        return {0x14, 0x10, 4};
    case 0x40:
        return {4, 1, 3};
    case 0x5A:
        return {9};
    default:
        return {4, 0, 4}; // 0x18, 0x19, 0x2A, 0x2B and every kind to come
    }
}

} // namespace

std::string TzxBlockKindText(std::uint8_t byId) {
    switch (byId) {
    case 0x10:
        return "standard speed data";
    case 0x11:
        return "turbo speed data";
    case 0x12:
        return "pure tone";
    case 0x13:
        return "pulse sequence";
    case 0x14:
        return "pure data";
    case 0x15:
        return "direct recording";
    case 0x18:
        return "CSW recording";
    case 0x19:
        return "generalized data";
    case 0x20:
        return "pause";
    case 0x21:
        return "group start";
    case 0x22:
        return "group end";
    case 0x23:
        return "jump";
    case 0x24:
        return "loop start";
    case 0x25:
        return "loop end";
    case 0x26:
        return "call sequence";
    case 0x27:
        return "return";
    case 0x28:
        return "select block";
    case 0x2A:
        return "stop if 48K";
    case 0x2B:
        return "set signal level";
    case 0x30:
        return "text description";
    case 0x31:
        return "message";
    case 0x32:
        return "archive info";
    case 0x33:
        return "hardware type";
    case 0x34:
        return "emulation info";
    case 0x35:
        return "custom info";
    case 0x40:
        return "snapshot";
    case 0x5A:
        return "glue";
    default:
        return "unknown kind";
    }
}

TapeContents ReadTapBlocks(std::string_view tape) {
    TapeContents contents;
    std::size_t lOffset = 0;
    while (lOffset < tape.size()) {
        const std::size_t lLeft = tape.size() - lOffset;
        if (lLeft < kLengthBytes) {
            contents.sFault = "the file ends inside the length of " + BlockAt(lOffset);
            break;
        }
        const std::size_t lLength = ReadLE16(tape, lOffset);
        const std::size_t lRemain = lLeft - kLengthBytes;
        if (lLength < kSmallestBlock) {
            contents.sFault = TooFew(lOffset, lLength);
            break;
        }
        if (lLength > lRemain) {
            contents.sFault = Claims(lOffset, lLength, lRemain);
            break;
        }
        const std::string_view body = tape.substr(lOffset + kLengthBytes, lLength);
        if (std::string fault = BodyFault(lOffset, body); !fault.empty()) {
            contents.sFault = std::move(fault);
            break;
        }
        contents.Blocks.push_back({lOffset, body});
        lOffset += kLengthBytes + lLength;
    }
    return contents;
}

TapeContents ReadTzxBlocks(std::string_view tzx) {
    TapeContents contents;
    if (tzx.substr(0, kTzxSignature.size()) != kTzxSignature || tzx.size() < kTzxHeaderBytes) {
        contents.sFault = "it does not begin as a TZX tape (\"ZXTape!\" and its version)";
        return contents;
    }
    std::size_t lOffset = kTzxHeaderBytes;
    while (lOffset < tzx.size()) {
        const auto byId = static_cast<std::uint8_t>(tzx[lOffset]);
        const TzxShape shape = ShapeOf(byId);
        const std::size_t lLeft = tzx.size() - lOffset - 1;
        std::uintmax_t lLength = shape.lFixed;
        if (shape.lLengthBytes > 0) {
            if (shape.lLengthAt + static_cast<std::size_t>(shape.lLengthBytes) > lLeft) {
                contents.sFault = "the file ends inside the length of " + BlockAt(lOffset);
                break;
            }
            lLength += LE(tzx, lOffset + 1 + shape.lLengthAt, shape.lLengthBytes) * shape.lUnit;
        }
        if (lLength > lLeft) {
            contents.sFault = Claims(lOffset, lLength, lLeft);
            break;
        }
        const std::string_view block = tzx.substr(lOffset + 1, static_cast<std::size_t>(lLength));
        if (byId == kTzxStandardData) {
            const std::string_view body = block.substr(shape.lFixed);
            if (std::string fault = BodyFault(lOffset, body); !fault.empty()) {
                contents.sFault = std::move(fault);
                break;
            }
            contents.Blocks.push_back({lOffset, body});
        } else {
            const bool bData = byId == 0x11 || byId == 0x14 || byId == 0x15 || byId == 0x18 ||
                               byId == 0x19 || byId == 0x40;
            contents.Skipped.push_back({lOffset, byId, bData});
        }
        lOffset += 1 + static_cast<std::size_t>(lLength);
    }
    return contents;
}

} // namespace varnex

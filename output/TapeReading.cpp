/*
 * Walks a TAP or TZX image block by block. Each standard data body is collected as a view into the
 * image, and the walk stops at the first fault with a message that names the block's offset. A TAP
 * block is a two-byte length and a body. A TZX block is an ID byte whose kTzxKinds entry gives the
 * size of its fixed part and where its variable length is stated. Both readers check that a length
 * fits in what remains before taking a substring, and then check the body's size and checksum.
 */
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

struct TzxKind {
    std::uint8_t byId;
    const char* sName;
    TzxShape shape;
    bool bCarriesData = false; // a program or data in a form other than 0x10's
};

// Every other ID states its length in the four bytes after it.
constexpr TzxShape kLengthInFourBytes{4, 0, 4};

// Each shape is {bytes before the variable part, where the length sits after the ID, how many
// bytes the length takes, its unit}. For example, 0x13 has a one-byte pulse count at two bytes per
// pulse, so 3 pulses give 1 + 6 = 7 bytes.
constexpr TzxKind kTzxKinds[] = {
    {0x10, "standard speed data", {4, 2, 2}},
    {0x11, "turbo speed data", {0x12, 0x0F, 3}, true},
    {0x12, "pure tone", {4}},
    {0x13, "pulse sequence", {1, 0, 1, 2}},
    {0x14, "pure data", {0x0A, 0x07, 3}, true},
    {0x15, "direct recording", {0x08, 0x05, 3}, true},
    {0x18, "CSW recording", kLengthInFourBytes, true},
    {0x19, "generalized data", kLengthInFourBytes, true},
    {0x20, "pause", {2}},
    {0x21, "group start", {1, 0, 1}},
    {0x22, "group end", {0}},
    {0x23, "jump", {2}},
    {0x24, "loop start", {2}},
    {0x25, "loop end", {0}},
    {0x26, "call sequence", {2, 0, 2, 2}},
    {0x27, "return", {0}},
    {0x28, "select block", {2, 0, 2}},
    {0x2A, "stop if 48K", kLengthInFourBytes},
    {0x2B, "set signal level", kLengthInFourBytes},
    {0x30, "text description", {1, 0, 1}},
    {0x31, "message", {2, 1, 1}},
    {0x32, "archive info", {2, 0, 2}},
    {0x33, "hardware type", {1, 0, 1, 3}},
    {0x34, "emulation info", {8}},
    {0x35, "custom info", {0x14, 0x10, 4}},
    {0x40, "snapshot", {4, 1, 3}, true},
    {0x5A, "glue", {9}},
};

// Any ID not in the table gets this entry, so the reader steps over it by its four-byte length.
constexpr TzxKind kUnknownKind{0, "unknown kind", kLengthInFourBytes};

const TzxKind& KindOf(std::uint8_t byId) {
    for (const TzxKind& kind : kTzxKinds)
        if (kind.byId == byId) return kind;
    return kUnknownKind;
}

} // namespace

std::string TzxBlockKindText(std::uint8_t byId) {
    return KindOf(byId).sName;
}

TapeContents ReadTapBlocks(std::string_view tape) {
    TapeContents contents;
    std::size_t lOffset = 0;
    // An empty tape skips the loop and returns with no blocks and no fault.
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
        // This check comes before the substring is taken, so a body never runs past the image. For
        // example, a length of 13,106 at offset 699 with 498 bytes left stops here.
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
        // The next block starts after the two length bytes and the body.
        lOffset += kLengthBytes + lLength;
    }
    return contents;
}

TapeContents ReadTzxBlocks(std::string_view tzx) {
    TapeContents contents;
    // Both checks are needed: a file holding only the eight signature bytes passes the first check
    // but lacks the two version bytes.
    if (tzx.substr(0, kTzxSignature.size()) != kTzxSignature || tzx.size() < kTzxHeaderBytes) {
        contents.sFault = "it does not begin as a TZX tape (\"ZXTape!\" and its version)";
        return contents;
    }
    std::size_t lOffset = kTzxHeaderBytes;
    while (lOffset < tzx.size()) {
        const auto byId = static_cast<std::uint8_t>(tzx[lOffset]);
        const TzxKind& kind = KindOf(byId);
        const TzxShape& shape = kind.shape;
        // Counts the bytes after the ID byte; every offset and length in a shape is measured from
        // there.
        const std::size_t lLeft = tzx.size() - lOffset - 1;
        std::uintmax_t lLength = shape.lFixed;
        if (shape.lLengthBytes > 0) {
            // The length field must lie wholly inside the file before it is read.
            if (shape.lLengthAt + static_cast<std::size_t>(shape.lLengthBytes) > lLeft) {
                contents.sFault = "the file ends inside the length of " + BlockAt(lOffset);
                break;
            }
            // The block's size is the fixed part plus the count times the unit. For example, ID
            // 0x10 with 0x0013 at its length offset gives 4 + 19 = 23 bytes.
            lLength += LE(tzx, lOffset + 1 + shape.lLengthAt, shape.lLengthBytes) * shape.lUnit;
        }
        // lLength stays a uintmax_t, so a large four-byte count times its unit is compared before
        // it is narrowed to size_t.
        if (lLength > lLeft) {
            contents.sFault = Claims(lOffset, lLength, lLeft);
            break;
        }
        const std::string_view block = tzx.substr(lOffset + 1, static_cast<std::size_t>(lLength));
        if (byId == kTzxStandardData) {
            // Skipping the four fixed bytes leaves the flag, payload and checksum, the same body a
            // TAP block holds.
            const std::string_view body = block.substr(shape.lFixed);
            if (std::string fault = BodyFault(lOffset, body); !fault.empty()) {
                contents.sFault = std::move(fault);
                break;
            }
            contents.Blocks.push_back({lOffset, body});
        } else {
            // Other kinds are stepped over whole but recorded, together with whether they carry
            // data in another form.
            contents.Skipped.push_back({lOffset, byId, kind.bCarriesData});
        }
        lOffset += 1 + static_cast<std::size_t>(lLength);
    }
    return contents;
}

} // namespace varnex

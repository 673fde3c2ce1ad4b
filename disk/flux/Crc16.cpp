/*
 * Computes the CRC-16 named in the header from a 256-entry table that is built at compile time, so
 * each input byte costs one lookup, one shift and one XOR.
 */
#include "Crc16.h"

#include <array>

namespace varnex {

namespace {

constexpr std::array<std::uint16_t, 256> MakeTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> kTable = MakeTable();

} // namespace

std::uint16_t Crc16Ccitt(std::string_view bytes, std::uint16_t crc) {
    // Each byte is XORed into the high byte of the running value to choose an entry; passing one
    // call's result as crc continues the same check over the next piece.
    for (const char c : bytes)
        crc = static_cast<std::uint16_t>(
            (crc << 8) ^ kTable[((crc >> 8) ^ static_cast<std::uint8_t>(c)) & 0xFF]);
    return crc;
}

} // namespace varnex

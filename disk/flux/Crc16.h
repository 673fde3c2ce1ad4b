#pragma once
// CRC-16 CCITT (polynomial 0x1021, initial value 0xFFFF, most significant
// bit first), the check of every ID and data field of an MFM floppy track.

#include <cstdint>
#include <string_view>

namespace varnex {

inline constexpr std::uint16_t kCrc16Initial = 0xFFFF;

std::uint16_t Crc16Ccitt(std::string_view bytes, std::uint16_t crc = kCrc16Initial);

} // namespace varnex

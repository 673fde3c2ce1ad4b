#pragma once
// Bounds-checked reading of the little- and big-endian fields of a flux
// container: every access past the end throws FluxFormatError naming what
// was being read, so a cut or hostile file is refused, never overrun.

#include "FluxTrack.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnex {

class FluxBytes {
public:
    FluxBytes(std::string_view bytes, std::string sContainer)
        : m_bytes(bytes), m_sContainer(std::move(sContainer)) {}

    std::size_t Size() const { return m_bytes.size(); }
    bool Holds(std::size_t offset, std::size_t count) const {
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }
    void Need(std::size_t offset, std::size_t count, const char* what) const {
        if (!Holds(offset, count))
            throw FluxFormatError(m_sContainer + ": the file ends inside " + what);
    }
    std::uint8_t U8(std::size_t offset, const char* what) const {
        Need(offset, 1, what);
        return static_cast<std::uint8_t>(m_bytes[offset]);
    }
    std::uint16_t Le16(std::size_t offset, const char* what) const {
        Need(offset, 2, what);
        return static_cast<std::uint16_t>(Raw(offset) | Raw(offset + 1) << 8);
    }
    std::uint16_t Be16(std::size_t offset, const char* what) const {
        Need(offset, 2, what);
        return static_cast<std::uint16_t>(Raw(offset) << 8 | Raw(offset + 1));
    }
    std::uint32_t Le32(std::size_t offset, const char* what) const {
        Need(offset, 4, what);
        return Raw(offset) | Raw(offset + 1) << 8 | Raw(offset + 2) << 16 |
               static_cast<std::uint32_t>(Raw(offset + 3)) << 24;
    }
    std::string_view View(std::size_t offset, std::size_t count, const char* what) const {
        Need(offset, count, what);
        return m_bytes.substr(offset, count);
    }
    [[noreturn]] void Fail(const std::string& sWhat) const {
        throw FluxFormatError(m_sContainer + ": " + sWhat);
    }

private:
    std::uint32_t Raw(std::size_t offset) const {
        return static_cast<std::uint8_t>(m_bytes[offset]);
    }
    std::string_view m_bytes;
    std::string m_sContainer;
};

// Ticks of a sample clock to whole nanoseconds, saturating: an interval too
// long to matter to a decoder must not wrap round to a short one.
inline std::uint32_t TicksToNs(std::uint64_t ticks, double nsPerTick) {
    const double ns = static_cast<double>(ticks) * nsPerTick + 0.5;
    return ns >= 4.0e9 ? 4000000000u : static_cast<std::uint32_t>(ns);
}

} // namespace varnex

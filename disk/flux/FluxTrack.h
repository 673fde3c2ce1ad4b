#pragma once
// One track of a flux capture as every container reader hands it on: the
// time between successive flux transitions, in nanoseconds, for each
// revolution the capture holds. The readers pass tracks on one at a time, so
// a whole capture is never held decoded in memory at once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace varnex {

using FluxRevolution = std::vector<std::uint32_t>; // intervals in ns

struct FluxTrack {
    int Cylinder = 0; // the drive's head position, as the capture numbers it
    int Head = 0;
    std::vector<FluxRevolution> Revolutions;
};

using FluxTrackSink = std::function<void(FluxTrack&&)>;

// A capture that cannot be read as its container says (cut short, offsets
// past its end, a bound exceeded). The text names what is wrong.
class FluxFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds every reader keeps to, whatever a file claims.
namespace FluxLimits {
// The longest flux file read: an 80-cylinder, two-sided capture of five
// revolutions at the densest common encoding (KryoFlux: about 1.2 bytes per
// transition, 52,000 transitions a revolution) with room to spare.
constexpr std::uintmax_t MaxFileBytes = 128u << 20;
// One track file of a KryoFlux stream set.
constexpr std::uintmax_t MaxTrackFileBytes = 8u << 20;
constexpr int MaxCylinders = 86;
constexpr int MaxHeads = 2;
// Revolutions decoded per track; a capture with more keeps the first ones.
constexpr std::size_t MaxRevolutions = 8;
// Transitions per revolution: a 200 ms revolution at one transition a
// microsecond, far denser than any MFM disk.
constexpr std::size_t MaxIntervalsPerRevolution = 200000;
} // namespace FluxLimits

} // namespace varnex

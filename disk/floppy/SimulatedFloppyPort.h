#pragma once
// A floppy drive simulated over an Opus image file (one side, 184,320 bytes,
// or both sides, 368,640 bytes, each track's sides following each other),
// answering the raw-command driver's requests as a real drive would, with
// the faults of FloppyFaults injected. Anyone can try reading a "disk"
// without a drive, and the tests read through it.

#include "ByteString.h"
#include "FloppyFaults.h"
#include "FloppyPort.h"

#include <functional>
#include <memory>

namespace varnex {

class SimulatedFloppyPort : public IFloppyPort {
public:
    using Sleeper = std::function<void(int lMilliseconds)>;

    // Throws AppError 5 when the image is neither one- nor two-sided.
    SimulatedFloppyPort(ByteString sImage, FloppyFaults faults, Sleeper sleep = {});
    ~SimulatedFloppyPort() override;

    std::unique_ptr<IFloppyDevice> Open(const std::string& sPath, std::uint32_t& lError) override;
    std::unique_ptr<ITransferBuffer> AllocateTransfer(std::size_t lSize) override;

    // Called before each request the drive receives (code, input bytes):
    // how tests act "while the drive works".
    std::function<void(std::uint32_t lCode, std::span<const std::uint8_t> input)> onRequest;

    int Cylinder() const;

private:
    struct State;
    class Device;
    std::shared_ptr<State> m_state;
};

} // namespace varnex

/*
 * Heap transfer buffers: a zero-filled vector of the asked size, exposed whole through Bytes while
 * the buffer lives.
 */
#include "FloppyPort.h"

#include <vector>

namespace varnex {

namespace {
class HeapBuffer : public ITransferBuffer {
public:
    explicit HeapBuffer(std::size_t lSize) : m_bytes(lSize) {}
    std::span<std::uint8_t> Bytes() override { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};
} // namespace

std::unique_ptr<ITransferBuffer> HeapTransfer(std::size_t lSize) {
    return std::make_unique<HeapBuffer>(lSize);
}

} // namespace varnex

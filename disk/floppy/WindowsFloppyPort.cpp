/*
 * Implements the floppy port over a table of Win32 calls. Open hands out a WindowsDevice that owns
 * the handle from CreateFileA, and AllocateTransfer hands out a CommittedBuffer that owns memory
 * from VirtualAlloc. Each keeps a shared pointer to the same immutable table, so devices and
 * buffers still release their handle or memory after the port that made them is gone. Control
 * turns DeviceIoControl's boolean result into IFloppyDevice's convention of 0 or an error code.
 */
#include "WindowsFloppyPort.h"

#include <new>

namespace varnex {

namespace {

class WindowsDevice : public IFloppyDevice {
public:
    WindowsDevice(std::shared_ptr<const Win32FloppyCalls> calls, Win32FloppyCalls::Handle h)
        : m_calls(std::move(calls)), m_h(h) {}
    // The handle is closed exactly when the device is destroyed, so the caller decides how long
    // the drive stays open.
    ~WindowsDevice() override { m_calls->CloseHandle(m_h); }

    std::uint32_t Control(std::uint32_t lCode, std::span<const std::uint8_t> input,
                          std::span<std::uint8_t> output) override {
        std::uint32_t lReturned = 0;
        // Empty spans are passed as null pointers with zero sizes.
        const bool bOk = m_calls->DeviceIoControl(
            m_h, lCode, input.empty() ? nullptr : input.data(),
            static_cast<std::uint32_t>(input.size()), output.empty() ? nullptr : output.data(),
            static_cast<std::uint32_t>(output.size()), lReturned);
        if (bOk) return 0;
        // Read straight after the failing call, before anything else can replace the thread's last
        // error.
        const std::uint32_t lError = m_calls->GetLastError();
        // A failure must never read as success to the caller.
        return lError != 0 ? lError : DriveError::GenFailure;
    }

private:
    std::shared_ptr<const Win32FloppyCalls> m_calls;
    Win32FloppyCalls::Handle m_h;
};

// The driver transfers by direct I/O into the caller's pages: committed,
// page-aligned memory of exactly the transfer's size.
class CommittedBuffer : public ITransferBuffer {
public:
    CommittedBuffer(std::shared_ptr<const Win32FloppyCalls> calls, std::size_t lSize)
        : m_calls(std::move(calls)), m_lSize(lSize) {
        // Reserving and committing in one call gives page-aligned, zero-filled memory; a failure
        // throws std::bad_alloc, as new would.
        m_p = static_cast<std::uint8_t*>(m_calls->VirtualAlloc(
            lSize, Win32::MemCommit | Win32::MemReserve, Win32::PageReadWrite));
        if (!m_p) throw std::bad_alloc();
    }
    // MEM_RELEASE needs the base address VirtualAlloc returned and a size of 0.
    ~CommittedBuffer() override { m_calls->VirtualFree(m_p, 0, Win32::MemRelease); }
    std::span<std::uint8_t> Bytes() override { return {m_p, m_lSize}; }

private:
    std::shared_ptr<const Win32FloppyCalls> m_calls;
    std::uint8_t* m_p = nullptr;
    std::size_t m_lSize;
};

class WindowsFloppyPort : public IFloppyPort {
public:
    explicit WindowsFloppyPort(Win32FloppyCalls calls)
        : m_calls(std::make_shared<const Win32FloppyCalls>(std::move(calls))) {}

    std::unique_ptr<IFloppyDevice> Open(const std::string& sPath, std::uint32_t& lError) override {
        // Opened for reading and writing with no sharing, so a second open of the same path fails
        // while this device lives.
        const auto h = m_calls->CreateFileA(sPath, Win32::GenericReadWrite, Win32::NoSharing,
                                            Win32::OpenExisting, Win32::NoFlags);
        if (h == Win32FloppyCalls::InvalidHandle) {
            lError = m_calls->GetLastError();
            // An open that fails without a last error still reports FileNotFound rather than 0.
            if (lError == 0) lError = DriveError::FileNotFound;
            return nullptr;
        }
        return std::make_unique<WindowsDevice>(m_calls, h);
    }

    std::unique_ptr<ITransferBuffer> AllocateTransfer(std::size_t lSize) override {
        return std::make_unique<CommittedBuffer>(m_calls, lSize);
    }

private:
    std::shared_ptr<const Win32FloppyCalls> m_calls;
};

} // namespace

std::unique_ptr<IFloppyPort> MakeWindowsFloppyPort(Win32FloppyCalls calls) {
    return std::make_unique<WindowsFloppyPort>(std::move(calls));
}

} // namespace varnex

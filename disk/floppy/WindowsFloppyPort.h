#pragma once
// The Windows backend: the raw-command driver itself, reached with
// CreateFileA / DeviceIoControl. The Win32 calls go through a table so the
// exact arguments this backend passes can be checked on any platform; the
// real table exists only in Windows builds.

#include "FloppyPort.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace varnex {

namespace Win32 {
constexpr std::uint32_t GenericReadWrite = 0xC0000000; // GENERIC_READ | GENERIC_WRITE
constexpr std::uint32_t NoSharing = 0;
constexpr std::uint32_t OpenExisting = 3;
constexpr std::uint32_t NoFlags = 0;
constexpr std::uint32_t MemCommit = 0x1000;
constexpr std::uint32_t MemReserve = 0x2000;
constexpr std::uint32_t MemRelease = 0x8000;
constexpr std::uint32_t PageReadWrite = 0x04;
} // namespace Win32

struct Win32FloppyCalls {
    using Handle = std::intptr_t;
    static constexpr Handle InvalidHandle = -1;

    // No security attributes and no template are ever passed.
    std::function<Handle(const std::string& sPath, std::uint32_t lAccess, std::uint32_t lShare,
                         std::uint32_t lDisposition, std::uint32_t lFlags)>
        CreateFileA;
    std::function<bool(Handle h, std::uint32_t lCode, const void* pIn, std::uint32_t lInSize,
                       void* pOut, std::uint32_t lOutSize, std::uint32_t& lReturned)>
        DeviceIoControl;
    std::function<void(Handle h)> CloseHandle;
    std::function<std::uint32_t()> GetLastError;
    std::function<void*(std::size_t lSize, std::uint32_t lType, std::uint32_t lProtect)>
        VirtualAlloc;
    std::function<void(void* p, std::size_t lSize, std::uint32_t lType)> VirtualFree;
};

std::unique_ptr<IFloppyPort> MakeWindowsFloppyPort(Win32FloppyCalls calls);

#ifdef _WIN32
Win32FloppyCalls SystemWin32FloppyCalls();
#endif

} // namespace varnex

// The real Win32 calls behind the Windows backend (Windows builds only).
#include "WindowsFloppyPort.h"

#include "WindowsApi.h"

namespace varnex {

Win32FloppyCalls SystemWin32FloppyCalls() {
    Win32FloppyCalls calls;
    // Security attributes and template handle are always null. A failed open maps
    // INVALID_HANDLE_VALUE to the table's InvalidHandle, so callers never handle the Win32 type.
    calls.CreateFileA = [](const std::string& sPath, std::uint32_t lAccess, std::uint32_t lShare,
                           std::uint32_t lDisposition, std::uint32_t lFlags) {
        const HANDLE h =
            ::CreateFileA(sPath.c_str(), lAccess, lShare, nullptr, lDisposition, lFlags, nullptr);
        return h == INVALID_HANDLE_VALUE ? Win32FloppyCalls::InvalidHandle
                                         : reinterpret_cast<Win32FloppyCalls::Handle>(h);
    };
    calls.DeviceIoControl = [](Win32FloppyCalls::Handle h, std::uint32_t lCode, const void* pIn,
                               std::uint32_t lInSize, void* pOut, std::uint32_t lOutSize,
                               std::uint32_t& lReturned) {
        DWORD dwReturned = 0;
        // DeviceIoControl takes a non-const input pointer, hence the const_cast. The null
        // OVERLAPPED makes the call synchronous, so lReturned is final when it returns.
        const BOOL bOk =
            ::DeviceIoControl(reinterpret_cast<HANDLE>(h), lCode, const_cast<void*>(pIn), lInSize,
                              pOut, lOutSize, &dwReturned, nullptr);
        lReturned = dwReturned;
        return bOk != FALSE;
    };
    calls.CloseHandle = [](Win32FloppyCalls::Handle h) {
        ::CloseHandle(reinterpret_cast<HANDLE>(h));
    };
    calls.GetLastError = [] { return static_cast<std::uint32_t>(::GetLastError()); };
    calls.VirtualAlloc = [](std::size_t lSize, std::uint32_t lType, std::uint32_t lProtect) {
        return ::VirtualAlloc(nullptr, lSize, lType, lProtect);
    };
    // Passes the caller's size and type through; for MEM_RELEASE Win32 requires size 0, which
    // CommittedBuffer passes.
    calls.VirtualFree = [](void* p, std::size_t lSize, std::uint32_t lType) {
        ::VirtualFree(p, lSize, lType);
    };
    return calls;
}

} // namespace varnex

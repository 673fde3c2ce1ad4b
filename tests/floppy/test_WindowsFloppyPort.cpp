// The Windows backend's own calls: how it opens the driver's devices, what
// it hands DeviceIoControl, and the committed memory a read transfers into.

#include "FloppyFakes.h"
#include "RecordingLog.h"
#include "WindowsFloppyPort.h"
#include "modFDRawCmd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace varnex::test {
namespace {

// Stands in for the Win32 calls the backend is built on: each lambda from Calls records its
// arguments and appends one word to events, so a test can check both what was passed and the order
// of create, ioctl, close, valloc and vfree.
struct FakeWin32 {
    struct Create {
        std::string sPath;
        std::uint32_t lAccess, lShare, lDisposition, lFlags;
    };
    struct Ioctl {
        std::intptr_t h;
        std::uint32_t lCode;
        std::vector<std::uint8_t> input;
        void* pOut;
        std::uint32_t lOutSize;
    };
    std::vector<Create> creates;
    std::vector<Ioctl> ioctls;
    std::vector<std::string> events;
    std::uint32_t lLastError = 0;
    bool bCreateFails = false;
    // Decides each DeviceIoControl result; the default succeeds without writing to the output
    // buffer, and tests replace it to fill the buffer or to fail chosen request codes.
    std::function<bool(const Ioctl&, void*)> answer = [](const Ioctl&, void*) { return true; };
    void* pAllocated = nullptr;
    std::size_t lAllocSize = 0;
    std::uint32_t lAllocType = 0, lAllocProtect = 0;
    std::uint32_t lFreeType = 0;
    // Starts nonzero so that a later check for 0 proves VirtualFree was called and was passed a
    // size of 0.
    std::size_t lFreeSize = 99;

    // The lambdas capture this, so the FakeWin32 must outlive any port built from the returned
    // calls.
    Win32FloppyCalls Calls() {
        Win32FloppyCalls c;
        c.CreateFileA = [this](const std::string& sPath, std::uint32_t a, std::uint32_t s,
                               std::uint32_t d, std::uint32_t f) -> std::intptr_t {
            creates.push_back({sPath, a, s, d, f});
            events.push_back("create");
            // A failed create leaves lLastError alone; tests set it beforehand to what
            // GetLastError should then report.
            return bCreateFails ? Win32FloppyCalls::InvalidHandle : 0x1234;
        };
        c.DeviceIoControl = [this](std::intptr_t h, std::uint32_t lCode, const void* pIn,
                                   std::uint32_t lInSize, void* pOut, std::uint32_t lOutSize,
                                   std::uint32_t& lReturned) {
            const auto* in = static_cast<const std::uint8_t*>(pIn);
            // Copies the input bytes at the moment of the call, so later checks do not depend on
            // the caller's buffer still holding them; the output pointer is kept as given so a
            // test can compare it with pAllocated.
            ioctls.push_back({h, lCode, {in, in + lInSize}, pOut, lOutSize});
            events.push_back("ioctl");
            // Reports the whole output buffer as filled, whatever answer wrote into it.
            lReturned = lOutSize;
            return answer(ioctls.back(), pOut);
        };
        c.CloseHandle = [this](std::intptr_t) { events.push_back("close"); };
        c.GetLastError = [this] { return lLastError; };
        // Records the requested size, type and protection, while the block itself is rounded up to
        // whole 4096-byte pages: a request for 4608 bytes gets 8192.
        c.VirtualAlloc = [this](std::size_t n, std::uint32_t t, std::uint32_t p) {
            lAllocSize = n;
            lAllocType = t;
            lAllocProtect = p;
            // Page-aligned as VirtualAlloc's memory; aligned new, as the C
            // runtime of MinGW has no aligned_alloc.
            pAllocated = ::operator new ((n + 4095) / 4096 * 4096, std::align_val_t{4096});
            events.push_back("valloc");
            return pAllocated;
        };
        c.VirtualFree = [this](void* p, std::size_t n, std::uint32_t t) {
            // Fails the test unless the backend frees exactly the block it was handed.
            EXPECT_EQ(p, pAllocated);
            lFreeSize = n;
            lFreeType = t;
            ::operator delete (p, std::align_val_t{4096});
            events.push_back("vfree");
        };
        return c;
    }
};

TEST(WindowsFloppyPort, OpensForReadAndWriteUnsharedExisting) {
    FakeWin32 win;
    auto port = MakeWindowsFloppyPort(win.Calls());
    RecordingLog log;
    std::uint32_t lVersion = 0;
    // Writes the version low byte first, so the bytes 34 12 00 01 read back as 0x01001234.
    win.answer = [](const FakeWin32::Ioctl&, void* pOut) {
        const std::uint8_t v[4] = {0x34, 0x12, 0x00, 0x01};
        std::memcpy(pOut, v, 4);
        return true;
    };
    EXPECT_TRUE(IsDriverPresent(*port, log, lVersion));
    EXPECT_EQ(lVersion, 0x01001234u);
    ASSERT_EQ(win.creates.size(), 1u);
    EXPECT_EQ(win.creates[0].sPath, "\\\\.\\fdrawcmd");
    EXPECT_EQ(win.creates[0].lAccess, 0xC0000000u);
    EXPECT_EQ(win.creates[0].lShare, 0u);
    EXPECT_EQ(win.creates[0].lDisposition, 3u);
    EXPECT_EQ(win.creates[0].lFlags, 0u);
    ASSERT_EQ(win.ioctls.size(), 1u);
    EXPECT_EQ(win.ioctls[0].lCode, 0x0022E220u);
    EXPECT_TRUE(win.ioctls[0].input.empty());
    EXPECT_EQ(win.ioctls[0].lOutSize, 4u);
    // The device is opened once, queried once and closed after the query.
    EXPECT_EQ(win.events, (std::vector<std::string>{"create", "ioctl", "close"}));
}

TEST(WindowsFloppyPort, ReadsStraightIntoCommittedPageAlignedMemory) {
    FakeWin32 win;
    auto port = MakeWindowsFloppyPort(win.Calls());
    // Only the read is given data; the seek arrives with a null output pointer and size 0, so
    // filling it would write through null.
    win.answer = [](const FakeWin32::Ioctl& io, void* pOut) {
        if (io.lCode == FDRawCmd::IOCTL_FDCMD_READ_DATA) std::memset(pOut, 0xAB, io.lOutSize);
        return true;
    };
    RecordingLog log;
    ByteString sData;
    std::uint32_t lError = 0;
    std::string sText;
    // Drive 1, track 7, head 1, size code 1, double stepping: the seek names cylinder 14, and 18
    // sectors of 256 bytes make the 4608-byte transfer.
    ASSERT_TRUE(ReadSingleTrack(*port, log, 1, 7, 1, sData, lError, sText, 1, true));

    EXPECT_EQ(win.creates[0].sPath, "\\\\.\\fdraw1");
    ASSERT_EQ(win.ioctls.size(), 2u);
    EXPECT_EQ(win.ioctls[0].lCode, 0x0022E03Cu);
    EXPECT_EQ(win.ioctls[0].input, Bytes({14, 1}));
    EXPECT_EQ(win.ioctls[0].pOut, nullptr);
    EXPECT_EQ(win.ioctls[0].lOutSize, 0u);
    EXPECT_EQ(win.ioctls[1].lCode, 0x0022E01Au);
    EXPECT_EQ(win.ioctls[1].input, Bytes({0x40, 1, 7, 1, 0, 1, 18, 10, 0xFF}));
    // The read lands directly in the block VirtualAlloc returned, not in some other buffer.
    EXPECT_EQ(win.ioctls[1].pOut, win.pAllocated);
    EXPECT_EQ(win.ioctls[1].lOutSize, 4608u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(win.pAllocated) % 4096, 0u);
    EXPECT_EQ(win.lAllocSize, 4608u);
    EXPECT_EQ(win.lAllocType, 0x3000u);  // MEM_COMMIT | MEM_RESERVE
    EXPECT_EQ(win.lAllocProtect, 0x04u); // PAGE_READWRITE
    EXPECT_EQ(win.lFreeType, 0x8000u);   // MEM_RELEASE, whole region
    EXPECT_EQ(win.lFreeSize, 0u);
    // The memory is allocated before the device is opened and released only after its handle is
    // closed.
    EXPECT_EQ(win.events,
              (std::vector<std::string>{"valloc", "create", "ioctl", "ioctl", "close", "vfree"}));
    EXPECT_EQ(sData, ByteString(4608, static_cast<char>(0xAB)));
}

struct LastErrorCase {
    const char* sName;
    std::uint32_t lLastError;
    std::uint32_t lCode;
};

class WindowsLastErrorTest : public ::testing::TestWithParam<LastErrorCase> {};

// The seek succeeds and only the read fails, so lError must come from GetLastError, or be 31 when
// that reports 0, and the memory is still released as the very last call.
TEST_P(WindowsLastErrorTest, AFailedRequestCarriesTheSystemsLastError) {
    FakeWin32 win;
    win.lLastError = GetParam().lLastError;
    win.answer = [](const FakeWin32::Ioctl& io, void*) {
        return io.lCode != FDRawCmd::IOCTL_FDCMD_READ_DATA;
    };
    auto port = MakeWindowsFloppyPort(win.Calls());
    RecordingLog log;
    ByteString sData;
    std::uint32_t lError = 0;
    std::string sText;
    EXPECT_FALSE(ReadSingleTrack(*port, log, 0, 2, 0, sData, lError, sText, 1, true));
    EXPECT_EQ(lError, GetParam().lCode);
    EXPECT_EQ(win.events.back(), "vfree");
}

INSTANTIATE_TEST_SUITE_P(Errors, WindowsLastErrorTest,
                         ::testing::Values(LastErrorCase{"Crc", 23, 23},
                                           LastErrorCase{"WrongCylinder", 1123, 1123},
                                           // never a failure that reads as success
                                           LastErrorCase{"NoLastError", 0, 31}),
                         [](const auto& info) { return std::string(info.param.sName); });

// When CreateFileA returns InvalidHandle no request is sent and CloseHandle is not called; only
// the create event appears.
TEST(WindowsFloppyPort, ADeviceThatCannotBeOpenedIsNeverClosed) {
    FakeWin32 win;
    win.bCreateFails = true;
    win.lLastError = 2;
    auto port = MakeWindowsFloppyPort(win.Calls());
    std::string sText;
    EXPECT_FALSE(CheckDiskInDrive(*port, 0, sText));
    EXPECT_EQ(win.events, (std::vector<std::string>{"create"}));
}

} // namespace
} // namespace varnex::test

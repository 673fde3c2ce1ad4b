#include "SideFiles.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <random>
#include <vector>

#ifdef _WIN32
#include "WidePath.h"
#include "WindowsApi.h"

#include <filesystem>
#include <io.h>
#include <process.h>
#include <wchar.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

namespace varnex {

namespace {

// What a signal handler may touch: fixed buffers and lock-free flags. A
// slot is Free, Filling while a path is copied in, or Armed.
enum SlotState : int { kFree = 0, kFilling = 1, kArmed = 2 };
constexpr std::size_t kSlots = 32;
constexpr std::size_t kPathBytes = 4096;

#ifdef _WIN32
// Kept as the wide name the file was made under: the handler may not
// convert, and a narrow name would be read in the ANSI code page.
using PathChar = wchar_t;
#else
using PathChar = char;
#endif

struct Slot {
    std::atomic<int> state{kFree};
    PathChar path[kPathBytes];
};
std::array<Slot, kSlots> g_slots;

static_assert(std::atomic<int>::is_always_lock_free,
              "side-file slots are read in a signal handler");

void RemoveArmedSideFiles() {
    for (Slot& slot : g_slots)
        if (slot.state.load(std::memory_order_acquire) == kArmed)
#ifdef _WIN32
            ::_wunlink(slot.path);
#else
            ::unlink(slot.path);
#endif
}

extern "C" void OnTerminatingSignal(int lSignal) {
    RemoveArmedSideFiles();
    // Then end as the signal would have ended the process.
    std::signal(lSignal, SIG_DFL);
    std::raise(lSignal);
}

void InstallHandlers() {
#ifdef _WIN32
    for (int lSignal : {SIGINT, SIGTERM}) {
        const auto previous = std::signal(lSignal, OnTerminatingSignal);
        if (previous != SIG_DFL && previous != SIG_ERR) std::signal(lSignal, previous);
    }
#else
    for (int lSignal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        if (::sigaction(lSignal, nullptr, &old) != 0) continue;
        if (old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO)) continue;
        struct sigaction ours {};
        ours.sa_handler = OnTerminatingSignal;
        sigemptyset(&ours.sa_mask);
        ::sigaction(lSignal, &ours, nullptr);
    }
#endif
}

std::mt19937_64& Generator() {
    thread_local std::mt19937_64 gen = [] {
        std::random_device device;
        const auto now = static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
#ifdef _WIN32
        const auto pid = static_cast<std::uint64_t>(::_getpid());
#else
        const auto pid = static_cast<std::uint64_t>(::getpid());
#endif
        std::seed_seq seq{static_cast<std::uint64_t>(device()), now, pid};
        return std::mt19937_64(seq);
    }();
    return gen;
}

// How long a side file must have stood unchanged before it can be taken
// for abandoned. A live writer's file changes while it is filled and is
// renamed away at once after; the moment covers a named side file made an
// instant before its writer locks it.
constexpr std::chrono::seconds kUnchangedMoment{1};
constexpr std::chrono::minutes kUnchangedWithoutLocks{60};
[[maybe_unused]] constexpr std::chrono::minutes kUnchangedOnWindows{1};

constexpr std::string_view kSidePrefix = ".vx";
constexpr std::string_view kSideSuffix = ".tmp";
constexpr std::size_t kSideLetters = 10;

} // namespace

bool IsSideFileName(std::string_view sName) {
    if (sName.size() != kSidePrefix.size() + kSideLetters + kSideSuffix.size() ||
        !sName.starts_with(kSidePrefix) || !sName.ends_with(kSideSuffix))
        return false;
    for (char ch : sName.substr(kSidePrefix.size(), kSideLetters))
        if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'))) return false;
    return true;
}

#ifdef _WIN32

void RemoveAbandonedSideFiles(const std::string& sFolder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(WidePath(sFolder), ec);
    if (ec) return;
    const auto now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& entry : it) {
        if (!IsSideFileName(PathText(entry.path().filename()))) continue;
        if (!entry.is_regular_file(ec)) continue;
        const auto changed = entry.last_write_time(ec);
        if (ec || now - changed < kUnchangedOnWindows) continue;
        // A live writer keeps its side file open without sharing it, so
        // the system refuses this for any file still being written.
        ::DeleteFileW(entry.path().c_str());
    }
}

#else

bool HoldSideFile(int fd) {
    int rc;
    // Blocking: a cleaner looking at the file holds the lock for an instant.
    while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    return rc == 0;
}

namespace {

// How long the file has stood unchanged.
std::chrono::nanoseconds UnchangedFor(const struct stat& st) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::chrono::seconds(now.tv_sec - st.st_mtim.tv_sec) +
           std::chrono::nanoseconds(now.tv_nsec - st.st_mtim.tv_nsec);
}

// Whether the side file open as fd (named sName in the folder) is abandoned.
bool IsAbandoned(int folder, const std::string& sName, int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const bool bLocked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!bLocked && errno == EWOULDBLOCK) return false; // a live writer holds it
    if (UnchangedFor(st) < (bLocked ? std::chrono::nanoseconds(kUnchangedMoment)
                                    : std::chrono::nanoseconds(kUnchangedWithoutLocks)))
        return false;
    // Only while the name still leads to the file looked at.
    struct stat named {};
    return ::fstatat(folder, sName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_dev == st.st_dev && named.st_ino == st.st_ino;
}

} // namespace

void RemoveAbandonedSideFiles(const std::string& sFolder) {
    DIR* dir = ::opendir(sFolder.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (IsSideFileName(entry->d_name)) names.emplace_back(entry->d_name);
    const int folder = ::dirfd(dir);
    for (const std::string& name : names) {
        const int fd =
            ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        if (IsAbandoned(folder, name, fd)) ::unlinkat(folder, name.c_str(), 0);
        ::close(fd); // and with it the lock taken to look
    }
    ::closedir(dir);
}

#endif

std::string SideFileName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = ".vx";
    for (int i = 0; i < 10; ++i)
        name += kLetters[pick(Generator())];
    return name + ".tmp";
}

void SideFileGuard::Watch(const std::string& sPath) {
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    Forget();
#ifdef _WIN32
    const std::wstring name = WidePath(sPath);
#else
    const std::string& name = sPath;
#endif
    // The system refuses paths this long anyway, so no side file of such a
    // name can exist to be removed.
    if (name.size() >= kPathBytes) return;
    for (std::size_t i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!g_slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(g_slots[i].path, name.c_str(), (name.size() + 1) * sizeof(PathChar));
        g_slots[i].state.store(kArmed, std::memory_order_release);
        m_lSlot = static_cast<int>(i);
        return;
    }
}

void SideFileGuard::Forget() {
    if (m_lSlot < 0) return;
    g_slots[static_cast<std::size_t>(m_lSlot)].state.store(kFree, std::memory_order_release);
    m_lSlot = -1;
}

} // namespace varnex

#include "SideFiles.h"

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <random>

#ifdef _WIN32
#include "WidePath.h"

#include <io.h>
#include <process.h>
#include <wchar.h>
#else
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

} // namespace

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

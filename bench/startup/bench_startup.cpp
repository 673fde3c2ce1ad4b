// Start-up of varnex, from its start to its main window shown with the demo
// disk listed, against a bare Qt Widgets window started the same way, in
// paired runs, with the ratio printed against the aim of 1.05. A window
// counts as shown when the X server maps it; the CPU time is the process's
// own up to the moment it is then ended.
//   xvfb-run -a bench_startup [PAIRS]      (default 15 pairs)

#include "PairedRuns.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <poll.h>
#include <xcb/xcb.h>

namespace {

constexpr double kAim = 1.05;
constexpr std::chrono::seconds kLongestStart{30};

// The X server's word of every top-level window mapped.
class MapWatch {
public:
    MapWatch() : m_connection(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_connection))
            throw std::runtime_error("no X server (run under xvfb-run -a)");
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~MapWatch() { xcb_disconnect(m_connection); }
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    // Forgets what came before: a run waits for its own window.
    void Drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    // True when a top-level window was mapped within the time.
    bool WaitForMap(std::chrono::steady_clock::time_point deadline) {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const bool bMapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
                std::free(event);
                if (bMapped) return true;
            }
            if (xcb_connection_has_error(m_connection))
                throw std::runtime_error("the X server went away");
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()));
        }
    }

private:
    xcb_connection_t* m_connection;
};

varnex::bench::RunTime TimeToWindow(MapWatch& watch, const std::vector<std::string>& argv) {
    watch.Drain();
    const auto start = std::chrono::steady_clock::now();
    const int pid = varnex::bench::StartQuiet(argv);
    if (pid < 0) throw std::runtime_error("cannot start " + argv[0]);
    const bool bShown = watch.WaitForMap(start + kLongestStart);
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    const double dCpuMs = varnex::bench::StopAndCpuMs(pid);
    if (!bShown) throw std::runtime_error(argv[0] + " showed no window");
    return {wall.count(), dCpuMs};
}

} // namespace

int main(int argc, char** argv) {
    using namespace varnex::bench;
    const int lPairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    if (std::getenv("DISPLAY") == nullptr) {
        std::printf("bench_startup needs an X server: run it under xvfb-run -a\n");
        return 0;
    }
    // Both on the X server's own platform plugin, whatever the caller's
    // environment asks for.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    try {
        MapWatch watch;
        // The simulated drive stands for the floppy layer, so that no
        // warning of a missing driver opens before the main window.
        const std::vector<std::string> ours = {VARNEX_PATH, "--floppy-image", DEMO_DISK_PATH,
                                               DEMO_DISK_PATH};
        const std::vector<std::string> theirs = {MINIMAL_WINDOW_PATH};
        TimeToWindow(watch, ours); // libraries, fonts and files in the page cache
        TimeToWindow(watch, theirs);
        const PairedResult result = RunPairs(
            lPairs, [&] { return TimeToWindow(watch, ours); },
            [&] { return TimeToWindow(watch, theirs); });
        PrintComparison("varnex to its window", "bare Qt window", result, kAim);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        return 2;
    }
    return 0;
}

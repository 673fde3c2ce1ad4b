// Decoding an 80-cylinder, two-sided SCP capture of three revolutions a
// track (about 45 MB), as opening it in the program does. The aim: under a
// second, and memory under four times the file's size. The memory counter
// is the file itself plus the most the decoding had allocated at once.

#include "FluxContainerWriters.h"
#include "FluxImageLoader.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void Counted(void* p) {
    if (!p) return;
    const std::size_t now = g_live += malloc_usable_size(p);
    std::size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

void* operator new(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    Counted(p);
    return p;
}
// The replaced operator new allocates with malloc: free is its match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    if (p) g_live -= malloc_usable_size(p);
    std::free(p);
}
#pragma GCC diagnostic pop
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace varnex {
namespace {

const ByteString& Capture() {
    static const ByteString scp = [] {
        const ByteString image = test::PatternImage(kDoubleSided80);
        return test::WriteScp(
            test::ImageToFlux(image, kDoubleSided80, 3, {0.03, 0.01, 150.0, 21}), 2);
    }();
    return scp;
}

void BM_DecodeScp80x2ThreeRevolutions(benchmark::State& state) {
    const ByteString& scp = Capture();
    std::size_t lPeakOverFile = 0;
    for (auto _ : state) {
        const std::size_t before = g_live.load();
        g_peak = before;
        const FluxDecodeResult result = DecodeFluxBytes(scp, FluxContainer::Scp, "bench.scp");
        benchmark::DoNotOptimize(result.Image.data());
        lPeakOverFile = std::max(lPeakOverFile, g_peak.load() - before);
        if (!AllSectorsRead(result.Map)) state.SkipWithError("sectors were lost");
    }
    state.counters["file_MB"] = static_cast<double>(scp.size()) / 1e6;
    state.counters["memory_x_file"] =
        static_cast<double>(scp.size() + lPeakOverFile) / static_cast<double>(scp.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * scp.size()));
}
BENCHMARK(BM_DecodeScp80x2ThreeRevolutions)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace varnex

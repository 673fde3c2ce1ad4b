// How fast the bytes window opens on the largest file a disk can hold
// (65,535 bytes: 4,096 rows of the dump, 73,746 cells with the header), how
// much memory the open window holds, and how long one search through the
// whole file takes in each kind.

#include "BenchAppContext.h"
#include "CodeSearch.h"
#include "QtBenchMain.h"
#include "ctlVorEditableGrid.h"
#include "frmCode.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace varnex;

namespace {

constexpr std::size_t kLargest = 65535;

ByteString BenchBytes() {
    ByteString s(kLargest, '\0');
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char>(i * 31 + (i >> 8));
    return s;
}

// A program-wide context whose disk holds one CODE file of 65,535 bytes.
struct BenchContext : bench::BenchAppContext {
    BenchContext() {
        OpusFileInfo f;
        f.EntryKind = 1;
        f.Entry.Name = "bench64k  ";
        f.FileType = 3;
        f.Param1 = 0;
        f.Data = BenchBytes();
        f.DataLength = static_cast<std::int32_t>(f.Data.size());
        ctx.DiskFiles = {OpusFileInfo{}, f};
    }
};

// The heap the process has in use, in bytes: what the window allocates is
// counted whether or not the allocator had the room already.
double HeapInUse() {
#if defined(__GLIBC__)
    return double(mallinfo2().uordblks) + double(mallinfo2().hblkhd);
#else
    return 0;
#endif
}

// From the menu command to a window on screen with its grid filled and
// drawn, and the heap it holds once it is there (extra_MB, with its
// backing store).
void BM_OpenBytesWindow64K(benchmark::State& state) {
    BenchContext b;
    double dMostExtra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double dBefore = HeapInUse();
        state.ResumeTiming();
        auto w = std::make_unique<frmCode>(b.ctx);
        if (!w->ShowOpusBytes(1)) state.SkipWithError("the window did not open");
        // Let the window be exposed and painted, as the user sees it.
        QApplication::processEvents();
        benchmark::DoNotOptimize(w->degBytes()->Rows());
        state.PauseTiming();
        dMostExtra = std::max(dMostExtra, HeapInUse() - dBefore);
        if (w->degBytes()->Rows() != 4097) state.SkipWithError("the dump is not complete");
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["extra_MB"] = dMostExtra / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenBytesWindow64K)->Unit(benchmark::kMillisecond);

// The grid's part of it: laying out and filling the grid of a window that
// is already up.
void BM_FillGrid64K(benchmark::State& state) {
    BenchContext b;
    frmCode w(b.ctx);
    if (!w.ShowOpusBytes(1)) state.SkipWithError("the window did not open");
    QApplication::processEvents();
    for (auto _ : state) {
        w.SetupGrid();
        w.FillGrid();
        benchmark::DoNotOptimize(w.degBytes()->Rows());
    }
}
BENCHMARK(BM_FillGrid64K)->Unit(benchmark::kMillisecond);

// One search through all 65,535 bytes: a pattern that is not there, so the
// whole searched text is built and looked through.
void BM_Search64K(benchmark::State& state) {
    const ByteString data = BenchBytes();
    const std::int32_t eType = static_cast<std::int32_t>(state.range(0));
    const std::string sPattern = eType == SearchTypeString    ? std::string("NOT IN THE FILE")
                                 : eType == SearchTypeDecimal ? std::string("256 256")
                                                              : std::string("GG");
    for (auto _ : state) {
        CodeSearch search;
        const CodeSearchHit hit = search.Find(data, eType, sPattern);
        if (hit.bFound) state.SkipWithError("the pattern should not be there");
        benchmark::DoNotOptimize(hit);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(data.size()));
}
BENCHMARK(BM_Search64K)
    ->ArgName("type")
    ->Arg(SearchTypeString)
    ->Arg(SearchTypeDecimal)
    ->Arg(SearchTypeHex)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return varnex::bench::RunQtBenchmarks(argc, argv); }

// How long the BASIC window takes for what a user waits on, over a 45 KB
// program of 600 lines with 32 saved variables: the window opened (the
// analysis, the listing and the table filled, the window shown and drawn;
// aim: under 50 ms), and "Expand Control Codes" toggled until the new
// listing is drawn (aim: under 30 ms).

#include "BenchAppContext.h"
#include "BenchProgram.h"
#include "QtBenchMain.h"
#include "frmBasic.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A program context with the long program as file 0 of its disk.
struct Context : varnex::bench::BenchAppContext {
    Context() {
        varnex::OpusFileInfo program;
        program.EntryKind = 1;
        program.Entry.Name = "longprog  ";
        program.FileType = 0;
        program.Data = varnex::bench::BenchProgramArea() + varnex::bench::BenchVariablesArea();
        program.DataLength = static_cast<std::int32_t>(program.Data.size());
        ctx.DiskFiles.push_back(program);
    }
};

void BM_OpenOnALongProgram(benchmark::State& state) {
    Context c;
    std::size_t lLines = 0;
    for (auto _ : state) {
        auto w = std::make_unique<varnex::frmBasic>(c.ctx);
        if (!w->ShowOpusProgram(0)) {
            state.SkipWithError("the program was refused");
            break;
        }
        // Painted on the window's surface, not only laid out.
        w->repaint();
        lLines = w->Logic().Analysis().Lines.size();
        state.PauseTiming();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(c.ctx.DiskFiles[0].Data.size());
    state.counters["lines"] = static_cast<double>(lLines);
}
BENCHMARK(BM_OpenOnALongProgram)->Unit(benchmark::kMillisecond);

void BM_ToggleExpandControlCodes(benchmark::State& state) {
    Context c;
    varnex::frmBasic w(c.ctx);
    w.ShowOpusProgram(0);
    for (auto _ : state) {
        w.ToggleExpandControlCodes();
        w.ListingView()->repaint();
    }
}
BENCHMARK(BM_ToggleExpandControlCodes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return varnex::bench::RunQtBenchmarks(argc, argv); }

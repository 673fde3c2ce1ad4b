// The main window's own work on a full disk: reading a 110-file image from
// its file, decoding the catalogue and listing it in the window (rows,
// caption, status, columns fitted), as the Open command does.
//   QT_QPA_PLATFORM=offscreen bench_windows_main

#include "OpusImageWriter.h"
#include "QtBenchMain.h"
#include "WindowTestContext.h"
#include "frmDisk.h"

#include <QApplication>
#include <QTreeView>

#include <benchmark/benchmark.h>

using namespace varnex;

static void BM_OpenAndListFullDisk(benchmark::State& state) {
    test::WindowTestContext t;
    OpusImageWriter w("Full");
    for (std::size_t i = 0; i < OpusImageWriter::MaxFiles; ++i)
        w.AddFile(static_cast<std::uint8_t>(i % 4), static_cast<std::uint16_t>(i * 100), 0,
                  "file" + std::to_string(i), ByteString(1000 + i, static_cast<char>(i)));
    const std::string sPath = t.PathInFolder("full.opd");
    test::WriteFile(sPath, w.Build());

    frmDisk window(t.ctx, ViewerOpeners{}, ImageFileDialogs{});
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        if (!window.OpenImageFile(sPath)) state.SkipWithError("the image did not open");
        QApplication::processEvents(); // the list repaints its rows
    }
    state.counters["rows"] = window.FileList()->model()->rowCount();
}
BENCHMARK(BM_OpenAndListFullDisk)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return varnex::bench::RunQtBenchmarks(argc, argv); }

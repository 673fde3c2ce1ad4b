// How long the screen control's two frequent costs take: decoding a loaded
// screen into its three frames, and one draw of a frame at 300 %.

#include "DefaultScreen.h"
#include "QtBenchMain.h"
#include "ScreenDecoder.h"
#include "ZXScreen.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_DecodeScreenIntoThreeFrames(benchmark::State& state) {
    const std::string& screen = pixmosa::DefaultScreen();
    pixmosa::MainBuffer linear;
    pixmosa::AttributeBuffer attributes;
    auto frames = std::make_unique<pixmosa::ScreenFrames>();
    for (auto _ : state) {
        pixmosa::SetMainBufferFromString(screen, linear, attributes);
        pixmosa::SetWindowsScreen(linear, attributes, frames->normal, frames->flash, frames->mono);
        benchmark::DoNotOptimize(frames->normal.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DecodeScreenIntoThreeFrames)->Unit(benchmark::kMicrosecond);

// A palette edit is one draw and nothing else, so it measures the draw: one
// stretch of the indexed 256 x 192 frame over a 768 x 576 surface.
void BM_DrawAt300Percent(benchmark::State& state) {
    pixmosa::ZXScreen control;
    control.SetUserMode(false);
    control.InitProperties();
    control.SetFlashEnabled(false);
    control.resize(768, 576);
    int entry = 0;
    for (auto _ : state) {
        control.SetColorPaletteColor(1, 0, 0, static_cast<uchar>(192 + (entry++ & 1)));
        benchmark::DoNotOptimize(control.Picture().constBits());
    }
}
BENCHMARK(BM_DrawAt300Percent)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return varnex::bench::RunQtBenchmarks(argc, argv); }

// How long the screen window takes for what a user waits on: the window
// opened at 300 % until its first picture is drawn (aim: under 30 ms), and
// one palette slider change until the screen shows it (aim: under 2 ms).

#include "BenchAppContext.h"
#include "QtBenchMain.h"
#include "ZXScreen.h"
#include "frmScreen.h"
#include "frmScreenSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QSlider>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

namespace {

// A program context with one SCREEN$ on its disk and the settings file
// asking for 300 %.
struct Context : varnex::bench::BenchAppContext {
    Context() {
        std::ofstream(sIni) << "[ScreenViewer]\nDefaultSize=3\n";
        varnex::OpusFileInfo screen;
        screen.EntryKind = 1;
        screen.Entry.Name = "screen    ";
        screen.FileType = 3;
        screen.Data.assign(6912, '\0');
        for (std::size_t i = 0; i < 6912; ++i)
            screen.Data[i] = static_cast<char>((i * 37) ^ (i >> 5));
        ctx.DiskFiles.push_back(screen);
    }
};

void BM_OpenAt300PercentUntilFirstPicture(benchmark::State& state) {
    Context c;
    for (auto _ : state) {
        auto w = std::make_unique<varnex::frmScreen>(c.ctx);
        if (!w->ShowOpusScreen(0)) {
            state.SkipWithError("the screen was refused");
            break;
        }
        while (w->zxsScr()->Picture().size() != QSize(768, 576))
            QApplication::processEvents();
        // Painted on the window's surface, not only drawn into the picture.
        w->repaint();
        state.PauseTiming();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAt300PercentUntilFirstPicture)->Unit(benchmark::kMillisecond);

void BM_SliderChangeRedrawnAt300Percent(benchmark::State& state) {
    Context c;
    varnex::frmScreen w(c.ctx);
    w.ShowOpusScreen(0);
    w.zxsScr()->SetFlashEnabled(false);
    w.mnuScreenAdjustPalettes_Click();
    varnex::frmScreenSettings* p = w.PaletteWindow();
    p->cboColor()->setCurrentIndex(1); // Blue
    QApplication::processEvents();
    int value = 0;
    for (auto _ : state) {
        p->vscRGB(0)->setValue(++value & 0xFF);
        w.zxsScr()->repaint();
    }
}
BENCHMARK(BM_SliderChangeRedrawnAt300Percent)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return varnex::bench::RunQtBenchmarks(argc, argv); }

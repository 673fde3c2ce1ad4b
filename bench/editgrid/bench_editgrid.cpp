// How fast the grid control takes and shows the largest dump the bytes window
// can ask of it: 65,535 bytes as 4,097 rows of 18 cells.

#include "QtBenchMain.h"
#include "ctlVorEditableGrid.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A header row plus 4,096 data rows of 16 bytes; the last data row starts at 65,520 and holds only
// 15, ending the dump at 65,535 bytes.
constexpr int kDumpRows = 4097;
// An address column, sixteen byte columns and one text column.
constexpr int kDumpCols = 18;

// The texts of a 65,535-byte dump, made once so only the grid is measured.
const std::vector<QString>& DumpTexts() {
    // Made on the first call and kept, so later calls return the same vector without rebuilding
    // it.
    static const std::vector<QString> texts = [] {
        std::vector<QString> t(std::size_t(kDumpRows) * kDumpCols);
        for (int r = 1; r < kDumpRows; ++r) {
            const int offset = (r - 1) * 16;
            t[std::size_t(r) * kDumpCols] =
                QString::number(offset & 0xFFFF, 16).toUpper().rightJustified(4, QLatin1Char('0'));
            QString chars;
            for (int i = 0; i < 16 && offset + i < 65535; ++i) {
                // Each byte equals its offset's low 8 bits, e.g. offset 0x1234 holds 0x34.
                const int byte = (offset + i) & 0xFF;
                t[std::size_t(r) * kDumpCols + 1 + i] =
                    QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
                // Codes 32 to 127 show as themselves, all others as a dot.
                chars += (byte >= 32 && byte <= 127) ? QChar(byte) : QLatin1Char('.');
            }
            t[std::size_t(r) * kDumpCols + 17] = chars;
        }
        return t;
    }();
    return texts;
}

std::unique_ptr<vor::ctlVorEditableGrid> NewDumpGrid(bool growRowByRow) {
    auto g = std::make_unique<vor::ctlVorEditableGrid>();
    g->resize(7755 / 15, 4395 / 15);
    // Shown and its events handled before any cell is set.
    g->show();
    QApplication::processEvents();
    g->SetCols(kDumpCols);
    // When growing, only the header and one data row exist at first; Fill adds each further row
    // just before writing it.
    g->SetRows(growRowByRow ? 2 : kDumpRows);
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    g->SetFontName(QStringLiteral("Courier New"));
    g->SetFontSize(8);
    g->SetFormatString(QStringLiteral(
        "^Address|00|01|02|03|04|05|06|07|08|09|0A|0B|0C|0D|0E|0F|<     ASCII      "));
    return g;
}

void Fill(vor::ctlVorEditableGrid& g, bool growRowByRow) {
    const std::vector<QString>& texts = DumpTexts();
    for (int r = 1; r < kDumpRows; ++r) {
        if (growRowByRow && r > 1) g.SetRows(r + 1);
        for (int c = 0; c < kDumpCols; ++c)
            g.SetTextMatrix(r, c, texts[std::size_t(r) * kDumpCols + c]);
    }
}

// 73,746 cells (the header row included) written through TextMatrix.
void BM_FillThroughTextMatrix(benchmark::State& state) {
    const bool grow = state.range(0) != 0;
    DumpTexts();
    for (auto _ : state) {
        // Making and destroying the grid are left out of the timing; only Fill is measured.
        state.PauseTiming();
        auto g = NewDumpGrid(grow);
        state.ResumeTiming();
        Fill(*g, grow);
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kDumpRows) * kDumpCols);
}
BENCHMARK(BM_FillThroughTextMatrix)
    ->ArgName("rowByRow")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Every pixel of the control drawn again after scrolling to the last row.
void BM_RepaintAtTheEnd(benchmark::State& state) {
    auto g = NewDumpGrid(false);
    Fill(*g, false);
    // Scrolled to the last row and events handled once, so each timed grab draws the end of the
    // dump.
    g->SetTopRow(kDumpRows - 1);
    QApplication::processEvents();
    for (auto _ : state) {
        QPixmap picture = g->grab();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_RepaintAtTheEnd)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return varnex::bench::RunQtBenchmarks(argc, argv); }

/*
 * Times three output paths over generated code files: splitting a file of kMaxTapDataLength bytes
 * into tape blocks, turning a 65,535-byte hex dump into print lines, and printing those lines.
 * Printing goes through a surface that only measures, with a dialog and a prompt that always
 * accept, so PrintCollection runs to the end without waiting on anyone.
 */
#include "HexDump.h"
#include "PrintCollection.h"
#include "TapeBlocks.h"

#include <benchmark/benchmark.h>

using namespace varnex;

namespace {

// The contents are i × 31 cut to a byte, e.g. byte 9 is 279 − 256 = 23; DataLength is set to match
// n.
OpusFileInfo CodeFile(std::size_t n) {
    OpusFileInfo f;
    f.EntryKind = 1;
    f.Entry.RawName = "bench     ";
    f.FileType = 3;
    f.Param1 = 32768;
    f.Data.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        f.Data[i] = static_cast<char>(i * 31);
    f.DataLength = static_cast<std::int32_t>(n);
    return f;
}

// Fixed-pitch measures and no output: what is left is the engine's own cost.
struct MeasuringPrinter : IPrinterSurface {
    bool bBold = false;
    double PageWidth() override { return 11906; }
    double PageHeight() override { return 16838; }
    double PrintableWidth() override { return dPrintableWidth; }
    double PrintableHeight() override { return 16272; }
    void SetFont(const PrintFont&) override {}
    void SetBold(bool b) override { bBold = b; }
    void SetUnderline(bool) override {}
    double TextWidth(const std::string& s) override {
        // Every character measures 96 units, or 100 when bold.
        return static_cast<double>(s.size()) * (bBold ? 100 : 96);
    }
    double TextHeight(const std::string&) override { return 180; }
    void PrintText(double, double, const std::string& s) override {
        benchmark::DoNotOptimize(s.data());
    }
    void DrawLine(double, double, double, double, std::uint32_t) override {}
    void NewPage() override { ++lPage; }
    // Not part of the surface; called before each pass so the page count starts again at 1.
    void Reset() { lPage = 1; }
    int Page() override { return lPage; }
    void EndDoc() override {}
    void KillDoc() override { lPage = 1; }
    // NewPage raises this, so after a pass it holds the number of pages printed.
    int lPage = 1;
    double dPrintableWidth = 11340;
};

struct Accept : IPrinterDialog {
    bool ShowPrinter() override { return true; }
};
struct AnswerYes : IPrompt {
    MessageButton Show(const std::string&, MessageStyle, const std::string&) override {
        return MessageButton::Yes;
    }
};
struct NoLog : ILogSink {
    bool LogThis(const std::string&, int, bool) override { return true; }
};

void BM_TapBlocksOfTheLargestFile(benchmark::State& state) {
    const OpusFileInfo f = CodeFile(kMaxTapDataLength);
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildTapBlocks(f));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.Data.size()));
}
BENCHMARK(BM_TapBlocksOfTheLargestFile);

void BM_DumpLinesOf64K(benchmark::State& state) {
    const OpusFileInfo f = CodeFile(65535);
    for (auto _ : state)
        benchmark::DoNotOptimize(DumpPrintLines(BuildHexDump(f)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.Data.size()));
}
BENCHMARK(BM_DumpLinesOf64K)->Unit(benchmark::kMillisecond);

// A 64K dump printed: 4097 lines of over a hundred characters. On a sheet
// 60 characters wide every line is too long and is wrapped by measuring ever
// longer leading parts; on a wide sheet nothing is wrapped.
void BM_PrintDumpOf64K(benchmark::State& state) {
    const auto lines = DumpPrintLines(BuildHexDump(CodeFile(65535)));
    MeasuringPrinter printer;
    // Width in units of 100, one bold character each: 60 gives 6,000 and 113 gives 11,300.
    printer.dPrintableWidth = static_cast<double>(state.range(0)) * 100;
    Accept dialog;
    AnswerYes prompt;
    NoLog log;
    PrintContext ctx{printer, prompt, log, nullptr, "Varnex v2.0.0", {}};
    for (auto _ : state) {
        // Each pass starts from page 1, so the pages counter reports one print-out, not a sum.
        printer.Reset();
        // Any result but Printed marks the run as failed and ends the loop.
        if (PrintCollection("bench", lines, dialog, "65535 bytes", std::nullopt, ctx) !=
            PrintResult::Printed) {
            state.SkipWithError("the print-out did not finish");
            break;
        }
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["pages"] = printer.lPage;
}
BENCHMARK(BM_PrintDumpOf64K)
    ->ArgName("chars_wide")
    ->Arg(60)
    ->Arg(113)
    ->Unit(benchmark::kMillisecond);

} // namespace

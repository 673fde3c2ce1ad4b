// Decoding a 45 KB program (600 lines, numbers in every line) and its saved
// variables, as a BASIC window does when it opens.

#include "BasicAnalysis.h"
#include "BenchProgram.h"
#include "TextListing.h"
#include "seams/ILogSink.h"

#include <benchmark/benchmark.h>

namespace {

// Drops every message and reports success, so logging adds no cost to the timed loops.
struct NullLog : varnex::ILogSink {
    bool LogThis(const std::string&, int, bool) override { return true; }
};

// Decodes program and variables together; the counts are kept from the last pass and reported as
// counters after the loop.
void BM_AnalyzeProgramAndVariables(benchmark::State& state) {
    const varnex::ByteString program = varnex::bench::BenchProgramArea();
    // Built once before the loop, so only the decoding is timed.
    const varnex::ByteString data = program + varnex::bench::BenchVariablesArea();
    NullLog log;
    std::size_t lines = 0;
    std::size_t vars = 0;
    for (auto _ : state) {
        const varnex::BASICAnalysis a = varnex::AnalyzeBlock(data, log);
        lines = a.Lines.size();
        vars = a.Variables.size();
        benchmark::DoNotOptimize(a);
    }
    // Throughput is measured over the whole input, variables included.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
    state.counters["program_bytes"] = static_cast<double>(program.size());
    state.counters["data_bytes"] = static_cast<double>(data.size());
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["variables"] = static_cast<double>(vars);
}
BENCHMARK(BM_AnalyzeProgramAndVariables)->Unit(benchmark::kMicrosecond);

// The listing itself, as `varnex-cli list` makes it: the program decoded and
// every line written into one UTF-8 buffer (argument 1: expanded).
void BM_ListProgram(benchmark::State& state) {
    const varnex::ByteString data =
        varnex::bench::BenchProgramArea() + varnex::bench::BenchVariablesArea();
    // Argument 0 lists the program plainly, 1 expanded; the BENCHMARK line below registers both.
    const bool bExpand = state.range(0) != 0;
    NullLog log;
    std::size_t lBytes = 0;
    for (auto _ : state) {
        const varnex::BASICAnalysis a = varnex::AnalyzeBlock(data, log);
        // Decoding is inside the timed loop too, so this time includes the analysis measured
        // above.
        const std::string text = varnex::ConsoleListingText(a.Lines, bExpand);
        lBytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    // Bytes processed is the decoded input, not the listing, whose size is reported as its own
    // counter.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
    state.counters["listing_bytes"] = static_cast<double>(lBytes);
}
BENCHMARK(BM_ListProgram)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Scans the variables area on its own, with no program bytes before it.
void BM_AnalyzeVariablesOnly(benchmark::State& state) {
    const varnex::ByteString vars = varnex::bench::BenchVariablesArea();
    NullLog log;
    for (auto _ : state) {
        // A fresh result each pass, so no pass starts with variables left by the one before.
        varnex::BASICAnalysis result;
        varnex::ScanVariablesArea(vars, result, log);
        benchmark::DoNotOptimize(result.Variables);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * vars.size()));
}
BENCHMARK(BM_AnalyzeVariablesOnly)->Unit(benchmark::kMicrosecond);

} // namespace

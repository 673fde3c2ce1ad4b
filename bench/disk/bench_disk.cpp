// Decoding a full standard image (110 files, every catalogue slot used) and
// describing every record, as opening a disk in the main window does.

#include "OpusCatalogue.h"
#include "OpusFileDescription.h"
#include "OpusImageWriter.h"

#include <benchmark/benchmark.h>

namespace {

struct NullLog : varnex::ILogSink {
    bool LogThis(const std::string&, int, bool) override { return true; }
};

varnex::ByteString FullImage() {
    varnex::OpusImageWriter writer("bench");
    for (std::size_t i = 0; i < varnex::OpusImageWriter::MaxFiles; ++i) {
        // Six blocks each: 110 files fill 660 of the 712 data blocks. Names
        // mix keywords, controls and the copyright sign.
        varnex::ByteString name = "f" + std::to_string(i) + "\xF5\x10\x02\x7F";
        writer.AddFile(static_cast<std::uint8_t>(i % 5), static_cast<std::uint16_t>(i * 7), 0x8100,
                       name, varnex::ByteString(1500, static_cast<char>(i)));
    }
    return writer.Build();
}

void BM_DecodeFullCatalogue(benchmark::State& state) {
    const varnex::ByteString image = FullImage();
    NullLog log;
    std::vector<varnex::OpusFileInfo> files;
    for (auto _ : state) {
        varnex::GetDiskFiles(image, files, log);
        for (std::size_t i = 1; i < files.size(); ++i) {
            auto d = varnex::DescribeOpusFile(files[i]);
            benchmark::DoNotOptimize(d);
        }
        benchmark::DoNotOptimize(files.data());
    }
    state.counters["files"] = static_cast<double>(files.size() - 1);
}
BENCHMARK(BM_DecodeFullCatalogue)->Unit(benchmark::kMicrosecond);

} // namespace

#include "BenchFiles.h"

#include "BenchProgram.h"
#include "OpusCatalogue.h"
#include "OpusImageWriter.h"
#include "TapeBlocks.h"
#include "seams/ILogSink.h"

#include <fstream>
#include <stdexcept>

namespace varnex::bench {

namespace {

struct NullLog : ILogSink {
    bool LogThis(const std::string&, int, bool) override { return true; }
};

} // namespace

BenchFiles MakeBenchFiles() {
    const ByteString program = BenchProgramArea();
    OpusImageWriter writer("bench");
    writer.AddFile(0, 10, static_cast<std::uint16_t>(program.size()), "bench",
                   program + BenchVariablesArea());
    BenchFiles files;
    files.sDiskImage = writer.Build();
    // The tape is made from the file as the disk's catalogue reads it back,
    // so both tools list the very same bytes.
    NullLog log;
    std::vector<OpusFileInfo> catalogue;
    if (!GetDiskFiles(files.sDiskImage, catalogue, log) || catalogue.size() < 2)
        throw std::runtime_error("the benchmark disk does not read back");
    files.sTape = BuildTapBlocks(catalogue[1]);
    return files;
}

bool WriteBenchFile(const std::string& sPath, const ByteString& bytes) {
    std::ofstream out(sPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace varnex::bench

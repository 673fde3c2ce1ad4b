// mkbenchfiles OUT.opd OUT.tap: the benchmark program on an Opus disk and on
// a tape, for comparing whole-process listing times with other tools.

#include "BenchProgram.h"
#include "OpusCatalogue.h"
#include "OpusImageWriter.h"
#include "TapeBlocks.h"
#include "seams/ILogSink.h"

#include <fstream>
#include <iostream>

namespace {

struct NullLog : varnex::ILogSink {
    bool LogThis(const std::string&, int, bool) override { return true; }
};

bool WriteFile(const char* path, const varnex::ByteString& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkbenchfiles OUT.opd OUT.tap\n";
        return 1;
    }
    const varnex::ByteString program = varnex::bench::BenchProgramArea();
    varnex::OpusImageWriter writer("bench");
    writer.AddFile(0, 10, static_cast<std::uint16_t>(program.size()), "bench",
                   program + varnex::bench::BenchVariablesArea());
    const varnex::ByteString image = writer.Build();
    NullLog log;
    std::vector<varnex::OpusFileInfo> files;
    if (!varnex::GetDiskFiles(image, files, log) || files.size() < 2) return 2;
    if (!WriteFile(argv[1], image) || !WriteFile(argv[2], varnex::BuildTapBlocks(files[1]))) {
        std::cerr << "mkbenchfiles: cannot write the files\n";
        return 2;
    }
    return 0;
}

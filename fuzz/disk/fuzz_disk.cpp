// libFuzzer target: arbitrary bytes as a disk image file.

#include "DiskFuzzBody.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
struct ScratchFile {
    std::string sPath = "/tmp/varnex-fuzz-disk-" + std::to_string(getpid());
    ~ScratchFile() { std::remove(sPath.c_str()); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile scratch;
    // One input in sixteen, and always the first (so a single input replayed
    // takes the whole path), goes through a real file.
    static unsigned lRuns = 0;
    const bool bThroughFile = lRuns++ % 16 == 0;
    const std::string fault =
        varnex::fuzz::RunDiskEngine(std::string_view(reinterpret_cast<const char*>(data), size),
                                    bThroughFile ? scratch.sPath : std::string());
    if (!fault.empty()) {
        std::fprintf(stderr, "fuzz_disk: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}

// Whole-process time of `varnex-cli list` against Debian's listbasic
// (fuse-emulator-utils) on the same 45 KB program, in paired runs, with the
// ratio printed against the aim of 0.7.
//   bench_list_process [PAIRS] [--expand]     (default 100 pairs)

#include "BenchFiles.h"
#include "PairedRuns.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kAim = 0.7;

// Lines a command writes to standard output, or -1 when it cannot run.
long LinesOf(const std::string& sCommand) {
    FILE* pipe = popen(sCommand.c_str(), "r");
    if (pipe == nullptr) return -1;
    long lLines = 0;
    for (int ch = 0; (ch = std::fgetc(pipe)) != EOF;)
        if (ch == '\n') ++lLines;
    return pclose(pipe) == 0 ? lLines : -1;
}

} // namespace

int main(int argc, char** argv) {
    using namespace varnex::bench;
    int lPairs = 100;
    bool bExpand = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--expand")
            bExpand = true;
        else
            lPairs = std::max(1, std::atoi(argv[i]));
    }
    try {
        char folder[] = "/tmp/varnex-bench-XXXXXX";
        if (mkdtemp(folder) == nullptr) throw std::runtime_error("no temporary folder");
        const std::string sDisk = std::string(folder) + "/bench.opd";
        const std::string sTape = std::string(folder) + "/bench.tap";
        const BenchFiles files = MakeBenchFiles();
        if (!WriteBenchFile(sDisk, files.sDiskImage) || !WriteBenchFile(sTape, files.sTape))
            throw std::runtime_error("cannot write the benchmark files");

        std::vector<std::string> ours = {VARNEX_CLI_PATH, "list", sDisk, "1"};
        if (bExpand) ours.push_back("--expand");
        const std::vector<std::string> theirs = {"listbasic", sTape};
        const long lTheirs = LinesOf("listbasic " + sTape + " 2>/dev/null");
        if (lTheirs < 0) {
            std::printf("listbasic is not installed (Debian fuse-emulator-utils): nothing to "
                        "compare with\n");
            return 0;
        }
        // Both must list the same lines, or the comparison means nothing.
        const long lOurs = LinesOf(std::string(VARNEX_CLI_PATH) + " list " + sDisk + " 1");
        std::printf("lines listed: varnex-cli %ld, listbasic %ld\n", lOurs, lTheirs);
        if (lOurs != lTheirs) throw std::runtime_error("the two listings differ in length");

        TimeToExit(ours); // the files and both programs in the page cache
        TimeToExit(theirs);
        const PairedResult result = RunPairs(
            lPairs, [&] { return TimeToExit(ours); }, [&] { return TimeToExit(theirs); });
        PrintComparison(bExpand ? "varnex-cli list --expand" : "varnex-cli list", "listbasic",
                        result, kAim);
        std::remove(sDisk.c_str());
        std::remove(sTape.c_str());
        std::remove(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_list_process: %s\n", e.what());
        return 2;
    }
    return 0;
}

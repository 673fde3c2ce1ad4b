// `varnex-cli convert` of an 80-cylinder, two-sided SCP capture of three
// revolutions a track (about 37 MB, 24 million transitions), whole process,
// against its yardstick in the same run: one `md5sum` pass over the same
// file. Prints the ratio of the medians and the converter's peak memory
// against the file's size. The aims: under 5 times md5sum, memory under
// twice the file.
//
// bench_flux_convert [RUNS]   (RUNS pairs, 5 when not given)

#include "FluxContainerWriters.h"
#include "TempFolder.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct RunResult {
    double seconds = 0;
    long maxRssKb = 0;
    int status = -1;
};

// Runs argv to its end with its output thrown away; the time is the wall
// clock from fork to reaping, as a user waits.
RunResult Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            _exit(126);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    RunResult r;
    rusage usage{};
    int status = 0;
    wait4(pid, &status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.maxRssKb = usage.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    using namespace varnex;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    test::TempFolder dir;
    const ByteString image = test::PatternImage(kDoubleSided80);
    const std::string sCapture = dir.Write(
        "bench.scp",
        test::WriteScp(test::ImageToFlux(image, kDoubleSided80, 3, {0.03, 0.01, 150.0, 21}), 2));
    const std::string sOut = dir / "bench.img";
    const double fileMb = static_cast<double>(test::ReadFile(sCapture).size()) / 1e6;

    std::vector<double> md5, convert;
    long maxRssKb = 0;
    for (int i = 0; i < runs; ++i) {
        // Alternated, so both see the same state of a shared machine.
        md5.push_back(Run({"md5sum", sCapture}).seconds);
        const RunResult c = Run({VARNEX_CLI, "convert", sCapture, sOut, "--force"});
        if (c.status != 0) {
            std::fprintf(stderr, "varnex-cli convert failed with status %d\n", c.status);
            return 1;
        }
        convert.push_back(c.seconds);
        maxRssKb = std::max(maxRssKb, c.maxRssKb);
    }
    if (test::ReadFile(sOut) != image) {
        std::fprintf(stderr, "the converted image is not the captured one\n");
        return 1;
    }
    const double ratio = Median(convert) / Median(md5);
    const double memory = static_cast<double>(maxRssKb) * 1024 / (fileMb * 1e6);
    std::printf("capture %.1f MB, %d runs\n", fileMb, runs);
    std::printf("md5sum          median %.3f s\n", Median(md5));
    std::printf("varnex-cli convert median %.3f s, peak memory %.1f MB\n", Median(convert),
                static_cast<double>(maxRssKb) / 1024);
    std::printf("ratio to md5sum %.2f (aim under 5), memory %.2f x the file (aim under 2)\n", ratio,
                memory);
    return 0;
}

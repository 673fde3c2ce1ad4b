/*
 * Times whole child processes so that a program can be compared with its yardstick. StartQuiet
 * spawns a child with its output thrown away. TimeToExit measures wall time from before the spawn,
 * and takes the child's user plus system CPU from wait4. StopAndCpuMs ends and reaps a
 * long-running child to get its CPU time. RunPairs alternates which side runs first, and
 * PrintComparison reduces each side to medians and judges the wall ratio against the aim.
 */
#include "PairedRuns.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace varnex::bench {

namespace {

// Takes a copy, so sorting leaves the caller's order alone. {4,1,3,2} sorts to {1,2,3,4} and gives
// (2+3)/2 = 2.5; an empty list gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double CpuMs(const rusage& usage) {
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace

int StartQuiet(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawnp searches PATH for args[0] and passes this process's environment on to the
    // child; any nonzero error number is returned as -1.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

double StopAndCpuMs(int pid) {
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return CpuMs(usage);
}

RunTime TimeToExit(const std::vector<std::string>& argv) {
    const auto start = std::chrono::steady_clock::now();
    const int pid = StartQuiet(argv);
    if (pid < 0) throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    rusage usage{};
    // A failed wait, a death by signal or a nonzero exit status throws, so a broken run never
    // enters the medians.
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " failed");
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    return {wall.count(), CpuMs(usage)};
}

PairedResult RunPairs(int lPairs, const std::function<RunTime()>& ours,
                      const std::function<RunTime()>& yardstick) {
    PairedResult result;
    for (int i = 0; i < lPairs; ++i) {
        // With lPairs = 4 the orders are O-Y, Y-O, O-Y, Y-O, so whichever position is favoured,
        // both sides get it equally often.
        if (i % 2 == 0) {
            result.ours.push_back(ours());
            result.yardstick.push_back(yardstick());
        } else {
            result.yardstick.push_back(yardstick());
            result.ours.push_back(ours());
        }
    }
    return result;
}

bool PrintComparison(const std::string& sOurs, const std::string& sYardstick,
                     const PairedResult& result, double dAim) {
    const auto medians = [](const std::vector<RunTime>& runs) {
        std::vector<double> wall;
        std::vector<double> cpu;
        for (const auto& r : runs) {
            wall.push_back(r.dWallMs);
            cpu.push_back(r.dCpuMs);
        }
        return RunTime{Median(wall), Median(cpu)};
    };
    const RunTime ours = medians(result.ours);
    const RunTime theirs = medians(result.yardstick);
    // A ratio above 1 means ours is slower: 60 ms against 40 ms gives 1.5. A yardstick with no CPU
    // time gives a CPU ratio of 0.
    const double dWallRatio = ours.dWallMs / theirs.dWallMs;
    const double dCpuRatio = theirs.dCpuMs > 0 ? ours.dCpuMs / theirs.dCpuMs : 0;
    std::printf("%-28s median %7.2f ms wall, %7.2f ms CPU (%zu runs)\n", sOurs.c_str(),
                ours.dWallMs, ours.dCpuMs, result.ours.size());
    std::printf("%-28s median %7.2f ms wall, %7.2f ms CPU (%zu runs)\n", sYardstick.c_str(),
                theirs.dWallMs, theirs.dCpuMs, result.yardstick.size());
    // Only the wall ratio decides the result; the CPU ratio is printed for reference.
    const bool bMet = dWallRatio <= dAim;
    std::printf("ratio: %.2f x wall, %.2f x CPU; aim %.2f x wall: %s\n", dWallRatio, dCpuRatio,
                dAim, bMet ? "met" : "NOT met");
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) == 3)
        std::printf("load average %.2f %.2f %.2f on %ld cores\n", load[0], load[1], load[2],
                    sysconf(_SC_NPROCESSORS_ONLN));
    return bMet;
}

} // namespace varnex::bench

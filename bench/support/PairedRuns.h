#pragma once
// Whole-process comparisons on a shared, busy machine: a program and its
// yardstick run in pairs, alternately first, so that whatever else loads
// the machine weighs on both alike; the medians and their ratio are printed
// in one run.

#include <functional>
#include <string>
#include <vector>

namespace varnex::bench {

// One timed run: wall-clock time from the start to the moment measured,
// and the CPU time (user + system) the process spent by then.
struct RunTime {
    double dWallMs = 0;
    double dCpuMs = 0;
};

// Starts argv with standard output and error thrown away; its path is
// searched in PATH. Returns the process id, or -1.
int StartQuiet(const std::vector<std::string>& argv);

// Ends a process started by StartQuiet at once (SIGTERM: no handler, no
// clean-up) and returns the CPU time it spent.
double StopAndCpuMs(int pid);

// Runs argv to its end. Throws std::runtime_error when it cannot start or
// does not end with status 0.
RunTime TimeToExit(const std::vector<std::string>& argv);

struct PairedResult {
    std::vector<RunTime> ours;
    std::vector<RunTime> yardstick;
};

// lPairs runs of each, alternately first; a run is measured by measure.
PairedResult RunPairs(int lPairs, const std::function<RunTime()>& ours,
                      const std::function<RunTime()>& yardstick);

// Prints the medians of both, their ratios and whether the aim (a ratio of
// wall-clock medians) is met; returns true when it is.
bool PrintComparison(const std::string& sOurs, const std::string& sYardstick,
                     const PairedResult& result, double dAim);

} // namespace varnex::bench

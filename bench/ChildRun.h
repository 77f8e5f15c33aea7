#pragma once

#include <string>
#include <vector>

namespace hexstars::bench {

// One run of another program, measured from the outside.
struct ChildRun {
    bool ok = false;             // it started, and exited with status 0
    double firstLineSeconds = 0; // from the spawn to its first line on standard output (its exit
                                 // when it printed none)
    double exitSeconds = 0;      // from the spawn to its exit
    double peakResidentMb = 0;   // its peak resident memory (MiB)
    std::string output;          // what it printed on standard output
    std::string problem;         // why it is not ok
};

// Runs `argv` (argv[0] a path) with `environment` added to this process's environment, its
// standard error sent to /dev/null, and waits for it.
ChildRun runChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {});

}  // namespace hexstars::bench

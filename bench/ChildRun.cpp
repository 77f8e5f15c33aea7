/*
 * Starts a program with posix_spawn, reads its standard output through a pipe to end of file, then
 * reaps it with wait4, which also supplies its memory figure. Both durations count from one clock
 * reading taken just before the spawn. A pipe or spawn failure returns early with the reason in
 * `problem` and `ok` still false.
 */
#include "bench/ChildRun.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace hexstars::bench {
namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The pointers lead into the strings of `words`, so that vector must outlive the list unchanged;
// the closing null ends the array for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& words) {
    std::vector<char*> list;
    for (std::string& word : words) list.push_back(word.data());
    list.push_back(nullptr);
    return list;
}

}  // namespace

ChildRun runChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    ChildRun run;
    std::vector<std::string> args = argv;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> argList = pointers(args);
    std::vector<char*> envList = pointers(env);

    int out[2];
    // Close-on-exec drops both original pipe ends in the child; the copy dup2 makes on its
    // standard output does not inherit the flag and stays open.
    if (pipe2(out, O_CLOEXEC) != 0) {
        run.problem = std::string("pipe: ") + std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argList[0], &actions, nullptr, argList.data(), envList.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go before the read loop: while it is open, read never reports
    // end of file.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        run.problem = "cannot start " + argv[0] + ": " + std::strerror(spawned);
        return run;
    }

    bool sawLine = false;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(got));
        // The newline may arrive in a later chunk than the line's start, so the whole output so
        // far is searched.
        if (!sawLine && run.output.find('\n') != std::string::npos) {
            run.firstLineSeconds = since(start);
            sawLine = true;
        }
    }
    close(out[0]);

    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.exitSeconds = since(start);
    if (!sawLine) run.firstLineSeconds = run.exitSeconds;
    // Linux gives ru_maxrss in KiB, so 51200 becomes 50 MiB.
    run.peakResidentMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok) {
        run.problem = argv[0] + (WIFEXITED(status) ? " exited with status " + std::to_string(WEXITSTATUS(status))
                                                   : std::string(" was killed by a signal"));
    }
    return run;
}

}  // namespace hexstars::bench

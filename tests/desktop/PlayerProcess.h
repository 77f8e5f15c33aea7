#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hexstars::test {

// What one run of a program left behind.
struct ProcessResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// How a program is run beyond its arguments.
struct ProcessSetup {
    // Added to the environment.
    std::map<std::string, std::string> environment;
    // Sends it SIGTERM after this long; it is killed when it has not ended 10 s later (then its
    // status is -1).
    std::optional<std::chrono::milliseconds> terminateAfter;
    // Sends it terminateSignal as soon as this file holds something (looked at every 10 ms),
    // instead of after a time; it is killed when it has not ended 10 s later.
    std::optional<std::filesystem::path> terminateOnceWritten;
    // The signal terminateAfter and terminateOnceWritten send.
    int terminateSignal = 15;
    // Standard output goes here instead of a file that is read back (for example /dev/full).
    std::optional<std::filesystem::path> standardOutput;
    // Standard output is a pipe nobody reads, its reading end closed (as `| head` leaves it
    // once done), with SIGPIPE at its default action, which ends a process that writes there.
    bool closedPipeOutput = false;
    // It starts in this folder instead of the test's own.
    std::optional<std::filesystem::path> workingDirectory;
    // It is killed when it has not ended this long after its start (then its status is -1).
    std::optional<std::chrono::milliseconds> timeLimit;
    // The largest file it may write, bytes (RLIMIT_FSIZE; a longer write fails with EFBIG).
    std::optional<long> fileSizeLimit;
};

// Runs a program to its end with `args`, and stdout and stderr captured through files in
// `scratch`.
ProcessResult runProcessWith(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& scratch, const ProcessSetup& setup);
// The same with the environment plus `environment`; with `terminateAfter`, sends it SIGTERM then.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& scratch,
                         const std::map<std::string, std::string>& environment = {},
                         std::optional<std::chrono::milliseconds> terminateAfter = std::nullopt);

// The built player (its path is a build setting of the tests).
const std::string& playerBinary();

// Runs the player with `args` as a user who owns none of the files the tests make: as root, as
// nobody (through setpriv) from a copy of the player laid out as installed (bin/hexstars and
// share/hexstars/assets) in a folder anyone may read, since the checkout and its build may lie
// in a folder only their owner may enter; otherwise as this user, from the build.
ProcessResult runUnprivileged(const std::vector<std::string>& args, const std::filesystem::path& scratch);

// A fresh temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Writes `text` into the file `name` here; its path.
    std::filesystem::path write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

// The whole file ("" when it cannot be read).
std::string readText(const std::filesystem::path& file);
// The file's lines, without their newlines.
std::vector<std::string> readLines(const std::filesystem::path& file);

}  // namespace hexstars::test

/*
 * Runs a program as a child process and collects its exit status and output, for tests that judge
 * it from outside. The other run functions end in runProcessWith, which forks, sets up
 * descriptors, environment, folder and limits in the child, and execs. The parent may signal the
 * child, waits for it under an optional deadline, and reads the output back from files in the
 * scratch folder, so a talkative child never blocks on a full pipe. When the tests run as root,
 * runUnprivileged puts setpriv in between to drop to another user.
 */
#include "tests/desktop/PlayerProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <sstream>

#ifndef HEXSTARS_PLAYER_BINARY
#error "HEXSTARS_PLAYER_BINARY must name the built player"
#endif
#ifndef HEXSTARS_SOURCE_ASSETS
#error "HEXSTARS_SOURCE_ASSETS must name the project's assets folder"
#endif

namespace hexstars::test {

namespace {
int counter = 0;

// Counted from the signal and replacing any earlier deadline; a child that ignores the signal is
// killed when it runs out.
constexpr std::chrono::seconds kGraceAfterTerminate{10};

// Waits for the child; after `deadline` it is killed. Its wait status.
int waitFor(pid_t child, std::optional<std::chrono::steady_clock::time_point> deadline) {
    int status = 0;
    while (true) {
        // Without a deadline this blocks until the child ends; with one it returns 0 while the
        // child runs, and the loop polls every 10 ms.
        const pid_t done = waitpid(child, &status, deadline ? WNOHANG : 0);
        if (done == child) return status;
        if (done < 0 && errno != EINTR) return -1;
        if (deadline && std::chrono::steady_clock::now() > *deadline) {
            kill(child, SIGKILL);
            // With no deadline left the next waitpid blocks, so the killed child is reaped and
            // SIGKILL is sent just once.
            deadline.reset();
            continue;
        }
        if (deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
bool holdsText(const std::filesystem::path& file) {
    std::error_code error;
    // For a missing file file_size returns the largest uintmax_t, which is above 0, so the error
    // check is what makes the answer false. It must stand second, after the call has set it.
    return std::filesystem::file_size(file, error) > 0 && !error;
}

// Waits until `file` holds something, then signals the child and gives it the grace to end.
// The child's wait status when it ended before that (or had to be killed at `deadline`).
std::optional<int> signalOnceWritten(pid_t child, const std::filesystem::path& file, int signal,
                                     std::optional<std::chrono::steady_clock::time_point>& deadline) {
    while (!holdsText(file)) {
        int status = 0;
        // The child is reaped here, so its status has to be handed back: a second waitpid for it
        // would fail.
        if (waitpid(child, &status, WNOHANG) == child) return status;
        if (deadline && std::chrono::steady_clock::now() > *deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, signal);
    // The caller's deadline is changed through the reference, so its waitFor applies the grace.
    deadline = std::chrono::steady_clock::now() + kGraceAfterTerminate;
    return std::nullopt;
}

}  // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& scratch, const std::map<std::string, std::string>& environment,
                         std::optional<std::chrono::milliseconds> terminateAfter) {
    ProcessSetup setup;
    setup.environment = environment;
    setup.terminateAfter = terminateAfter;
    return runProcessWith(program, args, scratch, setup);
}

ProcessResult runProcessWith(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& scratch, const ProcessSetup& setup) {
    const std::string tag = std::to_string(getpid()) + "-" + std::to_string(++counter);
    const std::filesystem::path outFile = scratch / ("out-" + tag + ".txt");
    const std::filesystem::path errFile = scratch / ("err-" + tag + ".txt");

    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers lead into `words`, which must not change or go away before execv.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    ProcessResult result;
    const pid_t child = fork();
    if (child == 0) {
        const std::filesystem::path& outPath = setup.standardOutput ? *setup.standardOutput : outFile;
        int ends[2] = {-1, -1};
        if (setup.closedPipeOutput && pipe(ends) != 0) _exit(127);
        // The pipe was made after the fork, so this was its only reading end; every write to the
        // other end now fails.
        if (setup.closedPipeOutput) close(ends[0]);
        // An ignored SIGPIPE would be inherited through execv and hide whether the program copes
        // with the signal itself.
        std::signal(SIGPIPE, SIG_DFL);
        const int out = setup.closedPipeOutput ? ends[1] : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(127);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        for (const auto& [name, value] : setup.environment) setenv(name.c_str(), value.c_str(), 1);
        // Comes after the output files are opened, so relative scratch paths still count from the
        // tests' own folder; a relative `program` counts from the new one.
        if (setup.workingDirectory && chdir(setup.workingDirectory->c_str()) != 0) _exit(127);
        if (setup.fileSizeLimit) {
            // A write past the limit then fails with EFBIG instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            // The limit holds for the redirected output files too, as they are regular files.
            const rlimit limit{static_cast<rlim_t>(*setup.fileSizeLimit), static_cast<rlim_t>(*setup.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(program.c_str(), argv.data());
        // Reached only when execv failed. _exit leaves out the exit handlers and stdio buffers
        // copied from the test program.
        _exit(127);
    }
    if (child < 0) return result;
    std::optional<std::chrono::steady_clock::time_point> deadline;
    if (setup.timeLimit) deadline = std::chrono::steady_clock::now() + *setup.timeLimit;
    if (setup.terminateAfter) {
        // Sleeps the full time even if the child ends sooner; until it is reaped its pid stays
        // taken, so the signal cannot hit another process.
        std::this_thread::sleep_for(*setup.terminateAfter);
        kill(child, setup.terminateSignal);
        deadline = std::chrono::steady_clock::now() + kGraceAfterTerminate;
    }
    std::optional<int> endedEarly;
    if (setup.terminateOnceWritten) endedEarly = signalOnceWritten(child, *setup.terminateOnceWritten, setup.terminateSignal, deadline);
    const int status = endedEarly ? *endedEarly : waitFor(child, deadline);
    // An exit with 3 gives 3; death by a signal or a failed wait gives -1.
    result.status = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Output sent elsewhere is not read back, and `out` keeps its initial value.
    if (!setup.standardOutput && !setup.closedPipeOutput) result.out = readText(outFile);
    result.err = readText(errFile);
    return result;
}

const std::string& playerBinary() {
    static const std::string path = HEXSTARS_PLAYER_BINARY;
    return path;
}

namespace {

constexpr const char* kSetpriv = "/usr/bin/setpriv";

// The player and its assets as an install lays them out, in a folder of mode 0755; made once
// for the test program, removed at its end. Empty when the copy failed.
const std::filesystem::path& readablePlayer() {
    static const TempFolder folder;
    static const std::filesystem::path binary = [] {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::create_directories(folder / "bin", error);
        fs::create_directories(folder / "share" / "hexstars", error);
        fs::copy_file(playerBinary(), folder / "bin" / "hexstars", error);
        if (!error) fs::copy(HEXSTARS_SOURCE_ASSETS, folder / "share" / "hexstars" / "assets", fs::copy_options::recursive, error);
        for (const auto& entry : fs::recursive_directory_iterator(folder.path(), error)) {
            fs::permissions(entry.path(), fs::perms(0755), error);
        }
        // mkdtemp makes the folder with mode 0700, which would keep any other user but root from
        // reaching the copy.
        fs::permissions(folder.path(), fs::perms(0755), error);
        return error ? fs::path() : folder / "bin" / "hexstars";
    }();
    return binary;
}

}  // namespace

// Changing the user needs root, so other users run the player directly. As root, the child opens
// its output files before execv, so the player can write to them after setpriv has dropped the
// rights.
ProcessResult runUnprivileged(const std::vector<std::string>& args, const std::filesystem::path& scratch) {
    if (geteuid() != 0) return runProcess(playerBinary(), args, scratch);
    const std::filesystem::path& binary = readablePlayer();
    if (binary.empty()) return ProcessResult{-1, "", "the player could not be copied for nobody"};
    std::vector<std::string> words{"--reuid=65534", "--regid=65534", "--clear-groups", binary.string()};
    words.insert(words.end(), args.begin(), args.end());
    return runProcess(kSetpriv, words, scratch);
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hexstars-player-XXXXXX").string();
    // mkdtemp fills in the X's in place; on failure path_ stays empty, and the destructor then
    // removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = path_ / name;
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // its path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

// A file that cannot be opened reads as an empty string.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Line ends are dropped and empty lines kept: "a\n\nb" gives "a", "" and "b".
std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace hexstars::test

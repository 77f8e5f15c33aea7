#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hexstars {

// The finished runs of the desktop player: a table of its own ("runs") in the host store's
// database file, one row per run with its final score, the level it reached and when it ended.
// It keeps a connection of its own and never touches the host store's table, so the host store
// and its tooling work as before. The host store opens (and, when damaged, sets aside) the file
// first; this table then joins it. Like the host store's saves, a run is written by a thread of
// the table's own, so no frame waits for the disk or for another process's lock.
class RunTable {
public:
    struct Run {
        int score = 0;
        // The level reached, as the player counts them (1 for the first).
        int level = 1;
        // When the run ended: UTC, "YYYY-MM-DDTHH:MM:SSZ".
        std::string finished;
    };

    // The table in "<dataDir>/host.sqlite", made when missing. Null, with a log line, when the
    // file cannot be opened or the table cannot be made.
    static std::unique_ptr<RunTable> open(const std::filesystem::path& dataDir);
    // The runs kept in "<dataDir>/host.sqlite" without writing anything: none when there is no
    // such file or no runs yet; nullopt, with the reason in `problem`, when the file cannot be read.
    static std::optional<std::vector<Run>> readBest(const std::filesystem::path& dataDir, int count, std::string& problem);

    ~RunTable();
    RunTable(const RunTable&) = delete;
    RunTable& operator=(const RunTable&) = delete;

    // Hands one finished run, stamped now, to the writing thread and returns at once.
    void add(int score, int level);
    // The same with its stamp as given.
    void add(const Run& run);
    // Waits until every run handed over so far is written (or its failure logged); false when
    // `limit` passed first.
    bool waitUntilWritten(std::chrono::milliseconds limit);
    // The `count` best runs written so far: highest score first, then the earlier run.
    std::vector<Run> best(int count);

    // Now, in the stamp notation above.
    static std::string nowStamp();

private:
    struct Connection;
    explicit RunTable(std::unique_ptr<Connection> connection);
    void run();
    // Writes one run, waiting out another process's lock (up to `giveUpAt` once stopping).
    void write(const Run& run);

    std::unique_ptr<Connection> connection_;
    std::mutex mutex_;
    std::condition_variable wake_;     // a run arrived, or the table is closing
    std::condition_variable written_;  // a run was written or given up
    std::deque<Run> pending_;
    unsigned long handedOver_ = 0;
    unsigned long done_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace hexstars

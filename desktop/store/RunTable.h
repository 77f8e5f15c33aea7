#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/store/StoreClosing.h"
#include "desktop/store/StoreError.h"
#include "desktop/store/StoreResult.h"
#include "desktop/store/WriterThread.h"

namespace hexstars {

class SqliteDatabase;

// The finished runs of the desktop player: a table of its own ("runs") in the host store's
// database file, one row per run with its final score, the level it reached and when it ended.
// It keeps a connection of its own and never touches the host store's table, so the host store
// and its tooling work as before. The host store opens (and, when damaged, sets aside) the file
// first; this table then joins it. Like the host store's saves, a run is written by a thread of
// the table's own, so no frame waits for the disk or for another process's lock; a run that
// cannot be written is kept and tried again about once a second.
class RunTable {
public:
    struct Run {
        std::int64_t score = 0;
        // The level reached, as the player counts them (1 for the first).
        std::int64_t level = 1;
        // When the run ended: UTC, "YYYY-MM-DDTHH:MM:SSZ".
        std::string finished;
    };

    // The table in "<dataDir>/host.sqlite", made when missing. Null, with a log line, when the
    // file cannot be opened or the table cannot be made.
    static std::unique_ptr<RunTable> open(const std::filesystem::path& dataDir);
    // The runs kept in "<dataDir>/host.sqlite" without writing anything: none when there is no
    // such file or no runs yet; the error saying why when the file cannot be read. A row that
    // does not hold a run is left out, with one line naming it in `skipped`.
    static StoreResult<std::vector<Run>> readBest(const std::filesystem::path& dataDir, int count,
                                                  std::vector<std::string>* skipped = nullptr);

    ~RunTable();
    RunTable(const RunTable&) = delete;
    RunTable& operator=(const RunTable&) = delete;

    // Hands one finished run, stamped now, to the writing thread and returns at once.
    void add(int score, int level);
    // The same with its stamp as given.
    void add(const Run& run);
    // Waits until every run handed over so far is written or has failed once; false when
    // `limit` passed first.
    bool waitUntilWritten(std::chrono::milliseconds limit);
    // The `count` best runs written so far: highest score first, then the earlier run.
    std::vector<Run> best(int count);

    // Lines about runs that could not be written since the previous take: one per cause.
    std::vector<std::string> takeProblems();
    // Writes what is still waiting (waiting for another process's lock up to a limit) and
    // stops the thread. What was not written names the runs and why; a second close tells
    // nothing more.
    StoreClosing close();

    // Now, in the stamp notation above.
    static std::string nowStamp();

private:
    struct Connection;
    // A connection to the table in `file`, made when missing; the error saying why when not.
    static StoreResult<std::unique_ptr<Connection>> connectTable(const std::filesystem::path& file);
    // Makes the table and its insert when not yet made; the error when it cannot.
    static std::optional<StoreError> ensureTable(Connection& connection);
    RunTable(std::unique_ptr<Connection> connection, std::filesystem::path dataDir);
    // The writing thread's step: writes the oldest waiting run.
    WriterThread::Step step();
    // Writes one run; the error when it was not written.
    std::optional<StoreError> write(const Run& run);
    // When the file was deleted or replaced: a connection to the file now at the path, holding
    // every run this table wrote. The error when there is none yet.
    std::optional<StoreError> followReplacedFile();
    void note(const std::string& line);

    std::filesystem::path dataDir_;
    std::unique_ptr<Connection> connection_;  // the writing thread's, and best()'s
    std::mutex connectionMutex_;
    std::vector<Run> written_;                // by this table, for a file replaced meanwhile
    mutable std::mutex mutex_;
    std::condition_variable settled_;  // a run was written or failed once
    std::deque<Run> pending_;
    unsigned long handedOver_ = 0;
    unsigned long tried_ = 0;
    std::set<std::string> reportedCauses_;
    std::vector<std::string> problems_;
    std::string lastCause_;
    StoreError::Kind lastKind_ = StoreError::Kind::Failed;
    bool failed_ = false;
    bool closed_ = false;
    std::unique_ptr<WriterThread> thread_;
};

}  // namespace hexstars

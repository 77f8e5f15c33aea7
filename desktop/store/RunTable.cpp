/*
 * Keeps finished game runs in a SQLite table and reads the best ones back. add() queues a run
 * under mutex_ and wakes the writing thread, whose step() passes the front of pending_ to write()
 * and removes it only once the row is in. When the file is replaced during play, the runs in
 * written_ are copied into the new one. connectionMutex_ guards the connection that the thread
 * shares with best(), while mutex_ guards the queue, the counters and the messages. readBest()
 * needs neither, as it opens a read-only connection of its own.
 */
#include "desktop/store/RunTable.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

#include "desktop/store/SqliteDatabase.h"
#include "desktop/store/SqliteHostStore.h"
#include "engine/base/Log.h"

namespace hexstars {
namespace {

using Statement = SqliteDatabase::Statement;

// As long as the host store waits for another connection's write.
constexpr int kBusyTimeoutMs = 2000;

// id is SQLite's rowid: the insert leaves it out and normally gets one above the largest.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS runs ("
    " id INTEGER PRIMARY KEY,"
    " score INTEGER NOT NULL,"
    " level INTEGER NOT NULL,"
    " finished TEXT NOT NULL)";
constexpr const char* kInsert = "INSERT INTO runs (score, level, finished) VALUES (?1, ?2, ?3)";
// Another tool may have stored anything in these columns: only rows of the kinds written here
// are runs, and they sort as the integers they are.
constexpr const char* kIsRun = "typeof(score) = 'integer' AND typeof(level) = 'integer' AND typeof(finished) = 'text'";
// Runs scoring 50, 90 and 90 with ids 1, 2 and 3 come out as 2, 3, 1.
const std::string kBest = std::string("SELECT score, level, finished FROM runs WHERE ") + kIsRun +
                          " ORDER BY score DESC, id ASC LIMIT ?1";
// typeof gives the text 'null' for an empty column, not NULL, so NOT matches exactly the rows that
// kBest leaves out.
const std::string kNotRuns = std::string("SELECT id, typeof(score), typeof(level), typeof(finished) FROM runs WHERE NOT (") +
                             kIsRun + ") ORDER BY id";
// A count yields a row even when nothing matches, so a missing table reads as 0.
constexpr const char* kHasTable = "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'runs'";

// SQLite's bytes last only until the next step, so they are copied; NULL becomes an empty string.
std::string text(sqlite3_stmt* row, int column) {
    const unsigned char* value = sqlite3_column_text(row, column);
    return value != nullptr ? reinterpret_cast<const char*>(value) : "";
}

std::string runText(const RunTable::Run& run) {
    return "(score " + std::to_string(run.score) + ", level " + std::to_string(run.level) + ", finished " + run.finished + ")";
}

// The best runs, and a line for each row that is not a run.
std::optional<StoreError> selectBest(const SqliteDatabase& db, int count, std::vector<RunTable::Run>& runs,
                                     std::vector<std::string>& skipped) {
    int rc = SQLITE_OK;
    Statement best = db.prepare(kBest.c_str(), rc);
    // Not prepared when the first statement failed, so rc still holds that failure for the
    // message.
    Statement notRuns = best ? db.prepare(kNotRuns.c_str(), rc) : nullptr;
    if (!best || !notRuns) return StoreError{db.error(rc).kind, "the runs cannot be read (" + db.message(rc) + ")"};
    sqlite3_bind_int(best.get(), 1, count);
    while ((rc = sqlite3_step(best.get())) == SQLITE_ROW) {
        runs.push_back({sqlite3_column_int64(best.get(), 0), sqlite3_column_int64(best.get(), 1), text(best.get(), 2)});
    }
    // The second query runs only when the first reached its end; otherwise rc keeps the first
    // one's error for the check below.
    if (rc == SQLITE_DONE) {
        while ((rc = sqlite3_step(notRuns.get())) == SQLITE_ROW) {
            skipped.push_back("run table: row " + std::to_string(sqlite3_column_int64(notRuns.get(), 0)) +
                              " is not a run (score " + text(notRuns.get(), 1) + ", level " + text(notRuns.get(), 2) +
                              ", finished " + text(notRuns.get(), 3) + "); it is left out");
        }
    }
    if (rc != SQLITE_DONE) return StoreError{db.error(rc).kind, "the runs cannot be read (" + db.message(rc) + ")"};
    return std::nullopt;
}

// What stands in the way of reading `file`: none when it is there or simply missing.
std::optional<std::string> pathProblem(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
    struct stat info {};
    // A missing data folder passes here and then counts as a missing file through ENOENT.
    if (::stat(dataDir.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
        return "the data folder " + dataDir.string() + " is not a folder";
    }
    if (::stat(file.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return file.string() + " is a folder, not a file";
        return std::nullopt;
    }
    if (errno == ENOENT) return std::nullopt;
    return file.string() + " cannot be read (" + std::strerror(errno) + ")";
}

// Adds one run through the table's prepared insert; SQLite's result code.
int insertRun(sqlite3_stmt* insert, const RunTable::Run& run) {
    // SQLite refuses new bindings on a statement that is still in the middle of a run.
    sqlite3_reset(insert);
    sqlite3_bind_int64(insert, 1, run.score);
    sqlite3_bind_int64(insert, 2, run.level);
    sqlite3_bind_text(insert, 3, run.finished.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(insert);
    sqlite3_reset(insert);
    return rc;
}

}  // namespace

// Members are destroyed in reverse order, so the insert goes before the database it was prepared
// on: keep db first. An empty insert means that the table is not ready yet.
struct RunTable::Connection {
    std::unique_ptr<SqliteDatabase> db;
    Statement insert;
};

std::optional<StoreError> RunTable::ensureTable(Connection& connection) {
    if (connection.insert) return std::nullopt;
    int rc = connection.db->exec(kCreateTable);
    if (rc != SQLITE_OK) return connection.db->error(rc);
    // IF NOT EXISTS accepts a runs table of any shape, so missing columns show up only when the
    // insert is prepared.
    connection.insert = connection.db->prepare(kInsert, rc, true);
    if (!connection.insert) {
        return StoreError{StoreError::Kind::Failed, connection.db->file().string() + " has a runs table of another shape"};
    }
    return std::nullopt;
}

StoreResult<std::unique_ptr<RunTable::Connection>> RunTable::connectTable(const std::filesystem::path& file) {
    int rc = SQLITE_OK;
    auto connection = std::make_unique<Connection>();
    connection->db = SqliteDatabase::open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kBusyTimeoutMs, rc);
    if (rc != SQLITE_OK) {
        return StoreError{connection->db->error(rc).kind, file.string() + " cannot be opened (" + connection->db->message(rc) + ")"};
    }
    // A full disk or a held lock may pass: the table is then made with the first run.
    std::optional<StoreError> error = ensureTable(*connection);
    if (error && error->kind == StoreError::Kind::Failed) {
        return StoreError{error->kind, "the table cannot be made in " + file.string() + " (" + error->cause + ")"};
    }
    // The insert may still be empty here: best() then returns no runs, and write() calls
    // ensureTable() again.
    return connection;
}

RunTable::RunTable(std::unique_ptr<Connection> connection, std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)), connection_(std::move(connection)) {
    // The thread starts last, once the members step() uses are in place. thread_ is also declared
    // last, so it is destroyed first.
    thread_ = std::make_unique<WriterThread>([this] { return step(); });
}

// The result is dropped here, so an owner that wants to hear of unsaved runs must call close()
// first.
RunTable::~RunTable() { close(); }

std::unique_ptr<RunTable> RunTable::open(const std::filesystem::path& dataDir) {
    StoreResult<std::unique_ptr<Connection>> connection = connectTable(dataDir / SqliteHostStore::kFileName);
    if (!connection) {
        engine::warn("run table: %s; finished runs are not kept", connection.error().cause.c_str());
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<RunTable>(new RunTable(connection.take(), dataDir));
}

StoreResult<std::vector<RunTable::Run>> RunTable::readBest(const std::filesystem::path& dataDir, int count,
                                                            std::vector<std::string>* skipped) {
    const std::filesystem::path file = dataDir / SqliteHostStore::kFileName;
    if (std::optional<std::string> cannot = pathProblem(dataDir, file)) return StoreError{StoreError::Kind::Failed, *cannot};
    std::error_code error;
    // A read-only open would fail on a missing file, which here just means no runs yet.
    if (!std::filesystem::exists(file, error)) return std::vector<Run>{};
    int rc = SQLITE_OK;
    std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(file, SQLITE_OPEN_READONLY, kBusyTimeoutMs, rc);
    if (rc != SQLITE_OK) {
        const StoreError cause = db->error(rc);
        return StoreError{cause.kind, file.string() + " cannot be opened (" + cause.cause + ")"};
    }
    Statement hasTable = db->prepare(kHasTable, rc);
    if (!hasTable || (rc = sqlite3_step(hasTable.get())) != SQLITE_ROW) {
        const StoreError cause = db->error(rc);
        return StoreError{cause.kind, file.string() + " cannot be read (" + cause.cause + ")"};
    }
    // The host store's file may have no runs table yet; selectBest() would report that as an
    // error.
    if (sqlite3_column_int(hasTable.get(), 0) == 0) return std::vector<Run>{};
    std::vector<Run> runs;
    std::vector<std::string> notRuns;
    if (std::optional<StoreError> error = selectBest(*db, count, runs, notRuns)) return *error;
    // Replaces what the caller's list held, and only when the read succeeded.
    if (skipped != nullptr) *skipped = std::move(notRuns);
    return runs;
}

// The stamp is taken at the hand-over, so a run that waits for a lock still carries the time it
// ended.
void RunTable::add(int score, int level) { add(Run{score, level, nowStamp()}); }

void RunTable::add(const Run& run) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) {
            engine::warn("run table: closed; the run %s is not kept", runText(run).c_str());
            return;
        }
        pending_.push_back(run);
        ++handedOver_;
    }
    // Woken after mutex_ is released, so the thread does not run straight into a held lock.
    thread_->wake();
}

bool RunTable::waitUntilWritten(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Fixed at entry, so runs added meanwhile do not lengthen the wait. A busy try leaves tried_
    // as it was, so the wait goes on through another process's lock.
    const unsigned long target = handedOver_;
    return settled_.wait_for(lock, limit, [&] { return tried_ >= target || closed_; });
}

WriterThread::Step RunTable::step() {
    using Step = WriterThread::Step;
    std::unique_lock<std::mutex> lock(mutex_);
    if (pending_.empty()) return Step::Idle;
    const Run next = pending_.front();
    // The front run's place in the order of handing over: with 5 handed over and 2 waiting, 5 - 2
    // + 1 = 4.
    const unsigned long index = handedOver_ - pending_.size() + 1;
    // Writing without mutex_ keeps add() from waiting for the disk, and note(), called on the way,
    // takes mutex_ itself. Only this method pops, so the front is still the same run afterwards.
    lock.unlock();
    const std::optional<StoreError> error = write(next);
    lock.lock();
    if (!error) {
        pending_.pop_front();
        tried_ = std::max(tried_, index);
        settled_.notify_all();
        return Step::Written;
    }
    lastCause_ = error->cause;
    lastKind_ = error->kind;
    // The run stays at the front, and a held lock is neither reported nor counted as a failure.
    if (error->kind == StoreError::Kind::Busy) return Step::Busy;
    // Stays set even if a later try succeeds; close() passes it on as failedOnTheWay.
    failed_ = true;
    tried_ = std::max(tried_, index);
    settled_.notify_all();
    // insert() tells whether the cause is new, so retries of the same failure add no further
    // lines, even after takeProblems().
    if (reportedCauses_.insert(error->cause).second) {
        problems_.push_back("run table: cannot keep the run " + runText(next) + " in " +
                            (dataDir_ / SqliteHostStore::kFileName).string() + ": " + error->cause +
                            "; the game keeps it and tries again");
    }
    return Step::Failed;
}

std::optional<StoreError> RunTable::followReplacedFile() {
    StoreResult<std::unique_ptr<Connection>> connected = connectTable(dataDir_ / SqliteHostStore::kFileName);
    if (!connected) return connected.error();
    std::unique_ptr<Connection> fresh = connected.take();
    if (std::optional<StoreError> error = ensureTable(*fresh)) return error;
    // written_ is used only here and in write(), both on the step() path, so it needs no lock.
    for (const Run& run : written_) {
        const int rc = insertRun(fresh->insert.get(), run);
        if (rc != SQLITE_DONE) return fresh->db->error(rc);
    }
    note("run table: " + fresh->db->file().string() + " was deleted or replaced during play; the " +
         std::to_string(written_.size()) + " runs finished here were written into the file now there");
    // Locked only for the swap, so best() can keep reading the old connection while the runs are
    // copied.
    std::lock_guard<std::mutex> lock(connectionMutex_);
    connection_ = std::move(fresh);
    return std::nullopt;
}

std::optional<StoreError> RunTable::write(const Run& run) {
    // Checked before locking, because followReplacedFile() takes connectionMutex_ itself and the
    // mutex is not recursive.
    if (connection_->db->replacedOnDisk()) {
        if (std::optional<StoreError> error = followReplacedFile()) return error;
    }
    std::lock_guard<std::mutex> lock(connectionMutex_);
    if (std::optional<StoreError> error = ensureTable(*connection_)) return error;
    const int rc = insertRun(connection_->insert.get(), run);
    if (rc == SQLITE_DONE) {
        written_.push_back(run);
        return std::nullopt;
    }
    StoreError error = connection_->db->error(rc);
    // A WAL left long on a nearly full disk keeps its room: give it back before the next try.
    if (error.kind == StoreError::Kind::NoRoom) connection_->db->checkpointAndTruncate();
    return error;
}

void RunTable::note(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    problems_.push_back(line);
}

std::vector<RunTable::Run> RunTable::best(int count) {
    std::vector<Run> runs;
    std::vector<std::string> skipped;
    std::optional<StoreError> error;
    {
        std::lock_guard<std::mutex> lock(connectionMutex_);
        if (connection_->insert) error = selectBest(*connection_->db, count, runs, skipped);
    }
    if (error) engine::warn("run table: %s", error->cause.c_str());
    // Taken after connectionMutex_ is released: the two locks are not nested here or on the
    // writing path, so they cannot block each other.
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& line : skipped) {
        if (reportedCauses_.insert(line).second) engine::warn("%s", line.c_str());
    }
    return runs;
}

std::vector<std::string> RunTable::takeProblems() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(problems_, {});
}

StoreClosing RunTable::close() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) return {};
    }
    // mutex_ must be free here, since step() needs it to write what is still waiting.
    thread_->stop();
    std::lock_guard<std::mutex> lock(mutex_);
    // Set only after the stop, so a run added while the thread was stopping is still queued and
    // gets named below.
    closed_ = true;
    settled_.notify_all();
    StoreClosing closing;
    closing.failedOnTheWay = failed_;
    if (pending_.empty()) return closing;
    std::string runs;
    for (const Run& run : pending_) runs += (runs.empty() ? "" : ", ") + runText(run);
    // The cause is that of the latest failed try, busy ones included, and stands for all the runs
    // named.
    closing.unsaved = StoreError{lastKind_, "could not keep the finished " + std::string(pending_.size() == 1 ? "run " : "runs ") +
                                                runs + " in " + (dataDir_ / SqliteHostStore::kFileName).string() + ": " + lastCause_};
    return closing;
}

std::string RunTable::nowStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The stamp takes 20 characters and its terminator, so 32 leaves room.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return stamp;
}

}  // namespace hexstars

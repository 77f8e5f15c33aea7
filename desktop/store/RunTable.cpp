#include "desktop/store/RunTable.h"

#include <sqlite3.h>

#include <ctime>

#include "desktop/store/SqliteHostStore.h"
#include "engine/base/Log.h"

namespace hexstars {
namespace {

// As long as the host store waits for another connection's write.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS runs ("
    " id INTEGER PRIMARY KEY,"
    " score INTEGER NOT NULL,"
    " level INTEGER NOT NULL,"
    " finished TEXT NOT NULL)";
constexpr const char* kInsert = "INSERT INTO runs (score, level, finished) VALUES (?1, ?2, ?3)";
constexpr const char* kBest = "SELECT score, level, finished FROM runs ORDER BY score DESC, id ASC LIMIT ?1";
constexpr const char* kHasTable = "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'runs'";

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

Database openFile(const std::filesystem::path& file, int flags, std::string& problem) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) {
        problem = file.string() + " cannot be opened (" + (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)) + ")";
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    return db;
}

std::vector<RunTable::Run> selectBest(sqlite3* db, int count, std::string& problem) {
    std::vector<RunTable::Run> runs;
    Statement best = prepare(db, kBest);
    if (!best) {
        problem = std::string("the runs cannot be read (") + sqlite3_errmsg(db) + ")";
        return runs;
    }
    sqlite3_bind_int(best.get(), 1, count);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(best.get())) == SQLITE_ROW) {
        const auto* finished = reinterpret_cast<const char*>(sqlite3_column_text(best.get(), 2));
        runs.push_back({sqlite3_column_int(best.get(), 0), sqlite3_column_int(best.get(), 1), finished ? finished : ""});
    }
    if (rc != SQLITE_DONE) problem = std::string("the runs cannot be read (") + sqlite3_errmsg(db) + ")";
    return runs;
}

}  // namespace

struct RunTable::Connection {
    Database db;
    Statement insert;
};

RunTable::RunTable(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)), thread_([this] { run(); }) {}

RunTable::~RunTable() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::unique_ptr<RunTable> RunTable::open(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / SqliteHostStore::kFileName;
    std::string problem;
    Database db = openFile(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, problem);
    if (!db) {
        engine::warn("run table: %s; finished runs are not kept", problem.c_str());
        return nullptr;
    }
    char* message = nullptr;
    if (sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, &message) != SQLITE_OK) {
        engine::warn("run table: the table cannot be made in %s (%s); finished runs are not kept", file.c_str(),
                    message ? message : "unknown error");
        sqlite3_free(message);
        return nullptr;
    }
    auto connection = std::make_unique<Connection>();
    connection->insert = prepare(db.get(), kInsert);
    if (!connection->insert) {
        engine::warn("run table: %s has a runs table of another shape; finished runs are not kept", file.c_str());
        return nullptr;
    }
    connection->db = std::move(db);
    return std::unique_ptr<RunTable>(new RunTable(std::move(connection)));
}

std::optional<std::vector<RunTable::Run>> RunTable::readBest(const std::filesystem::path& dataDir, int count,
                                                                std::string& problem) {
    const std::filesystem::path file = dataDir / SqliteHostStore::kFileName;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::vector<Run>{};
    Database db = openFile(file, SQLITE_OPEN_READONLY, problem);
    if (!db) return std::nullopt;
    Statement hasTable = prepare(db.get(), kHasTable);
    if (!hasTable || sqlite3_step(hasTable.get()) != SQLITE_ROW) {
        problem = file.string() + " cannot be read (" + sqlite3_errmsg(db.get()) + ")";
        return std::nullopt;
    }
    if (sqlite3_column_int(hasTable.get(), 0) == 0) return std::vector<Run>{};
    std::vector<Run> runs = selectBest(db.get(), count, problem);
    if (!problem.empty()) return std::nullopt;
    return runs;
}

void RunTable::add(int score, int level) { add(Run{score, level, nowStamp()}); }

void RunTable::add(const Run& run) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(run);
        ++handedOver_;
    }
    wake_.notify_all();
}

bool RunTable::waitUntilWritten(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    const unsigned long target = handedOver_;
    return written_.wait_for(lock, limit, [&] { return done_ >= target; });
}

void RunTable::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) return;
        const Run next = pending_.front();
        pending_.pop_front();
        lock.unlock();
        write(next);
        lock.lock();
        ++done_;
        written_.notify_all();
    }
}

void RunTable::write(const Run& run) {
    // While the player runs, another process's lock is waited out; at exit for a while only.
    constexpr auto kExitWait = std::chrono::seconds(10);
    std::optional<std::chrono::steady_clock::time_point> giveUpAt;
    sqlite3_stmt* insert = connection_->insert.get();
    while (true) {
        sqlite3_reset(insert);
        sqlite3_bind_int(insert, 1, run.score);
        sqlite3_bind_int(insert, 2, run.level);
        sqlite3_bind_text(insert, 3, run.finished.c_str(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(insert) & 0xff;
        sqlite3_reset(insert);
        if (rc == SQLITE_DONE) return;
        const bool locked = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
        if (locked) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_ && !giveUpAt) giveUpAt = std::chrono::steady_clock::now() + kExitWait;
        }
        if (!locked || (giveUpAt && std::chrono::steady_clock::now() >= *giveUpAt)) {
            engine::warn("run table: the run (score %d, level %d) was not kept (%s)", run.score, run.level,
                        sqlite3_errmsg(connection_->db.get()));
            return;
        }
    }
}

std::vector<RunTable::Run> RunTable::best(int count) {
    std::string problem;
    std::vector<Run> runs = selectBest(connection_->db.get(), count, problem);
    if (!problem.empty()) engine::warn("run table: %s", problem.c_str());
    return runs;
}

std::string RunTable::nowStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return stamp;
}

}  // namespace hexstars

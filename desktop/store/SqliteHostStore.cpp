#include "desktop/store/SqliteHostStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <thread>
#include <limits>
#include <system_error>
#include <utility>

#include "desktop/store/KeyNames.h"
#include "desktop/store/SqliteDatabase.h"
#include "engine/base/Log.h"

namespace hexstars {

namespace {

// Long enough for another connection's write (the tooling while the player runs) to finish.
constexpr int kBusyTimeoutMs = 2000;
// Connections opening a fresh folder at once take turns at making the file and switching it to
// WAL; SQLite does not wait for the lock in every one of these steps, so the open is tried again.
constexpr auto kOpenRetryFor = std::chrono::seconds(20);

// The table's CHECK keeps other tools from storing kinds this code cannot read back.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'bool', 'ints')),"
    " int_value INTEGER,"
    " rows INTEGER,"
    " cols INTEGER,"
    " ints BLOB)";
// REPLACE swaps the whole row, so an int saved over an array leaves no old shape or blob behind:
// the parameters put does not bind are stored as NULL.
constexpr const char* kPut = "INSERT OR REPLACE INTO entries (key, kind, int_value, rows, cols, ints) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
// decodeRow reads the columns by position, so this list and the one in kGetAll have to keep the
// same order.
constexpr const char* kGetOne = "SELECT key, kind, int_value, rows, cols, ints FROM entries WHERE key = ?1";
constexpr const char* kGetAll = "SELECT key, kind, int_value, rows, cols, ints FROM entries ORDER BY key";

// One sink for the whole process, shared by all stores. Being a local static, it exists from its
// first use, whatever the order in which other globals are set up.
SqliteHostStore::LogSink& logSink() {
    static SqliteHostStore::LogSink sink;
    return sink;
}

void report(const std::string& line) { SqliteHostStore::report(line); }

using Statement = SqliteDatabase::Statement;

// Resets a shared prepared statement when a call is done with it, so no read transaction stays
// open between calls (an open one would pin a stale snapshot and block checkpoints).
class ResetWhenDone {
public:
    explicit ResetWhenDone(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetWhenDone() {
        sqlite3_reset(statement_);
        // A reset keeps the bound values. Without this, an int saved after an array would carry
        // that array's rows, cols and blob into its own row, since put binds only the columns its
        // kind needs.
        sqlite3_clear_bindings(statement_);
    }
    ResetWhenDone(const ResetWhenDone&) = delete;
    ResetWhenDone& operator=(const ResetWhenDone&) = delete;

private:
    sqlite3_stmt* statement_;
};

bool isDamage(int resultCode) { return SqliteDatabase::isDamage(resultCode); }

// The connection remembers only its latest error, and a reset or rollback may have come in
// between. Its detailed message is used only while it still belongs to resultCode; otherwise the
// general text for the code is given.
std::string errorOf(sqlite3* db, int resultCode) {
    if (db != nullptr && sqlite3_errcode(db) == resultCode) {
        return sqlite3_errmsg(db);
    }
    return sqlite3_errstr(resultCode);
}

bool isBusy(int resultCode) { return SqliteDatabase::isBusy(resultCode); }

bool writable(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

std::optional<std::string> causeOf(int resultCode, const std::filesystem::path& file) {
    return SqliteDatabase::causeOf(resultCode, file);
}

std::string describeFailure(sqlite3* db, int resultCode, const std::filesystem::path& file) {
    return causeOf(resultCode, file).value_or(errorOf(db, resultCode));
}

// Ints are kept as little-endian 32-bit words whatever the machine's byte order, so a file
// stays readable when it moves.
std::string encodeInts(const std::vector<int>& values) {
    // The lowest byte goes first: 258 becomes 02 01 00 00 and -2 becomes fe ff ff ff. The shifts
    // are done on the unsigned word, so negative values need no special case.
    std::string bytes;
    bytes.reserve(values.size() * 4);
    for (int value : values) {
        auto word = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((word >> shift) & 0xff));
        }
    }
    return bytes;
}

// The reverse of encodeInts. The caller has to make sure there are count * 4 bytes; with a count
// of 0 the pointer is not read and may be null. Going byte by byte also means the blob needs no
// alignment.
std::vector<int> decodeInts(const unsigned char* bytes, std::size_t count) {
    std::vector<int> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t word = 0;
        for (int b = 0; b < 4; ++b) {
            word |= static_cast<std::uint32_t>(bytes[i * 4 + b]) << (8 * b);
        }
        values[i] = static_cast<int>(word);
    }
    return values;
}

// The storage type is checked first because SQLite would convert a NULL or a word of text to 0
// without complaint. A number outside the int range, such as 3000000000, gives none instead of
// being cut to 32 bits.
std::optional<int> columnInt(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    sqlite3_int64 value = sqlite3_column_int64(row, column);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::string shapeText(int rows, int columns) {
    char text[32];
    std::snprintf(text, sizeof text, "%dx%d", rows, columns);
    return text;
}

bool shapeInRange(int rows, int columns) {
    if (rows < 0 || columns < 0) {
        return false;
    }
    // The product is taken in 64 bits: 65536 x 65536 is 4294967296 and is refused, where 32 bits
    // would wrap to 0 and let it pass. A side of 0 is allowed, so 0x5 is a valid empty array.
    return static_cast<long long>(rows) * columns <= SqliteHostStore::kMaxInts;
}

// One row of (key, kind, int_value, rows, cols, ints); the error saying why when it does not
// hold a value this store could have written.
StoreResult<SqliteHostStore::Entry> decodeRow(sqlite3_stmt* row) {
    using Kind = SqliteHostStore::Kind;
    const auto unreadable = [](std::string cause) { return StoreError{StoreError::Kind::Failed, std::move(cause)}; };
    SqliteHostStore::Entry entry;
    const unsigned char* keyText = sqlite3_column_text(row, 0);
    entry.key = keyText != nullptr ? reinterpret_cast<const char*>(keyText) : "";
    const unsigned char* kindText = sqlite3_column_text(row, 1);
    auto kind = SqliteHostStore::kindFromName(kindText != nullptr ? reinterpret_cast<const char*>(kindText) : "");
    if (!kind) {
        return unreadable("unknown kind");
    }
    entry.kind = *kind;
    if (entry.kind != Kind::Ints) {
        auto value = columnInt(row, 2);
        if (!value) {
            return unreadable("value is not a 32-bit integer");
        }
        entry.value = entry.kind == Kind::Bool ? (*value != 0 ? 1 : 0) : *value;
        return entry;
    }
    auto rows = columnInt(row, 3);
    auto columns = columnInt(row, 4);
    if (!rows || !columns || !shapeInRange(*rows, *columns)) {
        return unreadable("bad shape");
    }
    std::size_t count = static_cast<std::size_t>(*rows) * static_cast<std::size_t>(*columns);
    const void* blob = sqlite3_column_blob(row, 5);
    auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(row, 5));
    if (bytes != count * 4 || (count > 0 && blob == nullptr)) {
        char text[96];
        std::snprintf(text, sizeof text, "%zu bytes of ints for shape %s", bytes, shapeText(*rows, *columns).c_str());
        return unreadable(text);
    }
    entry.rows = *rows;
    entry.columns = *columns;
    entry.ints = decodeInts(static_cast<const unsigned char*>(blob), count);
    return entry;
}

// What open does next depends on this: Damaged has the file set aside and a new one started, while
// Failed leaves the file where it is.
enum class OpenOutcome { Ready, Damaged, Failed };

// Runs one statement to its end; the first column of its first row goes to firstValue.
int runStatement(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) {
        return rc;
    }
    bool first = true;
    // Rows after the first are stepped over, so the statement runs to its end. SQLITE_DONE is
    // turned into SQLITE_OK, which lets callers compare with a single code; firstValue is left
    // alone when there is no row.
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (first && firstValue != nullptr) {
            const unsigned char* text = sqlite3_column_text(statement.get(), 0);
            *firstValue = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

struct SqliteConnection {
    std::unique_ptr<SqliteDatabase> database;
    sqlite3* db = nullptr;  // database's handle
    Statement put;
    Statement getOne;
    Statement getAll;
};

namespace {

struct OpenAttempt {
    OpenOutcome outcome = OpenOutcome::Failed;
    std::unique_ptr<SqliteConnection> connection;
    std::string problem;
    bool busy = false;  // another connection held a lock: worth trying again
    StoreError::Kind kind = StoreError::Kind::Failed;
};

OpenAttempt failure(OpenOutcome outcome, std::string problem) {
    OpenAttempt attempt;
    attempt.outcome = outcome;
    attempt.problem = std::move(problem);
    return attempt;
}

OpenAttempt failureOf(sqlite3* db, int rc, const char* doing, const std::filesystem::path& file) {
    if (isDamage(rc)) {
        return failure(OpenOutcome::Damaged, std::string(doing) + ": " + errorOf(db, rc));
    }
    auto cause = causeOf(rc, file);
    OpenAttempt attempt = failure(OpenOutcome::Failed, cause ? *cause : std::string(doing) + ": " + errorOf(db, rc));
    attempt.busy = isBusy(rc);
    attempt.kind = SqliteDatabase::kindOf(rc, cause.value_or(""));
    return attempt;
}

Statement prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    // The persistent flag tells SQLite that the statement will be kept for long and used many
    // times, as these are for the life of the connection.
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Statement(raw);
}

int prepareAll(sqlite3* db, SqliteConnection& connection) {
    int rc = SQLITE_OK;
    connection.put = prepare(db, kPut, rc);
    if (rc == SQLITE_OK) {
        connection.getOne = prepare(db, kGetOne, rc);
    }
    if (rc == SQLITE_OK) {
        connection.getAll = prepare(db, kGetAll, rc);
    }
    if (rc != SQLITE_OK) {
        // A set put stands for all three statements being ready, which is how connect later tells
        // whether it still has to prepare them.
        connection.put.reset();
    }
    return rc;
}

// Opens and checks the file without writing to it or its WAL until it has passed the checks, so
// a damaged file is set aside exactly as it was found (SQLite may rebuild the -shm, its index of
// the WAL, which holds no data of its own).
OpenAttempt connect(const std::filesystem::path& file) {
    int rc = SQLITE_OK;
    std::unique_ptr<SqliteDatabase> database =
        SqliteDatabase::open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kBusyTimeoutMs, rc);
    sqlite3* db = database->get();
    if (rc != SQLITE_OK) {
        return failureOf(db, rc, "opening", file);
    }
    // Closing the last connection would otherwise checkpoint the WAL into the file under test.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string verdict;
    rc = runStatement(db, "PRAGMA integrity_check", &verdict);
    if (rc != SQLITE_OK) {
        return failureOf(db, rc, "checking", file);
    }
    if (verdict != "ok") {
        return failure(OpenOutcome::Damaged, "integrity check: " + verdict);
    }

    std::string tables;
    rc = runStatement(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'entries'", &tables);
    if (rc != SQLITE_OK) {
        return failureOf(db, rc, "reading the schema", file);
    }
    auto connection = std::make_unique<SqliteConnection>();
    if (tables != "0") {
        rc = prepareAll(db, *connection);
        if (rc != SQLITE_OK) {
            // A sound database whose "entries" table has other columns is not a host store.
            return failure(OpenOutcome::Damaged, "not a host store: " + errorOf(db, rc));
        }
    }

    std::string mode;
    rc = runStatement(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) {
        return failureOf(db, rc, "switching to WAL", file);
    }
    if (mode != "wal") {
        report("host store: " + file.string() + " stays in journal mode " + mode + " (no WAL here); saves are still atomic");
    }
    // In WAL mode NORMAL keeps every committed transaction through a process kill; only a power
    // loss can drop the newest ones, and the file stays consistent either way.
    rc = runStatement(db, "PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK) {
        rc = runStatement(db, kCreateTable);
    }
    if (rc != SQLITE_OK) {
        return failureOf(db, rc, "preparing the table", file);
    }

    if (!connection->put) {
        rc = prepareAll(db, *connection);
        if (rc != SQLITE_OK) {
            return failureOf(db, rc, "preparing", file);
        }
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // The file checked is the one the connection holds: the one a replacement is told from.
    database->rememberFile();
    connection->db = db;
    connection->database = std::move(database);
    OpenAttempt attempt;
    attempt.outcome = OpenOutcome::Ready;
    attempt.connection = std::move(connection);
    return attempt;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    // += extends the file name itself, turning host.sqlite into host.sqlite-wal; the / operator
    // would look for a file inside a folder of that name.
    result += suffix;
    return result;
}

bool anyExists(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // A path that cannot be examined counts as taken, because a rename would silently replace
        // a file that is there.
        if (std::filesystem::exists(withSuffix(file, suffix), ec) || ec) {
            return true;
        }
    }
    return false;
}

// Renames the file and its -wal and -shm to the lowest free "<file>.damaged-<n>"; the error saying
// why when a rename fails, in which case nothing may be created in their place.
StoreResult<std::filesystem::path> setAside(const std::filesystem::path& file) {
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        target = withSuffix(file, ".damaged-" + std::to_string(n));
        if (!anyExists(target)) {
            break;
        }
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = withSuffix(file, suffix);
        std::error_code ec;
        if (!std::filesystem::exists(from, ec)) {
            continue;
        }
        std::filesystem::rename(from, withSuffix(target, suffix), ec);
        if (ec) return StoreError{StoreError::Kind::Failed, "cannot set the damaged " + from.string() + " aside: " + ec.message()};
    }
    return target;
}

// A lock on the data folder: every open checks the file under a shared one, and a damaged file
// is set aside under an exclusive one, so it is set aside once and no open sees it half moved.
// Without a folder that can be opened for reading there is no lock (and nothing else to wait for).
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    void shared() { take(LOCK_SH); }
    void exclusive() { take(LOCK_EX); }

private:
    void take(int how) {
        if (fd_ < 0) return;
        while (::flock(fd_, how) != 0 && errno == EINTR) {
        }
    }

    int fd_;
};

OpenAttempt connectRetryingLocks(const std::filesystem::path& file) {
    const auto giveUpAt = std::chrono::steady_clock::now() + kOpenRetryFor;
    // Seeded with the process id, so that players started together do not draw the same waits.
    std::minstd_rand jitter(static_cast<unsigned>(::getpid()));
    while (true) {
        OpenAttempt attempt = connect(file);
        // The time limit is looked at only between attempts, and each attempt starts over with a
        // new connection and a full check, so the total can go beyond the twenty seconds.
        if (!attempt.busy || std::chrono::steady_clock::now() >= giveUpAt) {
            return attempt;
        }
        // Spread out, so connections that collided do not collide again.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + jitter() % 20));
    }
}

}  // namespace

StoreResult<std::unique_ptr<SqliteHostStore>> SqliteHostStore::open(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        const StoreError::Kind kind = ec == std::errc::no_space_on_device ? StoreError::Kind::NoRoom : StoreError::Kind::Failed;
        return StoreError{kind, "cannot create the data folder " + dataDir.string() + ": " + ec.message()};
    }
    std::filesystem::path file = dataDir / kFileName;
    FolderLock folder(dataDir);
    folder.shared();
    OpenAttempt attempt = connectRetryingLocks(file);
    if (attempt.outcome == OpenOutcome::Damaged) {
        // Checked again alone: another open may have set it aside and started a new file already.
        folder.exclusive();
        attempt = connectRetryingLocks(file);
    }
    if (attempt.outcome == OpenOutcome::Damaged) {
        const StoreResult<std::filesystem::path> keptAs = setAside(file);
        if (!keptAs) {
            return StoreError{StoreError::Kind::Failed,
                              "the store " + file.string() + " is damaged (" + attempt.problem + ") and " + keptAs.error().cause};
        }
        report("host store: " + file.string() + " is damaged (" + attempt.problem + "); kept it as " + keptAs->string() +
               " and started an empty store");
        attempt = connectRetryingLocks(file);
    }
    if (attempt.outcome != OpenOutcome::Ready) {
        return StoreError{attempt.kind, "cannot open the store " + file.string() + ": " + attempt.problem};
    }
    return std::unique_ptr<SqliteHostStore>(new SqliteHostStore(std::move(attempt.connection), std::move(file)));
}

void SqliteHostStore::setLogSink(LogSink sink) { logSink() = std::move(sink); }

void SqliteHostStore::report(const std::string& line) {
    if (logSink()) {
        logSink()(line);
        return;
    }
    engine::warn("%s", line.c_str());
}

SqliteHostStore::SqliteHostStore(std::unique_ptr<SqliteConnection> connection, std::filesystem::path file)
    : connection_(std::move(connection)), file_(std::move(file)) {}

// Defined here because destroying the connection needs the full SqliteConnection type, which only
// this source file has.
SqliteHostStore::~SqliteHostStore() = default;

// Nothing is returned to the caller: when the save fails, write logs the reason and the value
// stored before stays.
void SqliteHostStore::saveInt(const std::string& key, int value) {
    Entry entry;
    entry.key = key;
    entry.kind = Kind::Int;
    entry.value = value;
    write(entry);
}

void SqliteHostStore::saveBool(const std::string& key, bool value) {
    Entry entry;
    entry.key = key;
    entry.kind = Kind::Bool;
    entry.value = value ? 1 : 0;
    write(entry);
}

int SqliteHostStore::getInt(const std::string& key, int defaultValue) {
    auto found = entryOfKind(key, Kind::Int);
    return found ? found->value : defaultValue;
}

bool SqliteHostStore::getBool(const std::string& key, bool defaultValue) {
    auto found = entryOfKind(key, Kind::Bool);
    return found ? found->value != 0 : defaultValue;
}

std::optional<SqliteHostStore::Entry> SqliteHostStore::intsEntry(const std::string& key, const int* data, int rows,
                                                                 int columns) {
    if (!shapeInRange(rows, columns) || (data == nullptr && rows * columns > 0)) {
        report("host store: not saving " + quotedKey(key) + ": no data for shape " + shapeText(rows, columns));
        return std::nullopt;
    }
    Entry entry;
    entry.key = key;
    entry.kind = Kind::Ints;
    entry.rows = rows;
    entry.columns = columns;
    entry.ints.assign(data, data + static_cast<std::ptrdiff_t>(rows) * columns);
    return entry;
}

void SqliteHostStore::saveIntArr(const std::string& key, const int* data, int rows, int columns) {
    if (std::optional<Entry> entry = intsEntry(key, data, rows, columns)) write(*entry);
}

std::optional<std::vector<int>> SqliteHostStore::getIntArr(const std::string& key, int rows, int columns) {
    auto found = entryOfKind(key, Kind::Ints);
    if (!found) {
        return std::nullopt;
    }
    return std::move(found->ints);
}

bool SqliteHostStore::write(const Entry& entry) {
    if (entry.kind == Kind::Ints &&
        (!shapeInRange(entry.rows, entry.columns) || entry.ints.size() != static_cast<std::size_t>(entry.rows) * entry.columns)) {
        report("host store: not saving " + quotedKey(entry.key) + ": shape " + shapeText(entry.rows, entry.columns) + " does not fit " +
               std::to_string(entry.ints.size()) + " ints");
        return false;
    }
    int rc = put(entry);
    if (rc != SQLITE_DONE) {
        report("host store: cannot save " + quotedKey(entry.key) + " in " + file_.string() + ": " +
               describeFailure(connection_->db, rc, file_));
        return false;
    }
    return true;
}

int SqliteHostStore::put(const Entry& entry) {
    sqlite3_stmt* put = connection_->put.get();
    ResetWhenDone done(put);
    sqlite3_bind_text(put, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(put, 2, kindName(entry.kind), -1, SQLITE_STATIC);
    if (entry.kind == Kind::Ints) {
        std::string bytes = encodeInts(entry.ints);
        sqlite3_bind_int(put, 4, entry.rows);
        sqlite3_bind_int(put, 5, entry.columns);
        // The bytes are gone at the end of this block, before the step below reads them, so SQLite
        // has to take its own copy; SQLITE_STATIC would leave it with a dangling pointer.
        sqlite3_bind_blob(put, 6, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_int(put, 3, entry.kind == Kind::Bool ? (entry.value != 0 ? 1 : 0) : entry.value);
    }
    // The result is taken before done resets the statement on the way out.
    return sqlite3_step(put);
}

std::optional<StoreError> SqliteHostStore::writeBatch(const std::vector<std::string>& keys, const Resolve& resolve) {
    sqlite3* db = connection_->db;
    const auto failed = [&](int rc) {
        StoreError error = connection_->database->error(rc);
        if (sqlite3_get_autocommit(db) == 0) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return error;
    };
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return failed(rc);
    }
    for (const std::string& key : keys) {
        std::optional<Entry> stored;
        {
            sqlite3_stmt* getOne = connection_->getOne.get();
            ResetWhenDone done(getOne);
            sqlite3_bind_text(getOne, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(getOne);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
                return failed(rc);
            }
            if (rc == SQLITE_ROW) {
                // An unreadable value counts as never written.
                StoreResult<Entry> found = decodeRow(getOne);
                if (found) stored = found.take();
            }
        }
        std::optional<Entry> value = resolve(key, stored);
        if (!value) continue;
        rc = put(*value);
        if (rc != SQLITE_DONE) {
            return failed(rc);
        }
    }
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return failed(rc);
    }
    return std::nullopt;
}

void SqliteHostStore::checkpointAndTruncate() { connection_->database->checkpointAndTruncate(); }

bool SqliteHostStore::replacedOnDisk() const { return connection_->database->replacedOnDisk(); }

std::optional<StoreError> SqliteHostStore::writeProblem() {
    sqlite3* db = connection_->db;
    const auto cannot = [&](const std::string& cause, StoreError::Kind kind = StoreError::Kind::Failed) {
        return StoreError{kind, "cannot write the store " + file_.string() + ": " + cause};
    };
    if (sqlite3_db_readonly(db, "main") == 1) {
        return cannot(writable(file_.parent_path()) ? "the file is read-only" : "the folder is read-only");
    }
    // Rewriting the header's user version with its own value commits a real page to the WAL
    // (and so needs room on the disk) but changes nothing a reader sees.
    std::string version;
    int rc = runStatement(db, "PRAGMA user_version", &version);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, ("PRAGMA user_version = " + version).c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (sqlite3_get_autocommit(db) == 0) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // A lock held elsewhere says nothing about this connection; its saves wait for the lock.
    if (rc == SQLITE_OK || isBusy(rc)) {
        return std::nullopt;
    }
    return cannot(describeFailure(db, rc, file_), connection_->database->error(rc).kind);
}

void SqliteHostStore::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(connection_->db, milliseconds); }

std::optional<SqliteHostStore::Entry> SqliteHostStore::entry(const std::string& key) {
    sqlite3_stmt* getOne = connection_->getOne.get();
    ResetWhenDone done(getOne);
    sqlite3_bind_text(getOne, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(getOne);
    if (rc == SQLITE_DONE) {
        return std::nullopt;
    }
    if (rc != SQLITE_ROW) {
        report("host store: cannot read " + quotedKey(key) + ": " + errorOf(connection_->db, rc));
        return std::nullopt;
    }
    StoreResult<Entry> found = decodeRow(getOne);
    if (!found) {
        report("host store: " + quotedKey(key) + " is unreadable (" + found.error().cause + "); treating it as never written");
        return std::nullopt;
    }
    return found.take();
}

std::vector<SqliteHostStore::Entry> SqliteHostStore::entries() {
    sqlite3_stmt* getAll = connection_->getAll.get();
    ResetWhenDone done(getAll);
    std::vector<Entry> all;
    int rc;
    while ((rc = sqlite3_step(getAll)) == SQLITE_ROW) {
        StoreResult<Entry> found = decodeRow(getAll);
        if (!found) {
            const unsigned char* key = sqlite3_column_text(getAll, 0);
            report("host store: " + quotedKey(key != nullptr ? reinterpret_cast<const char*>(key) : "") + " is unreadable (" +
                   found.error().cause + "); leaving it out");
            continue;
        }
        all.push_back(found.take());
    }
    if (rc != SQLITE_DONE) {
        report("host store: cannot list the entries: " + errorOf(connection_->db, rc));
    }
    return all;
}

std::optional<SqliteHostStore::Entry> SqliteHostStore::entryOfKind(const std::string& key, Kind kind) {
    auto found = entry(key);
    if (!found) {
        return std::nullopt;
    }
    if (found->kind != kind) {
        report("host store: " + quotedKey(key) + " holds " + kindName(found->kind) + ", not " + kindName(kind) + "; using the default");
        return std::nullopt;
    }
    return found;
}

}  // namespace hexstars

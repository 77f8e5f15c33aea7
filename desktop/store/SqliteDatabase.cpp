#include "desktop/store/SqliteDatabase.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace hexstars {

namespace {

std::optional<std::pair<dev_t, ino_t>> identityOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    return std::make_pair(info.st_dev, info.st_ino);
}

// Less room than this left on the disk counts as a full disk when a write fails.
constexpr std::uintmax_t kNearlyFull = 1 << 20;
// The most one transaction appends to the WAL: the largest array and a few pages around it.
constexpr std::uintmax_t kLargestWrite = 4 * static_cast<std::uintmax_t>(1 << 20) + (1 << 20);

bool writable(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

std::uintmax_t sizeOr0(const std::filesystem::path& path) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// A process limit on file sizes (RLIMIT_FSIZE) that the store's files are about to reach.
bool fileSizeLimitNear(const std::filesystem::path& file) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return false;
    }
    std::filesystem::path wal = file;
    wal += "-wal";
    const std::uintmax_t largest = std::max(sizeOr0(file), sizeOr0(wal));
    return largest + kLargestWrite >= limit.rlim_cur;
}

// What a failed call means for the player, in words; none when SQLite's own message says it
// best. SQLite does not keep the errno of a failed write, so the folder and its file system
// are looked at instead.
}  // namespace

std::optional<std::string> SqliteDatabase::causeOf(int resultCode, const std::filesystem::path& file) {
    const int primary = resultCode & 0xff;
    if (primary == SQLITE_FULL) return "the disk is full";
    if (SqliteDatabase::isBusy(resultCode)) return "another process holds the store locked";
    const bool refused = primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN;
    if (!refused && primary != SQLITE_IOERR) return std::nullopt;
    const std::filesystem::path folder = file.parent_path();
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) == 0) {
        if ((disk.f_flag & ST_RDONLY) != 0) return "the file system is read-only";
        const bool mayLackRoom = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
        if (mayLackRoom && static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize < kNearlyFull) return "the disk is full";
    }
    if (primary == SQLITE_IOERR) {
        if (fileSizeLimitNear(file)) return "the file size limit is reached";
        return std::nullopt;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return "it is a folder, not a file";
    if (!writable(folder)) return "the folder is read-only";
    if (std::filesystem::exists(file, ec) && !writable(file)) return "the file is read-only";
    if (::access(file.c_str(), R_OK) != 0 && std::filesystem::exists(file, ec)) return "the file cannot be read";
    return std::nullopt;
}


StoreError::Kind SqliteDatabase::kindOf(int rc, const std::string& cause) {
    if (isFull(rc) || cause == "the disk is full" || cause == "the file size limit is reached") return StoreError::Kind::NoRoom;
    return isBusy(rc) ? StoreError::Kind::Busy : StoreError::Kind::Failed;
}

StoreError SqliteDatabase::error(int rc) const {
    std::string cause = causeOf(rc, file_).value_or(message(rc));
    const StoreError::Kind kind = kindOf(rc, cause);
    return StoreError{kind, std::move(cause)};
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::filesystem::path& file, int flags, int busyTimeoutMs,
                                                     int& rc) {
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    std::unique_ptr<SqliteDatabase> db(new SqliteDatabase(raw, file));
    if (rc != SQLITE_OK) return db;
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    db->rememberFile();
    return db;
}

SqliteDatabase::SqliteDatabase(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

// Statements are owned by their users, which finalize them before the connection goes.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

SqliteDatabase::Statement SqliteDatabase::prepare(const char* sql, int& rc, bool persistent) const {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db_, sql, -1, persistent ? SQLITE_PREPARE_PERSISTENT : 0, &raw, nullptr);
    return Statement(raw);
}

int SqliteDatabase::exec(const char* sql) const { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

std::string SqliteDatabase::message(int rc) const {
    if (db_ != nullptr && sqlite3_errcode(db_) == rc) return sqlite3_errmsg(db_);
    return sqlite3_errstr(rc);
}

void SqliteDatabase::rememberFile() { identity_ = identityOf(file_); }

bool SqliteDatabase::replacedOnDisk() const {
    if (!identity_) return false;
    return identityOf(file_) != identity_;
}

bool SqliteDatabase::checkpointAndTruncate() const {
    int logged = 0;
    int moved = 0;
    return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logged, &moved) == SQLITE_OK;
}

bool SqliteDatabase::isBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool SqliteDatabase::isFull(int rc) { return (rc & 0xff) == SQLITE_FULL; }

bool SqliteDatabase::isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace hexstars

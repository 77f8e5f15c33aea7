#pragma once

#include <sqlite3.h>
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "desktop/store/StoreError.h"

namespace hexstars {

// One SQLite connection to a store file, shared by the host store and the run table: the handle
// and its statements as owned objects, the result codes in the store's terms, and a check that
// the file at the path is still the one held open.
class SqliteDatabase {
public:
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    // Opens `file` with SQLite's `flags`, extended result codes and a busy wait of
    // `busyTimeoutMs`; SQLite's result goes to `rc`. When it is not SQLITE_OK the connection
    // only tells why (message(rc)).
    static std::unique_ptr<SqliteDatabase> open(const std::filesystem::path& file, int flags, int busyTimeoutMs, int& rc);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    sqlite3* get() const { return db_; }
    const std::filesystem::path& file() const { return file_; }

    // A statement of this connection; null, with SQLite's result in `rc`, when it does not compile.
    Statement prepare(const char* sql, int& rc, bool persistent = false) const;
    // Runs SQL that returns no rows; SQLite's result code.
    int exec(const char* sql) const;
    // SQLite's message for `rc` on this connection.
    std::string message(int rc) const;
    // Notes which file the path names now: the one replacedOnDisk compares with.
    void rememberFile();
    // True when the file at the path is gone or another file took its place since it was opened.
    bool replacedOnDisk() const;
    // Moves what the WAL holds into the file and truncates the WAL, giving its room back to a
    // nearly full disk; false when another connection's reader keeps it from finishing.
    bool checkpointAndTruncate() const;

    // What a failed call means, in the store's terms.
    StoreError error(int rc) const;
    // The kind of a failure with SQLite's result `rc`, told in the words `cause`.
    static StoreError::Kind kindOf(int rc, const std::string& cause);
    // The words for a failed call on `file`; none when SQLite's own message says it best.
    static std::optional<std::string> causeOf(int rc, const std::filesystem::path& file);
    static bool isBusy(int rc);
    static bool isFull(int rc);
    static bool isDamage(int rc);

private:
    SqliteDatabase(sqlite3* db, std::filesystem::path file);

    sqlite3* db_;
    std::filesystem::path file_;
    std::optional<std::pair<dev_t, ino_t>> identity_;
};

}  // namespace hexstars

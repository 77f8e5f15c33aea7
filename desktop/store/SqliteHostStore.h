#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/host/HostStore.h"
#include "Classes/host/HostStoreEntry.h"
#include "desktop/store/StoreError.h"
#include "desktop/store/StoreResult.h"

namespace hexstars {

struct SqliteConnection;  // the database handle and its prepared statements (SqliteHostStore.cpp)

// The desktop host store: one SQLite database in WAL mode, "<dataDir>/host.sqlite", holding one
// row per key. Every save is its own committed transaction before the call returns, so a killed
// process keeps every value it saved (only a power loss may drop the newest transaction). A file
// that is not a sound store when it is opened is renamed aside, never overwritten, and an empty
// store takes its place. Reads never fail: a missing, unreadable or other-kind value gives the
// caller's default (with one log line for the latter two).
class SqliteHostStore final : public HostStore {
public:
    using Kind = HostStoreEntry::Kind;
    // One stored key and its value, as the tooling lists it.
    using Entry = HostStoreEntry;

    // Receives each log line of every store (no trailing newline).
    using LogSink = std::function<void(const std::string& line)>;

    static constexpr const char* kFileName = "host.sqlite";
    // The largest int array a save accepts (elements).
    static constexpr int kMaxInts = 1 << 20;

    // Opens or creates "<dataDir>/host.sqlite", creating dataDir when missing. A damaged file
    // (with its -wal and -shm) becomes "host.sqlite.damaged-<n>", the lowest free n from 1, and a
    // fresh database is used. A database locked by another connection's first open is tried
    // again. When no usable database can be opened, the error whose cause says what is wrong and
    // where.
    static StoreResult<std::unique_ptr<SqliteHostStore>> open(const std::filesystem::path& dataDir);

    // Where the log lines of all stores go; an empty sink restores the default (engine::log).
    static void setLogSink(LogSink sink);
    // Sends one line to that sink.
    static void report(const std::string& line);

    static const char* kindName(Kind kind) { return HostStoreEntry::kindName(kind); }
    static std::optional<Kind> kindFromName(std::string_view name) { return HostStoreEntry::kindFromName(name); }
    // The entry that saves `rows` x `columns` ints from `data` under `key`; none (and a
    // report) for a shape out of range or missing data.
    static std::optional<Entry> intsEntry(const std::string& key, const int* data, int rows, int columns);

    ~SqliteHostStore() override;
    SqliteHostStore(const SqliteHostStore&) = delete;
    SqliteHostStore& operator=(const SqliteHostStore&) = delete;

    void saveInt(const std::string& key, int value) override;
    void saveBool(const std::string& key, bool value) override;
    int getInt(const std::string& key, int defaultValue) override;
    bool getBool(const std::string& key, bool defaultValue) override;
    void saveIntArr(const std::string& key, const int* data, int rows, int columns) override;
    // The stored array with its stored length, whatever shape is asked for.
    std::optional<std::vector<int>> getIntArr(const std::string& key, int rows, int columns) override;

    // Stores the entry under its key, replacing any value of any kind; false (logged) when it was
    // not committed or the entry is malformed (ints not rows x columns long, shape out of range).
    bool write(const Entry& entry);
    // The entry under key, or none when never written or unreadable (logged).
    std::optional<Entry> entry(const std::string& key);
    // Every readable entry, ordered by key.
    std::vector<Entry> entries();

    // The value to store under `key` given the one stored now (none: never written or
    // unreadable); none stores nothing.
    using Resolve = std::function<std::optional<Entry>(const std::string& key, const std::optional<Entry>& stored)>;
    // Stores a value for each of `keys` in one transaction, or none of them, each resolved
    // against the value stored inside that transaction (so no other process's write can come
    // between the look and the write). Never logs, so it may run on a thread of its own; the
    // error (Busy: another connection held the lock for longer than the busy timeout) when
    // nothing was written.
    std::optional<StoreError> writeBatch(const std::vector<std::string>& keys, const Resolve& resolve);
    // Moves the WAL into the file and truncates it, giving its room back to a nearly full disk.
    void checkpointAndTruncate();
    // True when the file at the path is gone or another file took its place since the open.
    bool replacedOnDisk() const;
    // None when this connection can commit a write; else the error saying why not, e.g.
    // "cannot write the store <file>: the file is read-only". Writes nothing a reader would see.
    std::optional<StoreError> writeProblem();
    // How long a statement waits for another connection's lock before it gives up.
    void setBusyTimeout(int milliseconds);

    const std::filesystem::path& file() const { return file_; }

private:
    SqliteHostStore(std::unique_ptr<SqliteConnection> connection, std::filesystem::path file);
    std::optional<Entry> entryOfKind(const std::string& key, Kind kind);
    // Runs the prepared insert for one entry; SQLite's result code.
    int put(const Entry& entry);

    std::unique_ptr<SqliteConnection> connection_;
    std::filesystem::path file_;
};

}  // namespace hexstars

#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "desktop/store/SqliteHostStore.h"
#include "Classes/host/HostStore.h"

namespace hexstars {

// The host store as the player's game uses it: a save returns at once, and a thread of the
// writer's own commits it, so no frame waits on the disk or on another process's lock. The
// thread wakes at each save and commits every key saved meanwhile in one transaction, keeping
// only the newest value of each; a busy database is tried again until it commits. Reads answer
// from the saves not yet committed first, so the game reads its own writes. A save that cannot
// be committed (full disk, read-only file) stays in memory and is tried again about once a
// second; each cause is reported once.
class StoreWriter final : public HostStore {
public:
    using Entry = SqliteHostStore::Entry;

    // Opens "<dataDir>/host.sqlite" twice (one connection answers reads, one commits) and checks
    // that a save can be committed. Null when not, with the line saying what is wrong and where.
    static std::unique_ptr<StoreWriter> open(const std::filesystem::path& dataDir, std::string& problem);

    ~StoreWriter() override;
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    void saveInt(const std::string& key, int value) override;
    void saveBool(const std::string& key, bool value) override;
    int getInt(const std::string& key, int defaultValue) override;
    bool getBool(const std::string& key, bool defaultValue) override;
    void saveIntArr(const std::string& key, const int* data, int rows, int columns) override;
    std::optional<std::vector<int>> getIntArr(const std::string& key, int rows, int columns) override;

    // The value under `key` as last saved, committed or not.
    std::optional<Entry> entry(const std::string& key);
    // Every value as last saved, ordered by key.
    std::vector<Entry> entries();

    // Lines about saves that could not be committed since the previous take: one per cause.
    std::vector<std::string> takeProblems();
    // True once any save could not be committed.
    bool hadFailures() const;
    // Waits until every save made so far is committed or has failed once; false when `limit`
    // passed first.
    bool waitUntilSettled(std::chrono::milliseconds limit);
    // Commits what is still waiting (for another process's lock, too, up to a limit) and stops
    // the thread; later saves are only kept in memory. None when everything was committed,
    // else the line naming the keys that were not and why.
    std::optional<std::string> close();

    const std::filesystem::path& file() const { return reader_->file(); }

private:
    StoreWriter(std::unique_ptr<SqliteHostStore> reader, std::unique_ptr<SqliteHostStore> committer);
    void save(Entry entry);
    std::optional<Entry> entryOfKind(const std::string& key, SqliteHostStore::Kind kind);
    void run();
    // Keys not committed, quoted and comma-separated (the caller holds the mutex).
    std::string waitingKeys() const;

    std::unique_ptr<SqliteHostStore> reader_;     // used by the caller's thread
    std::unique_ptr<SqliteHostStore> committer_;  // used by the writer thread

    mutable std::mutex mutex_;
    std::condition_variable wake_;     // a save arrived, or close() was called
    std::condition_variable settledChanged_;  // a batch was committed or failed
    std::map<std::string, Entry> pending_;   // saved, not yet taken by the thread
    std::map<std::string, Entry> inFlight_;  // taken: being committed, or failed and kept
    std::set<std::string> reportedCauses_;
    std::vector<std::string> problems_;
    std::string lastCause_;
    unsigned long saved_ = 0;    // saves made so far
    unsigned long settled_ = 0;  // of these, committed or failed once
    bool failed_ = false;
    bool stopping_ = false;
    bool closed_ = false;
    std::chrono::steady_clock::time_point giveUpAt_;
    std::thread thread_;
};

}  // namespace hexstars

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
#include <vector>

#include "Classes/host/HostStore.h"
#include "desktop/store/SqliteHostStore.h"
#include "desktop/store/StoreClosing.h"
#include "desktop/store/StoreResult.h"
#include "desktop/store/WriterThread.h"

namespace hexstars {

// The host store as the player's game uses it: a save returns at once, and a thread of the
// writer's own commits it, so no frame waits on the disk or on another process's lock. The
// thread wakes at each save and commits every key saved meanwhile in one transaction, keeping
// only the newest value of each; a busy database is tried again until it commits. A best score
// (saveHighest) and a count change (addToInt) are resolved against the value stored inside
// that transaction, so other players' saves are never undone. Reads answer from the saves not
// yet committed first, so the game reads its own writes. A save that cannot be committed (full
// disk, read-only file) stays in memory and is tried again about once a second; each cause is
// reported once. A file deleted or replaced during play is noticed at the next save: everything
// this player holds is written into the file now at the path.
class StoreWriter final : public HostStore {
public:
    using Entry = SqliteHostStore::Entry;

    // Opens "<dataDir>/host.sqlite" twice (one connection answers reads, one commits) and checks
    // that a save can be committed; when not, the error whose cause says what is wrong and where.
    static StoreResult<std::unique_ptr<StoreWriter>> open(const std::filesystem::path& dataDir);

    ~StoreWriter() override;
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    void saveInt(const std::string& key, int value) override;
    void saveBool(const std::string& key, bool value) override;
    int getInt(const std::string& key, int defaultValue) override;
    bool getBool(const std::string& key, bool defaultValue) override;
    void saveIntArr(const std::string& key, const int* data, int rows, int columns) override;
    std::optional<std::vector<int>> getIntArr(const std::string& key, int rows, int columns) override;
    void saveHighest(const std::string& key, int value) override;
    void addToInt(const std::string& key, int delta, int defaultValue) override;

    // The value under `key` as last saved, committed or not.
    std::optional<Entry> entry(const std::string& key);
    // Every value as last saved, ordered by key.
    std::vector<Entry> entries();

    // Lines about saves that could not be committed since the previous take: one per cause.
    std::vector<std::string> takeProblems();
    // Waits until every save made so far is committed or has failed once; false when `limit`
    // passed first.
    bool waitUntilSettled(std::chrono::milliseconds limit);
    // Commits what is still waiting (for another process's lock, too, up to a limit) and stops
    // the thread; later saves are only kept in memory. What was not committed names the keys and
    // why; a second close tells nothing more.
    StoreClosing close();


    const std::filesystem::path& file() const { return file_; }

private:
    // One save as the game made it: a value; the higher of it and the stored int; or a change
    // of the stored int (from defaultValue when there is none).
    struct Save {
        enum class Op { Replace, Highest, Add };
        Op op = Op::Replace;
        Entry entry;
        int defaultValue = 0;
    };
    // The saves of one key not yet committed, oldest first.
    using Saves = std::vector<Save>;

    StoreWriter(std::filesystem::path dataDir, std::shared_ptr<SqliteHostStore> reader,
                std::unique_ptr<SqliteHostStore> committer);
    void save(Save next);
    std::optional<Entry> entryOfKind(const std::string& key, SqliteHostStore::Kind kind);
    // The value of `key` as this player holds it (the caller holds the mutex); none when it
    // has no save of its own waiting, or holds it as never written.
    std::optional<std::optional<Entry>> heldLocked(const std::string& key) const;
    // The writer thread's step: commits what is waiting.
    WriterThread::Step step();
    // When the file was deleted or replaced: both connections moved to the file now at the path,
    // which is given every value this player holds. The error when that cannot be done yet.
    std::optional<StoreError> followReplacedFile();
    // Keys not committed, quoted and comma-separated (the caller holds the mutex).
    std::string waitingKeys() const;

    static void append(Saves& saves, Save next);
    // What `saves` leave over `stored`.
    static std::optional<Entry> applied(const Saves& saves, std::optional<Entry> stored);

    const std::filesystem::path dataDir_;
    const std::filesystem::path file_;
    std::shared_ptr<SqliteHostStore> reader_;     // used by the caller's thread; swapped under mutex_
    std::unique_ptr<SqliteHostStore> committer_;  // used by the writer thread

    mutable std::mutex mutex_;
    std::condition_variable settledChanged_;  // a batch was committed or failed
    std::map<std::string, Saves> pending_;   // saved, not yet taken by the thread
    std::map<std::string, Saves> inFlight_;  // taken: being committed, or failed and kept
    // For keys whose waiting saves depend on the stored value: that value as this player last
    // knew it (read at the first such save, or as its last commit left it).
    std::map<std::string, std::optional<Entry>> base_;
    std::set<std::string> reportedCauses_;
    std::vector<std::string> problems_;
    std::string lastCause_;
    StoreError::Kind lastKind_ = StoreError::Kind::Failed;
    unsigned long saved_ = 0;    // saves made so far
    unsigned long settled_ = 0;  // of these, committed or failed once
    bool failed_ = false;
    bool closed_ = false;
    std::unique_ptr<WriterThread> thread_;
};

}  // namespace hexstars

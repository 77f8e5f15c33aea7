#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

#include "desktop/store/StoreClosing.h"
#include "desktop/store/StoreError.h"
#include "desktop/store/WriterThread.h"
#include "engine/platform/SettingsStore.h"

namespace hexstars {

// The desktop's keeper of the settings file, which the player, a second player and the tools
// share. Every read sees the file as last committed by anyone; a write merges its changes into
// the file as it stands, under an exclusive lock on "<file>.lock", so no process undoes
// another's keys or counts. The player's writes are committed by a thread of the keeper's own
// (no frame waits on the lock or the disk); one that fails is kept and tried again about once a
// second, each cause reported once. Stale temporary files of killed writers are removed when the
// keeper opens.
class SharedSettingsFile final : public engine::SettingsStore::Backend {
public:
    static constexpr const char* kLockSuffix = ".lock";
    // How long a temporary file stays before it counts as a killed writer's.
    static constexpr auto kStaleAfter = std::chrono::seconds(60);

    // Now: each keep() writes before it returns (the tools). OnThread: a thread writes (the player).
    enum class Writing { Now, OnThread };

    SharedSettingsFile(std::string path, std::string header, Writing writing);
    ~SharedSettingsFile() override;
    SharedSettingsFile(const SharedSettingsFile&) = delete;
    SharedSettingsFile& operator=(const SharedSettingsFile&) = delete;

    std::map<std::string, int> load() override;
    bool keep(const engine::SettingsStore::Changes& changes) override;
    std::optional<std::string> readProblem() override;

    // Lines about writes that could not be committed since the previous take: one per cause.
    std::vector<std::string> takeProblems();
    // Waits until every change handed over so far is committed or has failed once; false when
    // `limit` passed first.
    bool waitUntilSettled(std::chrono::milliseconds limit);
    // Commits what is still waiting (waiting for another process's lock up to 10 s) and stops
    // the thread. What was not committed names the keys and why; a second close tells nothing
    // more.
    StoreClosing close();

    // Which file was read and when it was last changed: a file with the same stamp, changed
    // well before it was read, still holds what was read.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};  // the inode's change time, which no caller can set back
        bool operator==(const Stamp& other) const;
    };

private:
    // Brings committed_ up to the file as it stands (the caller holds mutex_).
    void refresh();
    // Moves the damaged file aside under the lock, unless a writer has replaced it meanwhile.
    void setAsideIfStillDamaged();
    // Merges `changes` into the file under the lock; the cause when it could not.
    std::optional<StoreError> commit(const engine::SettingsStore::Changes& changes);
    void removeStaleTemporaries();
    // The writing thread's step: commits what is waiting.
    WriterThread::Step step();
    void reportOnce(const std::string& line);
    std::string waitingKeys() const;

    const std::string path_;
    const std::string header_;
    const Writing writing_;

    mutable std::mutex mutex_;
    std::condition_variable settledChanged_;
    std::map<std::string, int> committed_;  // the file as last read
    Stamp stamp_;
    bool stampReusable_ = false;
    std::optional<std::string> readProblem_;
    std::string lastReadReport_;
    // The thread's: handed over, not yet taken; taken and being committed (or failed and kept).
    engine::SettingsStore::Changes queued_;
    engine::SettingsStore::Changes inFlight_;
    // While the thread renames its file into place: what that file holds.
    std::optional<std::map<std::string, int>> replacing_;
    std::set<std::string> reportedCauses_;
    std::vector<std::string> problems_;
    std::string lastCause_;
    StoreError::Kind lastKind_ = StoreError::Kind::Failed;
    unsigned long handedOver_ = 0;
    unsigned long settled_ = 0;
    bool failed_ = false;
    bool closed_ = false;
    std::unique_ptr<WriterThread> thread_;
};

}  // namespace hexstars

/*
 * Moves each value from pending_ to inFlight_ to the database, newest first when read back. A save
 * fills pending_ and wakes the thread, which merges it into inFlight_, writes a copy as one batch
 * and empties inFlight_ after the commit. Reads search the two maps in that order and then ask the
 * second connection. One mutex guards the maps, counters and flags, and it is released while
 * either connection works. The destructor calls close(), which joins the thread before any member
 * is destroyed.
 */
#include "desktop/store/StoreWriter.h"

#include <utility>

namespace hexstars {

namespace {

using Kind = SqliteHostStore::Kind;
using Result = SqliteHostStore::WriteOutcome::Result;

// The committing connection waits this long for a lock before the thread looks around again.
constexpr int kCommitterBusyTimeoutMs = 50;
// A disk that is full or a file made read-only may recover; the saves are tried again after this.
constexpr auto kRetryAfterFailure = std::chrono::seconds(1);
// At exit, how long the saves still waiting may wait for another process's lock.
constexpr auto kExitWaitForLock = std::chrono::seconds(10);

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

}  // namespace

std::unique_ptr<StoreWriter> StoreWriter::open(const std::filesystem::path& dataDir, std::string& problem) {
    // The committer opens first, so a damaged file has already been replaced when the reader opens
    // the same path.
    std::unique_ptr<SqliteHostStore> committer = SqliteHostStore::open(dataDir, &problem);
    if (!committer) {
        return nullptr;
    }
    // A lock held elsewhere does not keep the player from starting: its saves wait for it.
    committer->setBusyTimeout(kCommitterBusyTimeoutMs);
    if (std::optional<std::string> cannot = committer->writeProblem()) {
        problem = *cannot;
        return nullptr;
    }
    std::unique_ptr<SqliteHostStore> reader = SqliteHostStore::open(dataDir, &problem);
    if (!reader) {
        return nullptr;
    }
    return std::unique_ptr<StoreWriter>(new StoreWriter(std::move(reader), std::move(committer)));
}

StoreWriter::StoreWriter(std::unique_ptr<SqliteHostStore> reader, std::unique_ptr<SqliteHostStore> committer)
    : reader_(std::move(reader)), committer_(std::move(committer)) {
    // The thread starts in the body, once every member it uses has been constructed.
    thread_ = std::thread([this] { run(); });
}

StoreWriter::~StoreWriter() { close(); }

void StoreWriter::saveInt(const std::string& key, int value) {
    Entry entry;
    entry.key = key;
    entry.kind = Kind::Int;
    entry.value = value;
    save(std::move(entry));
}

void StoreWriter::saveBool(const std::string& key, bool value) {
    Entry entry;
    entry.key = key;
    entry.kind = Kind::Bool;
    entry.value = value ? 1 : 0;
    save(std::move(entry));
}

void StoreWriter::saveIntArr(const std::string& key, const int* data, int rows, int columns) {
    if (std::optional<Entry> entry = SqliteHostStore::intsEntry(key, data, rows, columns)) save(std::move(*entry));
}

// Counts calls, not keys: saving one key three times before the thread wakes adds 3 to saved_ but
// leaves one entry.
void StoreWriter::save(Entry entry) {
    {
        std::lock_guard lock(mutex_);
        std::string key = entry.key;
        pending_[key] = std::move(entry);
        ++saved_;
    }
    wake_.notify_one();
}

int StoreWriter::getInt(const std::string& key, int defaultValue) {
    auto found = entryOfKind(key, Kind::Int);
    return found ? found->value : defaultValue;
}

bool StoreWriter::getBool(const std::string& key, bool defaultValue) {
    auto found = entryOfKind(key, Kind::Bool);
    return found ? found->value != 0 : defaultValue;
}

std::optional<std::vector<int>> StoreWriter::getIntArr(const std::string& key, int, int) {
    auto found = entryOfKind(key, Kind::Ints);
    if (!found) {
        return std::nullopt;
    }
    return std::move(found->ints);
}

std::optional<StoreWriter::Entry> StoreWriter::entry(const std::string& key) {
    {
        std::lock_guard lock(mutex_);
        if (auto mine = pending_.find(key); mine != pending_.end()) return mine->second;
        if (auto mine = inFlight_.find(key); mine != inFlight_.end()) return mine->second;
    }
    // Committed before the maps were looked at: the thread empties inFlight_ only after a commit.
    return reader_->entry(key);
}

// A value of another kind counts as missing, so getInt on a key saved with saveBool gives the
// default. The line is logged at each such read.
std::optional<StoreWriter::Entry> StoreWriter::entryOfKind(const std::string& key, Kind kind) {
    auto found = entry(key);
    if (!found) {
        return std::nullopt;
    }
    if (found->kind != kind) {
        SqliteHostStore::report("host store: " + quoted(key) + " holds " + SqliteHostStore::kindName(found->kind) + ", not " +
                                SqliteHostStore::kindName(kind) + "; using the default");
        return std::nullopt;
    }
    return found;
}

std::vector<StoreWriter::Entry> StoreWriter::entries() {
    std::map<std::string, Entry> all;
    std::map<std::string, Entry> waiting;
    {
        // The maps are copied before the database is read. In the other order, a batch committed
        // in between would be missing from both: too new for the read, already gone from
        // inFlight_.
        std::lock_guard lock(mutex_);
        waiting = inFlight_;
        for (const auto& [key, entry] : pending_) waiting[key] = entry;
    }
    for (Entry& entry : reader_->entries()) {
        std::string key = entry.key;
        all[key] = std::move(entry);
    }
    // Waiting values replace stored ones, as they are newer.
    for (auto& [key, entry] : waiting) all[key] = std::move(entry);
    std::vector<Entry> list;
    list.reserve(all.size());
    for (auto& [key, entry] : all) list.push_back(std::move(entry));
    return list;
}

std::vector<std::string> StoreWriter::takeProblems() {
    std::lock_guard lock(mutex_);
    return std::exchange(problems_, {});
}

bool StoreWriter::hadFailures() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

// The target is fixed on entry, so saves made during the wait do not prolong it. A failed batch
// counts as settled, and closing ends the wait too, so true does not prove a commit.
bool StoreWriter::waitUntilSettled(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    const unsigned long target = saved_;
    return settledChanged_.wait_for(lock, limit, [&] { return settled_ >= target || closed_; });
}

// A key that failed and was saved again is in both maps; the map of keys lists it once and in
// order.
std::string StoreWriter::waitingKeys() const {
    std::map<std::string, bool> keys;
    for (const auto& [key, entry] : inFlight_) keys[key] = true;
    for (const auto& [key, entry] : pending_) keys[key] = true;
    std::string text;
    for (const auto& [key, unused] : keys) text += (text.empty() ? "" : ", ") + quoted(key);
    return text;
}

// Only the first call can return the line about lost keys; later ones, the destructor's included,
// return none. The mutex is released before the join because run() needs it to finish.
std::optional<std::string> StoreWriter::close() {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return std::nullopt;
        stopping_ = true;
        giveUpAt_ = std::chrono::steady_clock::now() + kExitWaitForLock;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    closed_ = true;
    settledChanged_.notify_all();
    if (inFlight_.empty() && pending_.empty()) return std::nullopt;
    return "could not save " + waitingKeys() + " in " + file().string() + ": " + lastCause_;
}

void StoreWriter::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        if (pending_.empty() && inFlight_.empty()) {
            if (stopping_) return;
            wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
            continue;
        }
        // Newer values overwrite those kept from a failed try: a=1 in flight with a=2 and b=3
        // pending gives a batch of a=2, b=3.
        for (auto& [key, entry] : pending_) inFlight_[key] = std::move(entry);
        pending_.clear();
        // Read under the same lock as the merge. If saved_ is 5 here and two saves arrive during
        // the commit, settled_ becomes 5 while saved_ is 7.
        const unsigned long taken = saved_;
        std::vector<Entry> batch;
        batch.reserve(inFlight_.size());
        // Copied, not moved, so reads still find these values in inFlight_ during the commit.
        for (const auto& [key, entry] : inFlight_) batch.push_back(entry);

        lock.unlock();
        const SqliteHostStore::WriteOutcome outcome = committer_->writeBatch(batch);
        lock.lock();

        if (outcome.result == Result::Committed) {
            inFlight_.clear();
            settled_ = taken;
            settledChanged_.notify_all();
            continue;
        }
        lastCause_ = outcome.cause;
        // Busy leaves settled_ alone, so waiters go on waiting; the next round also picks up newer
        // saves.
        if (outcome.result == Result::Busy) {
            // writeBatch has waited a little for the lock already; keep trying.
            if (stopping_ && std::chrono::steady_clock::now() >= giveUpAt_) return;
            continue;
        }
        failed_ = true;
        settled_ = taken;
        settledChanged_.notify_all();
        // A cause stays in the set after takeProblems(), so it is not reported again even for
        // other keys.
        if (reportedCauses_.insert(outcome.cause).second) {
            problems_.push_back("host store: cannot save " + waitingKeys() + " in " + file().string() + ": " + outcome.cause +
                                "; the game keeps the values and tries again");
        }
        if (stopping_) return;
        // Only close() cuts this pause short; new saves gather in pending_ meanwhile. After such a
        // wake the loop makes another attempt before giving up.
        wake_.wait_for(lock, kRetryAfterFailure, [&] { return stopping_; });
    }
}

}  // namespace hexstars

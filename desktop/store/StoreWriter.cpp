/*
 * Queues saves in memory, shows them to reads at once and commits them to SQLite in batches from a
 * writer thread. A save joins pending_; step() moves it to inFlight_, commits through one
 * connection and clears it only after success, while reads put both maps over what a second
 * connection finds. Rules such as "highest" and "add" stay rules until the commit, where they are
 * applied to the value found inside the transaction. mutex_ guards the maps, counters and reader_,
 * and is released while the database is read or written.
 */
#include "desktop/store/StoreWriter.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "desktop/store/KeyNames.h"

namespace hexstars {

namespace {

using Kind = SqliteHostStore::Kind;

// The committing connection waits this long for a lock before the thread looks around again.
constexpr int kCommitterBusyTimeoutMs = 50;

// A stored bool or array counts as no int, so a rule over such a key starts afresh and replaces it
// with an int.
std::optional<int> storedInt(const std::optional<SqliteHostStore::Entry>& entry) {
    if (!entry || entry->kind != Kind::Int) return std::nullopt;
    return entry->value;
}

// Adds in 64 bits because int overflow is undefined; INT_MAX plus 1 stays INT_MAX.
int clampedSum(int value, int delta) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + delta;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

}  // namespace

// Opens two connections to the same database, so that reads need not share the one that commits. A
// store that cannot be written is refused here, before any save is accepted.
StoreResult<std::unique_ptr<StoreWriter>> StoreWriter::open(const std::filesystem::path& dataDir) {
    StoreResult<std::unique_ptr<SqliteHostStore>> committer = SqliteHostStore::open(dataDir);
    if (!committer) return committer.error();
    // A lock held elsewhere does not keep the player from starting: its saves wait for it.
    (*committer)->setBusyTimeout(kCommitterBusyTimeoutMs);
    if (std::optional<StoreError> cannot = (*committer)->writeProblem()) return *cannot;
    StoreResult<std::unique_ptr<SqliteHostStore>> reader = SqliteHostStore::open(dataDir);
    if (!reader) return reader.error();
    return std::unique_ptr<StoreWriter>(new StoreWriter(dataDir, reader.take(), committer.take()));
}

// file_ has to be declared before committer_: members are initialised in declaration order, and
// the committer argument is null once moved from. The thread is made last because step() uses the
// other members.
StoreWriter::StoreWriter(std::filesystem::path dataDir, std::shared_ptr<SqliteHostStore> reader,
                         std::unique_ptr<SqliteHostStore> committer)
    : dataDir_(std::move(dataDir)),
      file_(committer->file()),
      reader_(std::move(reader)),
      committer_(std::move(committer)) {
    thread_ = std::make_unique<WriterThread>([this] { return step(); });
}

// Drops the result of close(), so an owner who wants to know what stayed unsaved calls close()
// first.
StoreWriter::~StoreWriter() { close(); }

// Keeps a key's list short without changing its outcome. Merged adds keep the first default, which
// is enough because the first add already leaves an int for the next one. Highest and Add are not
// merged with each other, since their order matters: over a stored 8, "highest 10, add 5" gives
// 15, but "add 5, highest 10" gives 13.
void StoreWriter::append(Saves& saves, Save next) {
    if (next.op == Save::Op::Replace || saves.empty()) {
        if (next.op == Save::Op::Replace) saves.clear();
        saves.push_back(std::move(next));
        return;
    }
    Save& last = saves.back();
    const bool lastIsInt = last.entry.kind == Kind::Int;
    if (last.op == next.op && next.op == Save::Op::Highest) {
        last.entry.value = std::max(last.entry.value, next.entry.value);
        return;
    }
    if (last.op == next.op && next.op == Save::Op::Add) {
        last.entry.value = clampedSum(last.entry.value, next.entry.value);
        return;
    }
    if (last.op == Save::Op::Replace && lastIsInt) {
        // A value followed by a rule over it is that rule's value.
        last.entry = *applied({next}, last.entry);
        return;
    }
    saves.push_back(std::move(next));
}

// Replays the saves in order, each over the result of the one before. With nothing stored, an add
// of 5 with default 100 gives 105, and a following highest of 90 leaves it at 105. The result is
// none only when there are no saves and nothing was stored.
std::optional<StoreWriter::Entry> StoreWriter::applied(const Saves& saves, std::optional<Entry> stored) {
    for (const Save& save : saves) {
        Entry result = save.entry;
        if (save.op == Save::Op::Highest) {
            const std::optional<int> kept = storedInt(stored);
            result.value = kept ? std::max(*kept, save.entry.value) : save.entry.value;
        } else if (save.op == Save::Op::Add) {
            result.value = clampedSum(storedInt(stored).value_or(save.defaultValue), save.entry.value);
        }
        stored = std::move(result);
    }
    return stored;
}

void StoreWriter::saveInt(const std::string& key, int value) {
    Save next;
    next.entry.key = key;
    next.entry.kind = Kind::Int;
    next.entry.value = value;
    save(std::move(next));
}

void StoreWriter::saveBool(const std::string& key, bool value) {
    Save next;
    next.entry.key = key;
    next.entry.kind = Kind::Bool;
    next.entry.value = value ? 1 : 0;
    save(std::move(next));
}

void StoreWriter::saveIntArr(const std::string& key, const int* data, int rows, int columns) {
    std::optional<Entry> entry = SqliteHostStore::intsEntry(key, data, rows, columns);
    if (!entry) return;
    Save next;
    next.entry = std::move(*entry);
    save(std::move(next));
}

void StoreWriter::saveHighest(const std::string& key, int value) {
    Save next;
    next.op = Save::Op::Highest;
    next.entry.key = key;
    next.entry.kind = Kind::Int;
    next.entry.value = value;
    save(std::move(next));
}

// The entry carries the delta, not a sum; the default matters only if the key holds no int when
// the rule is applied.
void StoreWriter::addToInt(const std::string& key, int delta, int defaultValue) {
    Save next;
    next.op = Save::Op::Add;
    next.entry.key = key;
    next.entry.kind = Kind::Int;
    next.entry.value = delta;
    next.defaultValue = defaultValue;
    save(std::move(next));
}

// A rule needs a base value before reads can show its result. It is fetched only for the first
// waiting save of a key, and with the mutex released, so a slow read does not hold up the writer
// thread.
void StoreWriter::save(Save next) {
    const std::string key = next.entry.key;
    std::shared_ptr<SqliteHostStore> reader;
    bool needsBase = false;
    {
        std::lock_guard lock(mutex_);
        needsBase = next.op != Save::Op::Replace && !pending_.count(key) && !inFlight_.count(key);
        reader = reader_;
    }
    // Nothing of this key is waiting, so the thread does not write it meanwhile: the stored
    // value read here is the one the game's reads show until this save is committed.
    std::optional<Entry> base = needsBase ? reader->entry(key) : std::nullopt;
    {
        std::lock_guard lock(mutex_);
        if (needsBase) base_[key] = std::move(base);
        append(pending_[key], std::move(next));
        ++saved_;
    }
    thread_->wake();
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

// Call with mutex_ held. The outer optional is none when no save of the key waits, which sends the
// caller to the database. Pending saves are appended to a copy of the in-flight ones, so looking
// changes neither map.
std::optional<std::optional<StoreWriter::Entry>> StoreWriter::heldLocked(const std::string& key) const {
    Saves saves;
    if (auto taken = inFlight_.find(key); taken != inFlight_.end()) saves = taken->second;
    if (auto mine = pending_.find(key); mine != pending_.end()) {
        for (const Save& save : mine->second) append(saves, save);
    }
    if (saves.empty()) return std::nullopt;
    std::optional<Entry> base;
    if (auto known = base_.find(key); known != base_.end()) base = known->second;
    return applied(saves, base);
}

std::optional<StoreWriter::Entry> StoreWriter::entry(const std::string& key) {
    std::shared_ptr<SqliteHostStore> reader;
    {
        std::lock_guard lock(mutex_);
        if (std::optional<std::optional<Entry>> held = heldLocked(key)) return *held;
        reader = reader_;
    }
    // Committed before the maps were looked at: the thread empties inFlight_ only after a commit.
    return reader->entry(key);
}

// A key without a value gives none silently; only a value of another kind is logged.
std::optional<StoreWriter::Entry> StoreWriter::entryOfKind(const std::string& key, Kind kind) {
    auto found = entry(key);
    if (!found) {
        return std::nullopt;
    }
    if (found->kind != kind) {
        SqliteHostStore::report("host store: " + quotedKey(key) + " holds " + SqliteHostStore::kindName(found->kind) + ", not " +
                                SqliteHostStore::kindName(kind) + "; using the default");
        return std::nullopt;
    }
    return found;
}

std::vector<StoreWriter::Entry> StoreWriter::entries() {
    std::map<std::string, std::optional<Entry>> waiting;
    std::shared_ptr<SqliteHostStore> reader;
    {
        // The waiting values are copied before the database is read. The other way round, a save
        // committed in between would be missing from both.
        std::lock_guard lock(mutex_);
        for (const auto& [key, saves] : inFlight_) waiting[key] = *heldLocked(key);
        for (const auto& [key, saves] : pending_) waiting[key] = *heldLocked(key);
        reader = reader_;
    }
    std::map<std::string, Entry> all;
    for (Entry& entry : reader->entries()) {
        std::string key = entry.key;
        all[key] = std::move(entry);
    }
    for (auto& [key, entry] : waiting) {
        if (entry) all[key] = std::move(*entry);
    }
    std::vector<Entry> list;
    list.reserve(all.size());
    for (auto& [key, entry] : all) list.push_back(std::move(entry));
    return list;
}

std::vector<std::string> StoreWriter::takeProblems() {
    std::lock_guard lock(mutex_);
    return std::exchange(problems_, {});
}

// Waits only for saves made before the call. If step() took the queue at count 7 and two more
// saves followed, a caller with target 7 is released and one with target 9 waits on. A failed
// write also counts as settled; a busy one does not.
bool StoreWriter::waitUntilSettled(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    const unsigned long target = saved_;
    return settledChanged_.wait_for(lock, limit, [&] { return settled_ >= target || closed_; });
}

// Call with mutex_ held. The set names a key once even if it waits in both maps.
std::string StoreWriter::waitingKeys() const {
    std::set<std::string> keys;
    for (const auto& [key, saves] : inFlight_) keys.insert(key);
    for (const auto& [key, saves] : pending_) keys.insert(key);
    return quotedKeys(keys);
}

StoreClosing StoreWriter::close() {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return {};
    }
    // The mutex is not held here, since a step still running needs it to finish.
    thread_->stop();
    std::lock_guard lock(mutex_);
    closed_ = true;
    settledChanged_.notify_all();
    StoreClosing closing;
    closing.failedOnTheWay = failed_;
    if (inFlight_.empty() && pending_.empty()) return closing;
    closing.unsaved = StoreError{lastKind_, "could not save " + waitingKeys() + " in " + file_.string() + ": " + lastCause_};
    return closing;
}

// Copies the old connection's entries into the file now at the path. The members are swapped only
// after that write succeeds, so an error leaves the old connections in use. Readers hold their own
// shared pointer, so a read under way keeps the old reader alive.
std::optional<StoreError> StoreWriter::followReplacedFile() {
    std::map<std::string, Entry> held;
    for (Entry& entry : committer_->entries()) {
        std::string key = entry.key;
        held[key] = std::move(entry);
    }
    StoreResult<std::unique_ptr<SqliteHostStore>> opened = SqliteHostStore::open(dataDir_);
    if (!opened) return opened.error();
    std::unique_ptr<SqliteHostStore> committer = opened.take();
    opened = SqliteHostStore::open(dataDir_);
    if (!opened) return opened.error();
    std::shared_ptr<SqliteHostStore> reader = opened.take();
    committer->setBusyTimeout(kCommitterBusyTimeoutMs);
    std::vector<std::string> keys;
    for (const auto& [key, entry] : held) keys.push_back(key);
    // What this player last committed and read wins over what the file now there holds.
    const auto resolve = [&](const std::string& key, const std::optional<Entry>&) -> std::optional<Entry> { return held[key]; };
    if (std::optional<StoreError> error = committer->writeBatch(keys, resolve)) return error;
    std::lock_guard lock(mutex_);
    committer_ = std::move(committer);
    reader_ = std::move(reader);
    problems_.push_back("host store: " + file_.string() + " was deleted or replaced while the game ran; the " +
                        std::to_string(held.size()) + " values this player holds are written into the file now there");
    return std::nullopt;
}

WriterThread::Step StoreWriter::step() {
    using Step = WriterThread::Step;
    std::unique_lock lock(mutex_);
    if (pending_.empty() && inFlight_.empty()) return Step::Idle;
    // Saves of a failed or busy step are still in inFlight_; newer ones go behind them, so order
    // survives a retry.
    for (auto& [key, saves] : pending_) {
        for (Save& save : saves) append(inFlight_[key], std::move(save));
    }
    pending_.clear();
    const unsigned long taken = saved_;
    // A copy, because the commit runs unlocked while reads go on using inFlight_.
    std::map<std::string, Saves> batch = inFlight_;

    lock.unlock();
    std::optional<StoreError> error;
    if (committer_->replacedOnDisk()) error = followReplacedFile();
    std::map<std::string, Entry> results;
    if (!error) {
        std::vector<std::string> keys;
        for (const auto& [key, saves] : batch) keys.push_back(key);
        error = committer_->writeBatch(keys, [&](const std::string& key, const std::optional<Entry>& stored) {
            // Uses the value found in the transaction, not base_, which serves only reads.
            std::optional<Entry> value = applied(batch[key], stored);
            if (value) results[key] = *value;
            return value;
        });
    }
    // A WAL grown on a nearly full disk keeps its room until it is truncated.
    if (error && error->kind == StoreError::Kind::NoRoom) committer_->checkpointAndTruncate();
    lock.lock();

    if (!error) {
        inFlight_.clear();
        // Saves made meanwhile that depend on the stored value build on what was committed.
        for (const auto& [key, value] : results) {
            // With 10 stored, an add of 5 committed and an add of 3 made meanwhile, the base
            // becomes 15 and reads show 18; the old base would show 13.
            if (pending_.count(key)) {
                base_[key] = value;
            } else {
                base_.erase(key);
            }
        }
        settled_ = taken;
        settledChanged_.notify_all();
        return Step::Written;
    }
    lastCause_ = error->cause;
    lastKind_ = error->kind;
    // Busy leaves the saves in flight, wakes no waiter and reports no problem.
    if (error->kind == StoreError::Kind::Busy) return Step::Busy;
    failed_ = true;
    settled_ = taken;
    settledChanged_.notify_all();
    // Each distinct cause is reported once, however often the retry fails with it.
    if (reportedCauses_.insert(error->cause).second) {
        problems_.push_back("host store: cannot save " + waitingKeys() + " in " + file_.string() + ": " + error->cause +
                            "; the game keeps the values and tries again");
    }
    return Step::Failed;
}

}  // namespace hexstars

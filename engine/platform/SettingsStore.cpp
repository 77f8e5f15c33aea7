/*
 * Buffers integer writes by key and hands them to a backend in one batch at flush; the built-in
 * backend merges that batch into the file as it then stands on disk and replaces the file whole.
 * Reads lay the pending changes over what the backend loads, so a caller sees its own writes
 * before they are flushed. A file or backend has to be set before flush can succeed, and setting
 * one drops the writes still pending. The store takes no lock around its maps, so callers on
 * several threads must take turns.
 */
#include "engine/platform/SettingsStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/SettingsFile.h"

namespace engine {

namespace {

// Device and inode tell a file renamed into place from the old one; size and modification time, to
// the nanosecond, tell an edit made in place.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// The file of one process: read again only when it changed on disk (a browser page's other tab
// may write it), written whole at each flush with the changes applied to it as it stands.
class PlainFile final : public SettingsStore::Backend {
public:
    // Reads at once, so a damaged file is moved aside as soon as the file is set, not at the first
    // getInt.
    PlainFile(std::string path, std::string header) : path_(std::move(path)), header_(std::move(header)) { read(); }

    std::map<std::string, int> load() override {
        if (changedOnDisk()) read();
        return values_;
    }

    bool keep(const SettingsStore::Changes& changes) override {
        // A recorded problem forces a new read even when the file looks the same, because a change
        // of permissions alters none of the fields sameFile compares.
        if (problem_ || changedOnDisk()) read();
        if (problem_) {
            warn("SettingsStore: cannot read '%s' (%s); not writing over it", path_.c_str(), problem_->c_str());
            return false;
        }
        // Works on a copy, so values_ still matches the disk when the write below fails.
        std::map<std::string, int> merged = values_;
        for (const auto& [key, change] : changes) {
            // Looked up with find so that a missing key stays distinct from a kept 0: a delta of 2
            // with default 5 gives 7 for a missing key but 2 over a kept 0.
            auto kept = merged.find(key);
            merged[key] = change.appliedTo(kept == merged.end() ? std::nullopt : std::optional<int>(kept->second));
        }
        std::string problem;
        if (!SettingsFile::replace(path_, SettingsFile::format(header_, merged), problem)) {
            // One line per cause, however often the game flushes.
            if (problem != lastWriteProblem_) warn("SettingsStore: cannot write '%s': %s; it is unchanged", path_.c_str(), problem.c_str());
            lastWriteProblem_ = problem;
            return false;
        }
        lastWriteProblem_.clear();
        values_ = std::move(merged);
        // Takes note of the file just written; otherwise the next load would take our own write
        // for a foreign change and read it back.
        remember();
        return true;
    }

    std::optional<std::string> readProblem() override {
        if (changedOnDisk()) read();
        return problem_;
    }

private:
    // A file that appeared or vanished counts as changed; one that was absent and still is does
    // not.
    bool changedOnDisk() const {
        struct stat info {};
        const bool there = ::stat(path_.c_str(), &info) == 0;
        if (there != seen_.has_value()) return true;
        return there && !sameFile(info, *seen_);
    }

    void remember() {
        struct stat info {};
        seen_.reset();
        if (::stat(path_.c_str(), &info) == 0) seen_ = info;
    }

    void read() {
        // The stat comes before the read: a write landing between the two then shows up as a
        // change next time, whereas a later stat would hide it.
        remember();
        SettingsFile::Read file = SettingsFile::read(path_, header_);
        // The old problem is kept for comparison, so finding the same cause again does not log
        // this warning again.
        const std::optional<std::string> before = std::exchange(problem_, std::nullopt);
        if (file.state == SettingsFile::Read::State::Unreadable) {
            if (before != file.problem) {
                warn("SettingsStore: cannot read '%s' (%s); using defaults and not writing over it", path_.c_str(),
                    file.problem.c_str());
            }
            problem_ = file.problem;
            values_.clear();
            return;
        }
        values_ = std::move(file.values);
        // A missing file returns here with no problem set, so the first flush is free to create
        // it.
        if (file.state != SettingsFile::Read::State::Damaged) return;
        std::string why;
        const std::string aside = SettingsFile::moveAside(path_, why);
        if (aside.empty()) {
            // With problem_ set, keep refuses to write, which protects the damaged file as the
            // sole copy. The next keep reads again and so retries the move.
            problem_ = "it is damaged (" + file.problem + ") and cannot be moved aside (" + why + ")";
            warn("SettingsStore: '%s' is damaged (%s) and cannot be moved aside (%s); using defaults and not writing over it",
                path_.c_str(), file.problem.c_str(), why.c_str());
            return;
        }
        // The rename emptied the path, so the stat taken above is out of date and would cause a
        // needless second read.
        remember();
        warn("SettingsStore: '%s' is damaged (%s); kept as '%s', using defaults", path_.c_str(), file.problem.c_str(),
            aside.c_str());
    }

    std::string path_;
    std::string header_;
    std::map<std::string, int> values_;
    std::optional<std::string> problem_;
    std::optional<struct stat> seen_;  // the file last read or written
    // Emptied by a successful write, so the same cause is logged again if it returns later.
    std::string lastWriteProblem_;
};

}  // namespace

// The sum is made in 64 bits and clamped, since int overflow is undefined: a kept 2147483647 plus
// 1 stays 2147483647.
int SettingsStore::Change::appliedTo(std::optional<int> kept) const {
    if (!isDelta) return value;
    const std::int64_t sum = static_cast<std::int64_t>(kept.value_or(defaultValue)) + value;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// A later set replaces whatever came before. A delta after a set folds into it: set 10, then +3,
// becomes set 13. Two deltas add up and the first one's default stays: +2 from 5, then +3 from 9,
// becomes +5 from 5, which gives 10 when nothing is kept.
SettingsStore::Change SettingsStore::Change::then(const Change& later) const {
    if (!later.isDelta) return later;
    Change combined = *this;
    if (!isDelta) {
        combined.value = later.appliedTo(value);
        return combined;
    }
    const std::int64_t sum = static_cast<std::int64_t>(value) + later.value;
    combined.value = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
    return combined;
}

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

bool SettingsStore::isValidKey(const std::string& key) { return SettingsFile::isValidKey(key); }

void SettingsStore::setFile(const std::string& path, const std::string& header) {
    setBackend(nullptr, path, header);
}

void SettingsStore::setBackend(Backend* backend, const std::string& path, const std::string& header) {
    // The host's listener belongs to the host, not to one file: it stays.
    FlushListener listener = std::move(flushListener_);
    // Runs before the new members are stored because it clears them, pending writes included.
    reset();
    flushListener_ = std::move(listener);
    path_ = path;
    header_ = header;
    hostBackend_ = backend;
    if (!backend) plainBackend_ = std::make_unique<PlainFile>(path, header);
    backend_ = backend ? backend : plainBackend_.get();
}

// A pending set answers without asking the backend. A pending delta needs the kept value and, when
// there is none, starts from its own default, not the caller's: addInt of 2 from 5, then getInt
// with default 0, gives 7.
int SettingsStore::getInt(const std::string& key, int defaultValue) {
    auto mine = pending_.find(key);
    if (mine != pending_.end() && !mine->second.isDelta) return mine->second.value;
    std::optional<int> kept;
    if (backend_) {
        const std::map<std::string, int> values = backend_->load();
        if (auto found = values.find(key); found != values.end()) kept = found->second;
    }
    if (mine != pending_.end()) return mine->second.appliedTo(kept);
    return kept.value_or(defaultValue);
}

void SettingsStore::setInt(const std::string& key, int value) {
    if (!isValidKey(key)) {
        warn("SettingsStore: refused key '%s' (keys hold no spaces or control characters)", key.c_str());
        return;
    }
    pending_[key] = Change{false, value, 0};
}

void SettingsStore::addInt(const std::string& key, int delta, int defaultValue) {
    if (!isValidKey(key)) {
        warn("SettingsStore: refused key '%s' (keys hold no spaces or control characters)", key.c_str());
        return;
    }
    const Change change{true, delta, defaultValue};
    auto mine = pending_.find(key);
    // The map holds one change per key, so an earlier pending one is combined with the new one
    // instead of being lost.
    pending_[key] = mine == pending_.end() ? change : mine->second.then(change);
}

bool SettingsStore::flush() {
    if (!backend_) {
        warn("SettingsStore: flush without a file; nothing written");
        return false;
    }
    if (pending_.empty()) return true;
    if (!backend_->keep(pending_)) return false;
    // Cleared as soon as the keeper has taken them, before the listener runs: a delta handed over
    // twice would be counted twice.
    pending_.clear();
    return flushListener_ ? flushListener_(path_) : true;
}

std::map<std::string, int> SettingsStore::entries() {
    std::map<std::string, int> all = backend_ ? backend_->load() : std::map<std::string, int>{};
    for (const auto& [key, change] : pending_) {
        auto kept = all.find(key);
        all[key] = change.appliedTo(kept == all.end() ? std::nullopt : std::optional<int>(kept->second));
    }
    return all;
}

std::vector<std::string> SettingsStore::keys() {
    std::vector<std::string> out;
    for (const auto& [key, value] : entries()) out.push_back(key);
    return out;
}

std::optional<std::string> SettingsStore::readProblem() {
    return backend_ ? backend_->readProblem() : std::nullopt;
}

// backend_ may point at the object plainBackend_ owns, so both go together; a host's backend is
// just forgotten, not deleted.
void SettingsStore::reset() {
    path_.clear();
    header_.clear();
    backend_ = nullptr;
    hostBackend_ = nullptr;
    plainBackend_.reset();
    pending_.clear();
    flushListener_ = nullptr;
}

}  // namespace engine

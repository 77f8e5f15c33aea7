/*
 * Keeps named integers in one file that several processes read and write, and lays changes not yet
 * on disk over what it read. keep() either commits at once or queues the changes, which step()
 * moves from queued_ to inFlight_ and passes to commit(). commit() takes the file lock, reads the
 * file afresh, merges and replaces it, while load() answers from the last read plus both sets of
 * pending changes. mutex_ guards the shared state and is taken inside the file lock; commit()
 * locks it itself, so it must be called without it.
 */
#include "desktop/store/SharedSettingsFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

#include "desktop/store/KeyNames.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsFile.h"

namespace hexstars {

namespace {

using engine::SettingsFile;
using Changes = engine::SettingsStore::Changes;

// File systems stamp modification times coarsely (a clock tick, on some a second or two): a
// file replaced this soon after the one that was read may carry the very same stamp.
constexpr long kSettledSeconds = 2;
// A writer holds the lock for one read and one small write; one that holds it longer is stuck.
constexpr long kLockWaitMs = 10000;
// The player's thread looks around this often while another process holds the lock.
constexpr long kThreadLockWaitMs = 200;

constexpr useconds_t kLockRetryUs = 2000;

timespec now() {
    timespec time{};
    ::clock_gettime(CLOCK_REALTIME, &time);
    return time;
}

SharedSettingsFile::Stamp stampOf(const struct stat& info) {
    SharedSettingsFile::Stamp stamp;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    stamp.changed = info.st_ctim;
    return stamp;
}

// Both times must be more than two whole seconds older than the read. With a read at second 103, a
// file changed at 100 is settled (3 > 2) and one changed at 101 is not.
bool settledBefore(const SharedSettingsFile::Stamp& stamp, const timespec& readAt) {
    return readAt.tv_sec - stamp.modified.tv_sec > kSettledSeconds && readAt.tv_sec - stamp.changed.tv_sec > kSettledSeconds;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// "/a/b.txt" gives "/a", "/b.txt" gives "/" and a bare "b.txt" gives ".", so the result can always
// be opened as a folder.
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void applyChanges(std::map<std::string, int>& values, const Changes& changes) {
    for (const auto& [key, change] : changes) {
        auto kept = values.find(key);
        // An absent key is passed as nullopt, so the change can tell "never stored" from a stored
        // 0.
        values[key] = change.appliedTo(kept == values.end() ? std::nullopt : std::optional<int>(kept->second));
    }
}

void append(Changes& into, const Changes& later) {
    for (const auto& [key, change] : later) {
        auto earlier = into.find(key);
        // The earlier change comes first in then(): the combined change has to stand for both in
        // the order they were made.
        into[key] = earlier == into.end() ? change : earlier->second.then(change);
    }
}

// "settings.txt.Ab12Cd": a temporary file of the writer (mkstemp's six characters).
bool isTemporaryName(const std::string& name, const std::string& base) {
    // The seven extra characters are the dot and mkstemp's six. For "settings.txt" (12) only names
    // of 19 characters pass, so "settings.txt.lock" (17) is never taken for a temporary file.
    if (name.size() != base.size() + 7 || name.compare(0, base.size() + 1, base + ".") != 0) return false;
    for (std::size_t i = base.size() + 1; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

// Holds an exclusive lock on a file beside the settings for as long as it lives.
class FileLock {
public:
    // Tries the lock without blocking and sleeps between tries, so the wait has a limit; callers
    // must check held(). flock belongs to the opened descriptor, so a second FileLock on the same
    // path in this process is shut out as well.
    FileLock(const std::string& path, long waitMs) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
        if (fd_ < 0) {
            problem_ = std::strerror(errno);
            return;
        }
        for (long waitedUs = 0; ::flock(fd_, LOCK_EX | LOCK_NB) != 0;) {
            if (errno == EINTR) continue;
            // Only the sleeps are counted, not the time that passes: a limit of 200 ms is 200000
            // us, reached after 100 sleeps of 2000 us. Errors other than a held lock end the wait
            // at once.
            if (errno != EWOULDBLOCK || waitedUs >= waitMs * 1000) {
                // errno is read before release(), whose close() may overwrite it.
                busy_ = errno == EWOULDBLOCK;
                problem_ = busy_ ? "another process holds it" : std::strerror(errno);
                release();
                return;
            }
            ::usleep(kLockRetryUs);
            waitedUs += kLockRetryUs;
        }
    }
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    bool busy() const { return busy_; }
    const std::string& problem() const { return problem_; }

private:
    void release() {
        if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
        fd_ = -1;
    }

    int fd_ = -1;
    bool busy_ = false;
    std::string problem_;
};

}  // namespace

bool SharedSettingsFile::Stamp::operator==(const Stamp& other) const {
    return device == other.device && inode == other.inode && size == other.size && sameTime(modified, other.modified) &&
           sameTime(changed, other.changed);
}

SharedSettingsFile::SharedSettingsFile(std::string path, std::string header, Writing writing)
    : path_(std::move(path)), header_(std::move(header)), writing_(writing) {
    // The order matters: a damaged file is moved aside before the first refresh(), and the thread
    // starts last because step() uses the other members. With Writing::Now thread_ stays null.
    removeStaleTemporaries();
    if (SettingsFile::read(path_, header_).state == SettingsFile::Read::State::Damaged) setAsideIfStillDamaged();
    {
        std::lock_guard lock(mutex_);
        refresh();
    }
    if (writing_ == Writing::OnThread) thread_ = std::make_unique<WriterThread>([this] { return step(); });
}

// Drops what close() reports; an owner that wants to know about unsaved keys calls close() first.
SharedSettingsFile::~SharedSettingsFile() { close(); }

void SharedSettingsFile::removeStaleTemporaries() {
    const std::string folder = directoryOf(path_);
    const std::string base = nameOf(path_);
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    // With the 60 s limit, at time 1000 a file modified at 939 is stale and one modified at 940 is
    // not.
    const time_t staleBefore = std::time(nullptr) - static_cast<time_t>(kStaleAfter.count());
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!isTemporaryName(name, base)) continue;
        const std::string file = folder + "/" + name;
        // O_NOFOLLOW refuses symbolic links, and O_NONBLOCK keeps a FIFO with a matching name from
        // hanging the open; the S_ISREG check then rules it out.
        const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        // A writer holds its temporary file locked until it is renamed into place.
        const bool stale = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime < staleBefore &&
                           ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (stale && ::unlink(file.c_str()) == 0) {
            engine::warn("SettingsStore: removed '%s', left by a writer that was stopped", file.c_str());
        }
        ::close(fd);
    }
    ::closedir(listing);
}

void SharedSettingsFile::refresh() {
    // The read is skipped only when the last one succeeded, the file was already settled then, and
    // its stamp is unchanged. In that case committed_ still holds and readProblem_ is already
    // empty.
    if (stampReusable_) {
        struct stat info {};
        if (::stat(path_.c_str(), &info) == 0 && stampOf(info) == stamp_) return;
    }
    stampReusable_ = false;
    // Taken before the read, so a change made while reading counts as recent and the stamp is not
    // reused.
    const timespec readAt = now();
    SettingsFile::Read file = SettingsFile::read(path_, header_);
    readProblem_.reset();
    switch (file.state) {
        case SettingsFile::Read::State::Missing:
            committed_.clear();
            lastReadReport_.clear();
            return;
        case SettingsFile::Read::State::Read:
            committed_ = std::move(file.values);
            stamp_ = stampOf(file.info);
            stampReusable_ = settledBefore(stamp_, readAt);
            lastReadReport_.clear();
            return;
        case SettingsFile::Read::State::Damaged:
            // The next write sets it aside under the lock; until then reads give defaults.
            committed_.clear();
            return;
        case SettingsFile::Read::State::Unreadable:
            // What was read last stays: the game goes on with the values it knew.
            readProblem_ = "cannot read '" + path_ + "' (" + file.problem + ")";
            // refresh() runs on every load(), so the same problem is logged once; a successful
            // read or a missing file clears the memory of it.
            if (lastReadReport_ != *readProblem_) {
                lastReadReport_ = *readProblem_;
                engine::warn("SettingsStore: %s; using defaults and not writing over it", readProblem_->c_str());
            }
            return;
    }
}

void SharedSettingsFile::setAsideIfStillDamaged() {
    FileLock lock(path_ + kLockSuffix, kLockWaitMs);
    if (!lock.held()) {
        engine::warn("SettingsStore: '%s' is damaged and cannot be locked to be moved aside (%s); using defaults and not writing over it",
                    path_.c_str(), lock.problem().c_str());
        return;
    }
    // The constructor saw the damage without the lock. Only a second read under it shows whether
    // the file to be moved is still the damaged one.
    SettingsFile::Read file = SettingsFile::read(path_, header_);
    if (file.state != SettingsFile::Read::State::Damaged) return;  // a writer replaced it meanwhile
    std::string why;
    const std::string aside = SettingsFile::moveAside(path_, why);
    if (aside.empty()) {
        engine::warn("SettingsStore: '%s' is damaged (%s) and cannot be moved aside (%s); using defaults and not writing over it",
                    path_.c_str(), file.problem.c_str(), why.c_str());
        return;
    }
    engine::warn("SettingsStore: '%s' is damaged (%s); kept as '%s', using defaults", path_.c_str(), file.problem.c_str(),
                aside.c_str());
}

// Pending changes go on in the order they were made: the file, then inFlight_, then queued_. The
// caller thus sees its own keep() before it reaches the disk.
std::map<std::string, int> SharedSettingsFile::load() {
    std::lock_guard lock(mutex_);
    std::map<std::string, int> values;
    if (replacing_) {
        // The new file may already be in place while inFlight_ is not yet cleared. Reading it and
        // applying inFlight_ again would count those changes twice.
        values = *replacing_;  // holds inFlight_ already
    } else {
        refresh();
        values = committed_;
        applyChanges(values, inFlight_);
    }
    applyChanges(values, queued_);
    return values;
}

std::optional<std::string> SharedSettingsFile::readProblem() {
    std::lock_guard lock(mutex_);
    refresh();
    return readProblem_;
}

// With Writing::Now the result tells whether the file was written. With Writing::OnThread true
// means only that the changes are queued; a later failure shows up in takeProblems() and close().
bool SharedSettingsFile::keep(const Changes& changes) {
    if (writing_ == Writing::Now) {
        std::optional<StoreError> error = commit(changes);
        if (error) engine::warn("SettingsStore: %s", error->cause.c_str());
        return !error;
    }
    {
        std::lock_guard lock(mutex_);
        if (closed_) {
            engine::warn("SettingsStore: the settings are closed; %zu changes are not kept", changes.size());
            return false;
        }
        append(queued_, changes);
        // Counts calls, not keys; waitUntilSettled() compares it with settled_.
        ++handedOver_;
    }
    thread_->wake();
    return true;
}

std::optional<StoreError> SharedSettingsFile::commit(const Changes& changes) {
    const auto failure = [](std::string cause) { return StoreError{StoreError::Kind::Failed, std::move(cause)}; };
    FileLock lock(path_ + kLockSuffix, writing_ == Writing::Now ? kLockWaitMs : kThreadLockWaitMs);
    if (!lock.held()) {
        const std::string cause = "cannot lock '" + path_ + kLockSuffix + "' (" + lock.problem() + ")";
        return StoreError{lock.busy() ? StoreError::Kind::Busy : StoreError::Kind::Failed, cause};
    }
    SettingsFile::Read file = SettingsFile::read(path_, header_);
    // Writing now would replace values that could not be read, so the changes stay uncommitted.
    if (file.state == SettingsFile::Read::State::Unreadable) return failure("cannot read '" + path_ + "' (" + file.problem + ")");
    if (file.state == SettingsFile::Read::State::Damaged) {
        std::string why;
        const std::string aside = SettingsFile::moveAside(path_, why);
        if (aside.empty()) return failure("'" + path_ + "' is damaged (" + file.problem + ") and cannot be moved aside (" + why + ")");
        engine::warn("SettingsStore: '%s' is damaged (%s); kept as '%s'", path_.c_str(), file.problem.c_str(), aside.c_str());
        file.values.clear();
    }
    std::map<std::string, int> merged = std::move(file.values);
    applyChanges(merged, changes);
    std::string problem;
    // The callback publishes the merged values for load() and locks mutex_ itself, so the mutex is
    // not held across the disk work.
    const bool replaced = SettingsFile::replace(path_, SettingsFile::format(header_, merged), problem, [&] {
        std::lock_guard guard(mutex_);
        replacing_ = merged;
    });
    std::lock_guard guard(mutex_);
    replacing_.reset();
    if (!replaced) return failure("cannot write '" + path_ + "': " + problem);
    committed_ = std::move(merged);
    // Just written: another writer may replace it within the same time stamp.
    stampReusable_ = false;
    readProblem_.reset();
    // The batch was a copy of inFlight_, and only step(), which is waiting for this call, adds to
    // it. Changes kept meanwhile are in queued_ and survive.
    inFlight_.clear();
    return std::nullopt;
}

WriterThread::Step SharedSettingsFile::step() {
    using Step = WriterThread::Step;
    std::unique_lock lock(mutex_);
    if (queued_.empty() && inFlight_.empty()) return Step::Idle;
    // After a failure inFlight_ still holds the old batch, so newer changes are joined on behind
    // it and both go into one write.
    append(inFlight_, queued_);
    queued_.clear();
    // Remembers how far this batch reaches. If a fourth keep() arrives while three are being
    // written, settled_ becomes 3 and a waiter for 4 goes on waiting.
    const unsigned long taken = handedOver_;
    const Changes batch = inFlight_;
    lock.unlock();
    const std::optional<StoreError> error = commit(batch);
    lock.lock();
    if (!error) {
        settled_ = taken;
        settledChanged_.notify_all();
        return Step::Written;
    }
    lastCause_ = error->cause;
    lastKind_ = error->kind;
    // A held lock is not a failure: settled_ stays put, so waiters keep waiting, and nothing is
    // reported.
    if (error->kind == StoreError::Kind::Busy) return Step::Busy;
    failed_ = true;
    settled_ = taken;
    settledChanged_.notify_all();
    // insert() gives true only for a cause not seen before, so retries that fail the same way add
    // no further line.
    if (reportedCauses_.insert(error->cause).second) {
        problems_.push_back("SettingsStore: cannot save " + waitingKeys() + ": " + error->cause +
                            "; the game keeps the values and tries again");
    }
    return Step::Failed;
}

// The caller holds mutex_. The set names a key once even when it waits in both maps.
std::string SharedSettingsFile::waitingKeys() const {
    std::set<std::string> keys;
    for (const auto& [key, change] : inFlight_) keys.insert(key);
    for (const auto& [key, change] : queued_) keys.insert(key);
    return quotedKeys(keys);
}

std::vector<std::string> SharedSettingsFile::takeProblems() {
    std::lock_guard lock(mutex_);
    return std::exchange(problems_, {});
}

bool SharedSettingsFile::waitUntilSettled(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // Fixed at the call, so later changes do not prolong the wait. With nothing handed over, 0 >=
    // 0 holds and it returns true at once; closing also ends the wait with true.
    const unsigned long target = handedOver_;
    return settledChanged_.wait_for(lock, limit, [&] { return settled_ >= target || closed_; });
}

StoreClosing SharedSettingsFile::close() {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return {};
    }
    // Called without mutex_, which step() needs to finish its work.
    if (thread_) thread_->stop();
    std::lock_guard lock(mutex_);
    closed_ = true;
    settledChanged_.notify_all();
    StoreClosing closing;
    // Stays true even if a later retry saved everything; unsaved is filled only when changes are
    // still waiting.
    closing.failedOnTheWay = failed_;
    if (inFlight_.empty() && queued_.empty()) return closing;
    closing.unsaved = StoreError{lastKind_, "could not save " + waitingKeys() + " in " + path_ + ": " + lastCause_};
    return closing;
}

}  // namespace hexstars

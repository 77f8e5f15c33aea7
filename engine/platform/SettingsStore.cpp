#include "engine/platform/SettingsStore.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// File systems stamp modification times coarsely (a clock tick, on some a second or two): a
// file replaced this soon after the one that was read may carry the very same stamp.
constexpr long kSettledSeconds = 2;
// A writer holds the lock for one read and one small write; one that holds it longer is stuck.
constexpr long kLockWaitMs = 10000;
constexpr useconds_t kLockRetryUs = 2000;

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A name next to `path` that no file has yet: path.damaged, path.damaged.2, ...
std::string freeDamagedName(const std::string& path) {
    std::string candidate = path + ".damaged";
    for (int n = 2; pathExists(candidate); ++n) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".damaged.%d", n);
        candidate = path + suffix;
    }
    return candidate;
}

bool parseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool writeAll(int fd, const std::string& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

timespec now() {
    timespec time{};
    ::clock_gettime(CLOCK_REALTIME, &time);
    return time;
}

SettingsStore::Stamp stampOf(const struct stat& info) {
    SettingsStore::Stamp stamp;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    stamp.changed = info.st_ctim;
    return stamp;
}

bool settledBefore(const SettingsStore::Stamp& stamp, const timespec& readAt) {
    return readAt.tv_sec - stamp.modified.tv_sec > kSettledSeconds && readAt.tv_sec - stamp.changed.tv_sec > kSettledSeconds;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

struct FileRead {
    enum class State { Missing, Read, Damaged, Unreadable };
    State state = State::Missing;
    std::map<std::string, int> values;
    std::string problem;  // Damaged, Unreadable: why
    SettingsStore::Stamp stamp;
};

FileRead damaged(std::string reason) {
    FileRead read;
    read.state = FileRead::State::Damaged;
    read.problem = std::move(reason);
    return read;
}

FileRead unreadable(std::string reason) {
    FileRead read;
    read.state = FileRead::State::Unreadable;
    read.problem = std::move(reason);
    return read;
}

FileRead parse(const std::string& content, const std::string& header) {
    const std::size_t firstEnd = content.find('\n');
    if (content.substr(0, firstEnd) != header) return damaged("the first line is not \"" + header + "\"");
    FileRead read;
    read.state = FileRead::State::Read;
    std::size_t start = firstEnd == std::string::npos ? content.size() : firstEnd + 1;
    for (int number = 2; start < content.size(); ++number) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        const std::string line = content.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        int value = 0;
        if (space == std::string::npos || !SettingsStore::isValidKey(key) || !parseInt(line.substr(space + 1), value)) {
            char where[64];
            std::snprintf(where, sizeof where, "line %d is not \"key value\"", number);
            return damaged(where);
        }
        read.values[key] = value;
    }
    return read;
}

// The file as it is now. Opened without waiting, so a FIFO or a device never blocks the reader.
FileRead readFile(const std::string& path, const std::string& header) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return FileRead{};
        return unreadable(std::strerror(errno));
    }
    struct stat info {};
    std::string content;
    std::string problem;
    if (::fstat(fd, &info) != 0) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = "not a regular file";
    } else {
        char buffer[4096];
        while (true) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) problem = std::strerror(errno);
            if (n <= 0) break;
            content.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (!problem.empty()) return unreadable(problem);
    FileRead read = parse(content, header);
    read.stamp = stampOf(info);
    return read;
}

// Holds an exclusive lock on a file beside the settings for as long as it lives.
class FileLock {
public:
    explicit FileLock(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            problem_ = std::strerror(errno);
            return;
        }
        for (long waitedUs = 0; ::flock(fd_, LOCK_EX | LOCK_NB) != 0;) {
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK || waitedUs >= kLockWaitMs * 1000) {
                problem_ = errno == EWOULDBLOCK ? "another process holds it" : std::strerror(errno);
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
    const std::string& problem() const { return problem_; }

private:
    void release() {
        if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
        fd_ = -1;
    }

    int fd_ = -1;
    std::string problem_;
};

}  // namespace

bool SettingsStore::Stamp::operator==(const Stamp& other) const {
    return device == other.device && inode == other.inode && size == other.size && sameTime(modified, other.modified) &&
           sameTime(changed, other.changed);
}

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

bool SettingsStore::isValidKey(const std::string& key) {
    if (key.empty()) return false;
    for (unsigned char c : key) {
        if (c <= ' ' || c == 0x7F) return false;
    }
    return true;
}

void SettingsStore::setFile(const std::string& path, const std::string& header) {
    // The host's listener belongs to the host, not to one file: it stays.
    FlushListener listener = std::move(flushListener_);
    reset();
    flushListener_ = std::move(listener);
    path_ = path;
    header_ = header;
    refresh();
}

void SettingsStore::refresh() {
    if (path_.empty()) return;
    if (stampReusable_) {
        struct stat info {};
        if (::stat(path_.c_str(), &info) == 0 && stampOf(info) == stamp_) return;
    }
    stampReusable_ = false;
    const timespec readAt = now();
    FileRead file = readFile(path_, header_);
    switch (file.state) {
        case FileRead::State::Missing:
            committed_.clear();
            lastProblem_.clear();
            return;
        case FileRead::State::Read:
            committed_ = std::move(file.values);
            stamp_ = file.stamp;
            stampReusable_ = settledBefore(stamp_, readAt);
            lastProblem_.clear();
            return;
        case FileRead::State::Damaged:
            committed_.clear();
            setAsideIfStillDamaged();
            return;
        case FileRead::State::Unreadable:
            committed_.clear();
            reportOnce("SettingsStore: cannot read '" + path_ + "' (" + file.problem +
                       "); using defaults and not writing over it");
            return;
    }
}

void SettingsStore::setAsideIfStillDamaged() {
    FileLock lock(path_ + kLockSuffix);
    if (!lock.held()) {
        reportOnce("SettingsStore: '" + path_ + "' is damaged and cannot be locked to be moved aside (" + lock.problem() +
                   "); using defaults and not writing over it");
        return;
    }
    FileRead file = readFile(path_, header_);
    if (file.state == FileRead::State::Read) {
        committed_ = std::move(file.values);  // a writer replaced it meanwhile
        return;
    }
    if (file.state == FileRead::State::Damaged) moveAside(file.problem);
}

bool SettingsStore::moveAside(const std::string& reason) {
    const std::string aside = freeDamagedName(path_);
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
        reportOnce("SettingsStore: '" + path_ + "' is damaged (" + reason + ") and cannot be moved aside (" +
                   std::strerror(errno) + "); using defaults and not writing over it");
        return false;
    }
    warn("SettingsStore: '%s' is damaged (%s); kept as '%s', using defaults", path_.c_str(), reason.c_str(),
        aside.c_str());
    lastProblem_.clear();
    return true;
}

void SettingsStore::reportOnce(const std::string& line) {
    if (line == lastProblem_) return;
    lastProblem_ = line;
    warn("%s", line.c_str());
}

int SettingsStore::getInt(const std::string& key, int defaultValue) {
    if (auto mine = pending_.find(key); mine != pending_.end()) return mine->second;
    refresh();
    auto it = committed_.find(key);
    return it == committed_.end() ? defaultValue : it->second;
}

void SettingsStore::setInt(const std::string& key, int value) {
    if (!isValidKey(key)) {
        warn("SettingsStore: refused key '%s' (keys hold no spaces or control characters)", key.c_str());
        return;
    }
    pending_[key] = value;
}

bool SettingsStore::flush() {
    if (path_.empty()) {
        warn("SettingsStore: flush without a file; nothing written");
        return false;
    }
    if (pending_.empty()) return true;
    FileLock lock(path_ + kLockSuffix);
    if (!lock.held()) {
        reportOnce("SettingsStore: cannot lock '" + path_ + kLockSuffix + "' (" + lock.problem() + "); '" + path_ +
                   "' is unchanged");
        return false;
    }
    FileRead file = readFile(path_, header_);
    if (file.state == FileRead::State::Unreadable) {
        reportOnce("SettingsStore: cannot read '" + path_ + "' (" + file.problem + "); not writing over it");
        return false;
    }
    if (file.state == FileRead::State::Damaged && !moveAside(file.problem)) return false;
    std::map<std::string, int> merged = file.state == FileRead::State::Read ? std::move(file.values) : std::map<std::string, int>{};
    for (const auto& [key, value] : pending_) merged[key] = value;
    if (!replaceFile(merged)) return false;
    committed_ = std::move(merged);
    pending_.clear();
    // Just written: another writer may replace it within the same time stamp.
    stampReusable_ = false;
    return flushListener_ ? flushListener_(path_) : true;
}

bool SettingsStore::replaceFile(const std::map<std::string, int>& values) {
    std::string content = header_ + '\n';
    for (const auto& [key, value] : values) content += key + ' ' + std::to_string(value) + '\n';

    std::string temporary = path_ + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        reportOnce("SettingsStore: cannot write a new '" + path_ + "' (" + std::strerror(errno) + "); it is unchanged");
        return false;
    }
    const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        // Named without the temporary file's own name, so one cause is one line however often.
        reportOnce("SettingsStore: writing a new '" + path_ + "' failed (" + std::strerror(written ? errno : writeError) +
                   "); it is unchanged");
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
        reportOnce("SettingsStore: cannot replace '" + path_ + "' (" + std::strerror(errno) + ")");
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is durable once the directory is synced.
    const int directory = ::open(directoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return true;
}

std::map<std::string, int> SettingsStore::entries() {
    refresh();
    std::map<std::string, int> all = committed_;
    for (const auto& [key, value] : pending_) all[key] = value;
    return all;
}

std::vector<std::string> SettingsStore::keys() {
    std::vector<std::string> out;
    for (const auto& [key, value] : entries()) out.push_back(key);
    return out;
}

void SettingsStore::reset() {
    path_.clear();
    committed_.clear();
    pending_.clear();
    stamp_ = Stamp{};
    stampReusable_ = false;
    lastProblem_.clear();
    flushListener_ = nullptr;
}

}  // namespace engine

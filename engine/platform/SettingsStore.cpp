#include "engine/platform/SettingsStore.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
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

}  // namespace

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

void SettingsStore::setFile(const std::string& path) {
    path_ = path;
    values_.clear();
    fileUsable_ = true;
    load();
}

void SettingsStore::load() {
    if (path_.empty() || !pathExists(path_)) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        log("SettingsStore: cannot open '%s' (%s); using defaults and not writing over it", path_.c_str(),
            std::strerror(errno));
        fileUsable_ = false;
        return;
    }
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        setAside("the first line is not \"" + std::string(kHeader) + "\"");
        return;
    }
    std::map<std::string, int> values;
    for (int number = 2; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        const std::size_t space = line.find(' ');
        int value = 0;
        const std::string key = line.substr(0, space);
        if (space == std::string::npos || !isValidKey(key) || !parseInt(line.substr(space + 1), value)) {
            char where[64];
            std::snprintf(where, sizeof where, "line %d is not \"key value\"", number);
            setAside(where);
            return;
        }
        values[key] = value;
    }
    values_ = std::move(values);
}

void SettingsStore::setAside(const std::string& reason) {
    const std::string aside = freeDamagedName(path_);
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
        log("SettingsStore: '%s' is damaged (%s) and cannot be moved aside (%s); using defaults and not writing over it",
            path_.c_str(), reason.c_str(), std::strerror(errno));
        fileUsable_ = false;
        return;
    }
    log("SettingsStore: '%s' is damaged (%s); kept as '%s', using defaults", path_.c_str(), reason.c_str(),
        aside.c_str());
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void SettingsStore::setInt(const std::string& key, int value) {
    if (!isValidKey(key)) {
        log("SettingsStore: refused key '%s' (keys hold no spaces or control characters)", key.c_str());
        return;
    }
    values_[key] = value;
}

bool SettingsStore::flush() {
    if (path_.empty()) {
        log("SettingsStore: flush without a file; nothing written");
        return false;
    }
    if (!fileUsable_) {
        log("SettingsStore: '%s' could not be read or moved aside; not writing over it", path_.c_str());
        return false;
    }
    std::ostringstream content;
    content << kHeader << '\n';
    for (const auto& [key, value] : values_) content << key << ' ' << value << '\n';

    const std::string temporary = path_ + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("SettingsStore: cannot write '%s' (%s)", temporary.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, content.str()) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        log("SettingsStore: writing '%s' failed (%s); '%s' is unchanged", temporary.c_str(),
            std::strerror(written ? errno : writeError), path_.c_str());
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
        log("SettingsStore: cannot replace '%s' (%s)", path_.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is durable once the directory is synced.
    const int directory = ::open(directoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return flushListener_ ? flushListener_(path_) : true;
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

void SettingsStore::reset() {
    path_.clear();
    values_.clear();
    fileUsable_ = true;
    flushListener_ = nullptr;
}

}  // namespace engine

/*
 * Reads and writes a text file of integer settings: a header line, then one "key value" pair per
 * line. read sorts failures into unreadable (the system refused) and damaged (the content does not
 * parse), and a single bad line rejects the whole file. replace writes a temporary file, syncs it
 * and renames it over the old one, so a reader finds either the old content or the new. moveAside
 * renames a file to a free name, keeping it for later inspection.
 */
#include "engine/platform/SettingsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

bool pathExists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a dangling link still counts as a taken name.
    return ::lstat(path.c_str(), &info) == 0;
}

bool parseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    // strtol reports overflow only through errno and never resets it, so an old error must be
    // cleared first.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // Where long is wider than int, a value such as 3000000000 passes strtol and is caught by the
    // range test; "12x" is refused because parsing stops at the x.
    if (errno != 0 || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool writeAll(int fd, const std::string& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        // write may take only part of the data, so each round continues from the bytes already
        // written.
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "a.txt" gives ".", "/a.txt" gives "/" and "/data/a.txt" gives "/data".
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

SettingsFile::Read damaged(std::string reason) {
    SettingsFile::Read read;
    read.state = SettingsFile::Read::State::Damaged;
    read.problem = std::move(reason);
    return read;
}

SettingsFile::Read unreadable(std::string reason) {
    SettingsFile::Read read;
    read.state = SettingsFile::Read::State::Unreadable;
    read.problem = std::move(reason);
    return read;
}

SettingsFile::Read parse(const std::string& content, const std::string& header) {
    const std::size_t firstEnd = content.find('\n');
    // Without a newline the whole content is compared, so a file holding just the header is valid
    // and has no values.
    if (content.substr(0, firstEnd) != header) return damaged("the first line is not \"" + header + "\"");
    SettingsFile::Read read;
    read.state = SettingsFile::Read::State::Read;
    std::size_t start = firstEnd == std::string::npos ? content.size() : firstEnd + 1;
    for (int number = 2; start < content.size(); ++number) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        const std::string line = content.substr(start, end - start);
        // For a last line without a newline this lands one past the size, which also ends the
        // loop.
        start = end + 1;
        if (line.empty()) continue;
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        int value = 0;
        // The first space splits the line: "volume 80" gives 80, while "volume 80 1" fails because
        // "80 1" is not a whole number.
        if (space == std::string::npos || !SettingsFile::isValidKey(key) || !parseInt(line.substr(space + 1), value)) {
            char where[64];
            std::snprintf(where, sizeof where, "line %d is not \"key value\"", number);
            return damaged(where);
        }
        // A repeated key takes the value of its last line.
        read.values[key] = value;
    }
    return read;
}

}  // namespace

bool SettingsFile::isValidKey(const std::string& key) {
    if (key.empty()) return false;
    for (unsigned char c : key) {
        // A space would end the key early and a newline would split the line. The unsigned type
        // lets bytes from 0x80 up, as in UTF-8 text, pass.
        if (c <= ' ' || c == 0x7F) return false;
    }
    return true;
}

SettingsFile::Read SettingsFile::read(const std::string& path, const std::string& header) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A file that does not exist yet is not an error: the result is a default Read.
        if (errno == ENOENT) return Read{};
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
    // Content gathered before a read error is dropped, never parsed as if complete.
    if (!problem.empty()) return unreadable(problem);
    Read read = parse(content, header);
    read.info = info;
    return read;
}

std::string SettingsFile::format(const std::string& header, const std::map<std::string, int>& values) {
    std::string content = header + '\n';
    // The map iterates in key order, so equal values always give identical text.
    for (const auto& [key, value] : values) content += key + ' ' + std::to_string(value) + '\n';
    return content;
}

bool SettingsFile::replace(const std::string& path, const std::string& content, std::string& problem,
                           const std::function<void()>& beforeRename) {
    // The temporary sits in the same folder because rename cannot cross file systems.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        problem = std::string("cannot make a new file beside it (") + std::strerror(errno) + ")";
        return false;
    }
    // Held until the file is renamed or removed: a cleaner leaves a locked temporary alone.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // mkstemp creates the file for its owner alone, so the mode is widened to 0644. The sync comes
    // before the rename; otherwise a crash could leave the new name on incomplete content.
    const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    // Saved at once, since later calls may change errno.
    const int writeError = errno;
    if (!written) {
        problem = "writing " + temporary + " failed (" + std::strerror(writeError) + ")";
        ::unlink(temporary.c_str());
        ::close(fd);
        return false;
    }
    // At this point the new content is on disk and the old file is still in place.
    if (beforeRename) beforeRename();
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = std::string("cannot replace it (") + std::strerror(errno) + ")";
        ::unlink(temporary.c_str());
        ::close(fd);
        return false;
    }
    ::close(fd);
    // The rename itself is durable once the folder is synced.
    const int directory = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file is already replaced here, so failing to open the folder does not turn the result
    // into a failure.
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return true;
}

std::string SettingsFile::moveAside(const std::string& path, std::string& problem) {
    std::string candidate = path + ".damaged";
    // Tries ".damaged", then ".damaged.2", ".damaged.3" and so on, because rename would overwrite
    // an earlier copy.
    for (int n = 2; pathExists(candidate); ++n) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".damaged.%d", n);
        candidate = path + suffix;
    }
    if (std::rename(path.c_str(), candidate.c_str()) != 0) {
        problem = std::strerror(errno);
        return "";
    }
    return candidate;
}

}  // namespace engine

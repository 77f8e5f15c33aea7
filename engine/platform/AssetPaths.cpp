/*
 * Turns asset names into paths and reads whole files through POSIX calls. fullPath resolves a name
 * by trying the search paths in order and falling back to the root; exists and readFile go through
 * it, while readWholeFile opens exactly the path it is given. Found paths are not remembered, so a
 * change of root or search paths takes effect at the next lookup.
 */
#include "engine/platform/AssetPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

bool isFile(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts, while a folder does not.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string join(const std::string& directory, const std::string& name) {
    // With no root set the name stays relative, so the system resolves it against the working
    // directory.
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

// Why a file cannot be opened or read, from errno.
std::string reasonOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return "missing";
        case EACCES:
        case EPERM: return "permission denied";
        case ENAMETOOLONG: return "name too long";
        default: return std::strerror(error);
    }
}

// Closes the descriptor when the read is over.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

AssetPaths& AssetPaths::shared() {
    static AssetPaths paths;
    return paths;
}

void AssetPaths::reset() {
    root_.clear();
    searchPaths_.clear();
}

void AssetPaths::setRoot(const std::string& directory) {
    std::error_code error;
    const std::filesystem::path absolute =
        directory.empty() ? std::filesystem::path() : std::filesystem::absolute(directory, error);
    // When the absolute path cannot be worked out, the folder is kept as given. Normalising works
    // on the text alone: "/data/x/../hd" becomes "/data/hd".
    root_ = directory.empty() || error ? directory : absolute.lexically_normal().string();
}

void AssetPaths::setRoots(const std::vector<std::string>& paths) { searchPaths_ = paths; }

std::string AssetPaths::underRoot(const std::string& path) const {
    if (!path.empty() && path.front() == '/') return path;
    return join(root_, path);
}

std::string AssetPaths::fullPath(const std::string& relative) const {
    if (!relative.empty() && relative.front() == '/') return relative;
    for (const std::string& searchPath : searchPaths_) {
        // With root "/data" and search path "hd", "a.png" is tried as "/data/hd/a.png" and, if
        // that is no file, ends as "/data/a.png".
        const std::string candidate = join(underRoot(searchPath), relative);
        if (isFile(candidate)) return candidate;
    }
    return join(root_, relative);
}

bool AssetPaths::exists(const std::string& relative) const { return !relative.empty() && isFile(fullPath(relative)); }

std::optional<std::string> AssetPaths::readFile(const std::string& relative) const {
    if (relative.empty()) return std::nullopt;
    return readWholeFile(fullPath(relative));
}

std::optional<std::string> AssetPaths::readWholeFile(const std::string& path, std::string* problem) {
    const auto refuse = [problem](std::string why) -> std::optional<std::string> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    // Without blocking: a FIFO is refused below, not waited on.
    const OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) return refuse(reasonOf(errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return refuse(reasonOf(errno));
    if (!S_ISREG(info.st_mode)) return refuse("not a regular file");
    std::string bytes;
    // The size is only a hint to save reallocations; the loop reads until end of file, so a file
    // that changes length meanwhile is still read to its end.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t count = ::read(file.fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return refuse(reasonOf(errno));
        if (count == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

}  // namespace engine

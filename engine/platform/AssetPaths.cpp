#include "engine/platform/AssetPaths.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace engine {

namespace {

bool isFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string join(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

}  // namespace

AssetPaths& AssetPaths::shared() {
    static AssetPaths paths;
    return paths;
}

void AssetPaths::reset() {
    root_.clear();
    searchPaths_.clear();
}

void AssetPaths::setRoot(const std::string& directory) { root_ = directory; }

void AssetPaths::setRoots(const std::vector<std::string>& paths) { searchPaths_ = paths; }

std::string AssetPaths::underRoot(const std::string& path) const {
    if (!path.empty() && path.front() == '/') return path;
    return join(root_, path);
}

std::string AssetPaths::fullPath(const std::string& relative) const {
    if (!relative.empty() && relative.front() == '/') return relative;
    for (const std::string& searchPath : searchPaths_) {
        const std::string candidate = join(underRoot(searchPath), relative);
        if (isFile(candidate)) return candidate;
    }
    return join(root_, relative);
}

bool AssetPaths::exists(const std::string& relative) const { return !relative.empty() && isFile(fullPath(relative)); }

std::optional<std::string> AssetPaths::readFile(const std::string& relative) const {
    if (relative.empty()) return std::nullopt;
    const std::string path = fullPath(relative);
    if (!isFile(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return content.str();
}

}  // namespace engine

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Finds asset files: a root folder and search paths below it.
class AssetPaths {
public:
    static AssetPaths& shared();

    // The asset root ("" = the working directory); a relative folder is made absolute here,
    // against the working directory of the moment, so every path below it is resolved once.
    void setRoot(const std::string& directory);
    // No root and no search paths, as at start.
    void reset();
    const std::string& root() const { return root_; }
    // Folders tried in order; relative entries are taken below the root, an empty entry is
    // the root itself.
    void setRoots(const std::vector<std::string>& paths);
    const std::vector<std::string>& roots() const { return searchPaths_; }

    // The first existing file for `relative` along the search paths, or root/relative when none
    // exists. Absolute paths are returned as they are.
    std::string fullPath(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    // The whole file, or none when it cannot be read.
    std::optional<std::string> readFile(const std::string& relative) const;

    // The whole file at `path`, taken as it is (not resolved again); none when it cannot be
    // read, with why in `problem` when given: "missing", "not a regular file", "permission
    // denied", "name too long" or the system's reason.
    static std::optional<std::string> readWholeFile(const std::string& path, std::string* problem = nullptr);

private:
    std::string underRoot(const std::string& path) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
};

}  // namespace engine

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Finds asset files: a root folder and search paths below it.
class AssetPaths {
public:
    static AssetPaths& shared();

    // The asset root ("" = the working directory).
    void setRoot(const std::string& directory);
    // No root and no search paths, as at start.
    void reset();
    const std::string& getRoot() const { return root_; }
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

private:
    std::string underRoot(const std::string& path) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
};

}  // namespace engine

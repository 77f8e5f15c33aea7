#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace hexstars::fuzz {

// A private folder for one fuzz process, in memory when the machine has /dev/shm so that the
// files each input writes cost no disk time. Removed with everything in it at exit.
class FuzzTempDir {
public:
    FuzzTempDir() {
        std::error_code ignored;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ignored) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        std::string pattern = (base / "hexstars-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~FuzzTempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    FuzzTempDir(const FuzzTempDir&) = delete;
    FuzzTempDir& operator=(const FuzzTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Empties the folder for the next input.
    void clear() const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ignored)) std::filesystem::remove_all(entry.path(), ignored);
    }

private:
    std::filesystem::path path_;
};

}  // namespace hexstars::fuzz

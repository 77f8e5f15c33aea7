/*
 * Copies one file and its damaged copies both ways between a folder and the page storage. The
 * constructor splits the path into the folder and the name that the other methods work with.
 * Restoring goes through the stored names and rewrites the files, while keeping goes through the
 * folder and stores what changed. Both use the same name filter, so what one saves the other
 * brings back.
 */
#include "web/FileMirror.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "web/PageStorage.h"

namespace hexstars::web {

namespace {

constexpr const char* kFilesPrefix = "files/";
constexpr const char* kDamagedSuffix = ".damaged";

// An empty file gives an empty string, which is kept like any other text; nullopt means the file
// could not be opened.
std::optional<std::string> readWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

FileMirror::FileMirror(PageStorage& storage, std::string file) : storage_(storage), file_(std::move(file)) {
    const std::filesystem::path path(file_);
    folder_ = path.parent_path().string();
    name_ = path.filename().string();
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) engine::warn("web files: cannot make %s (%s)", folder_.c_str(), error.message().c_str());
}

std::string FileMirror::storageName() const { return kFilesPrefix + name_; }

bool FileMirror::isKept(const std::string& name) const {
    // For "settings.txt" this takes "settings.txt.damaged" and "settings.txt.damaged2", but not
    // "settings.txt.tmp".
    return name == name_ || name.starts_with(name_ + kDamagedSuffix);
}

void FileMirror::restore() {
    const std::string prefix = kFilesPrefix;
    for (const std::string& stored : storage_.names(prefix + name_)) {
        const std::string name = stored.substr(prefix.size());
        // The suffix test accepts anything after ".damaged", so a slash is refused to keep the
        // write inside the folder.
        if (!isKept(name) || name.find('/') != std::string::npos) continue;
        const std::optional<std::string> text = storage_.get(stored);
        if (!text) continue;
        std::ofstream out(std::filesystem::path(folder_) / name, std::ios::binary | std::ios::trunc);
        out << *text;
        if (!out) engine::warn("web files: cannot write %s back into %s", name.c_str(), folder_.c_str());
    }
}

bool FileMirror::keep() {
    bool allKept = true;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = item.path().filename().string();
        if (!item.is_regular_file() || !isKept(name)) continue;
        const std::optional<std::string> text = readWhole(item.path());
        // Text equal to the stored copy is not written again; a name not stored yet compares
        // unequal and is.
        if (!text || storage_.get(kFilesPrefix + name) == text) continue;
        // The put stands left of the && so that later files are still tried after one is refused.
        allKept = storage_.put(kFilesPrefix + name, *text) && allKept;
    }
    return allKept;
}

}  // namespace hexstars::web

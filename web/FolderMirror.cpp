/*
 * Copies the regular files of one folder to the page storage and back, one stored value per file.
 * restore() fills the folder from storage and keep() writes back the files whose text changed,
 * leaving out temporary ones. Nothing here removes a stored value, so a file deleted from the
 * folder returns with the next restore().
 */
#include "web/FolderMirror.h"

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

std::optional<std::string> readWhole(const std::filesystem::path& file) {
    // Binary mode here and in restore() carries the bytes through unchanged, so the comparison in
    // keep() sees a difference only when the content really differs.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The engine writes "<file>.tmp" and renames it: a half-written one is no file worth keeping.
bool isTemporary(const std::string& name) { return name.size() > 4 && name.ends_with(".tmp"); }

}  // namespace

FolderMirror::FolderMirror(PageStorage& storage, std::string folder) : storage_(storage), folder_(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) engine::log("web files: cannot make %s (%s)", folder_.c_str(), error.message().c_str());
}

void FolderMirror::restore() {
    const std::string prefix = kFilesPrefix;
    for (const std::string& name : storage_.names(prefix)) {
        const std::string fileName = name.substr(prefix.size());
        // Only plain file names are written: a slash would point into another folder, and "." and
        // ".." name folders themselves. A key that is just the prefix leaves an empty name.
        if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == "..") continue;
        const std::optional<std::string> text = storage_.get(name);
        if (!text) continue;
        std::ofstream out(std::filesystem::path(folder_) / fileName, std::ios::binary | std::ios::trunc);
        out << *text;
        if (!out) engine::log("web files: cannot write %s back into %s", fileName.c_str(), folder_.c_str());
    }
}

bool FolderMirror::keep() {
    bool allKept = true;
    std::error_code error;
    // Passing an error code makes a folder that cannot be opened give an empty loop instead of an
    // exception.
    for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = item.path().filename().string();
        if (!item.is_regular_file() || isTemporary(name)) continue;
        const std::optional<std::string> text = readWhole(item.path());
        if (!text) continue;
        // Unchanged text is not written again. A file not stored yet reads as none, which never
        // equals the text, so it goes on to put().
        if (storage_.get(kFilesPrefix + name) == text) continue;
        allKept = storage_.put(kFilesPrefix + name, *text) && allKept;
    }
    return allKept;
}

}  // namespace hexstars::web

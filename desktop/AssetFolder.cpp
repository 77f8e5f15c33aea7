#include "desktop/AssetFolder.h"

#include <system_error>

#include "AssetTable.h"
#include "desktop/FileText.h"
#include "engine/platform/Dictionary.h"

namespace hexstars::desktop {

namespace {

bool isFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

bool isFile(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

std::optional<std::string> assetFolderProblem(const std::filesystem::path& root) {
    const std::string where = root.string();
    if (!isFolder(root)) return "the asset folder " + where + " is missing";
    const std::filesystem::path strings = root / "strings.xml";
    if (!isFile(strings)) return "the asset folder " + where + " has no strings.xml";
    std::optional<std::string> text = readFileText(strings);
    if (!text) return "the asset folder's " + strings.string() + " cannot be read";
    if (!engine::Dictionary::parse(*text, "strings.xml")) {
        return "the asset folder's " + strings.string() + " is damaged (not a dictionary file)";
    }
    for (const char* folder : {"pic", "sound", "fonts"}) {
        if (!isFolder(root / folder)) return "the asset folder " + where + " has no " + folder + "/ folder";
    }
    return std::nullopt;
}

std::vector<std::string> missingAssetFiles(const std::filesystem::path& root) {
    std::vector<std::string> missing;
    for (const char* path : kAssetPaths) {
        if (!isFile(root / path)) missing.emplace_back(path);
    }
    return missing;
}

std::filesystem::path defaultAssetRoot(const std::filesystem::path& executable,
                                       const std::filesystem::path& sourceAssets) {
    const std::filesystem::path installed = executable.parent_path().parent_path() / "share" / "hexstars" / "assets";
    if (!executable.empty() && isFolder(installed)) return installed;
    return sourceAssets;
}

}  // namespace hexstars::desktop

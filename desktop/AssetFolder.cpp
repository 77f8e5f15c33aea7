/*
 * Checks that a folder can serve as the asset root and picks the default one. The root itself is
 * tested first, and a problem there ends the check with its own message. Otherwise a report object
 * walks the asset table, reads each file and sends its bytes to a check chosen by extension, or by
 * name for the strings file. Findings collect in separate lists and are joined into one line at
 * the end, so a user sees them together. Throughout, an empty optional means nothing is wrong.
 */
#include "desktop/AssetFolder.h"

#include <stb/stb_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <climits>
#include <set>
#include <system_error>

#include "Classes/AssetTable.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/Dictionary.h"
#include "engine/scene/FontFileCheck.h"
#include "engine/scene/PngChunks.h"

namespace hexstars::desktop {

namespace {

bool isFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    // The error_code overload turns a failed lookup into false instead of an exception.
    return std::filesystem::is_directory(path, ignored);
}

// A path as a message shows it: a very long one is cut short.
std::string shownPath(const std::filesystem::path& path) {
    constexpr std::size_t kLongest = 160;
    const std::string text = path.string();
    if (text.size() <= kLongest) return text;
    // A path of 161 bytes shows its first 160, then "... (161 bytes)".
    return text.substr(0, kLongest) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Why the asset root cannot be used, or none.
std::optional<std::string> rootProblem(const std::filesystem::path& root) {
    const std::string named = "the asset folder " + shownPath(root);
    struct stat info {};
    if (::stat(root.c_str(), &info) != 0) {
        // ENOTDIR arises when a parent in the path is a plain file, so the folder can't exist
        // there either.
        if (errno == ENOENT || errno == ENOTDIR) return named + " is missing";
        if (errno == ENAMETOOLONG) return named + " cannot be opened: name too long";
        if (errno == EACCES) return named + " cannot be opened: permission denied";
        return named + " cannot be opened: " + std::strerror(errno);
    }
    if (!S_ISDIR(info.st_mode)) return named + " is not a folder";
    // Opening files by path inside a folder needs search permission (X_OK) as well as read, and
    // stat succeeds without either.
    if (::access(root.c_str(), R_OK | X_OK) != 0) return named + " cannot be opened: permission denied";
    return std::nullopt;
}

// For a link that leads nowhere (an installed font taken from a font package that is not
// there), where it leads; else nothing.
std::string brokenLinkNote(const std::filesystem::path& path) {
    std::error_code error;
    // Only the link itself is examined, not whether its target exists, so call this only after
    // reading the file has reported it missing.
    if (!std::filesystem::is_symlink(path, error)) return "";
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) return "";
    // A relative target counts from the link's own folder: "../x/a.ttf" read from a link in
    // "fonts" becomes "x/a.ttf" beside "fonts". The normalising works on the text alone, so it is
    // fine that the target is absent.
    const std::filesystem::path resolved = (target.is_absolute() ? target : path.parent_path() / target).lexically_normal();
    return " (a link to " + resolved.string() + ", which is not there)";
}

std::string lowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::optional<std::string> pictureProblem(const std::string& bytes) {
    // Damage is looked for first because its message is more specific than the general one below.
    if (std::optional<std::string> damage = engine::pngDamage(bytes)) return damage;
    const std::optional<std::string> png = engine::pngForDecoding(bytes);
    int width = 0, height = 0, channels = 0;
    const bool readable =
        png && png->size() <= static_cast<std::size_t>(INT_MAX) &&
        stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(png->data()), static_cast<int>(png->size()), &width,
                              &height, &channels) == 1;
    if (!readable) return "not a PNG picture";
    return std::nullopt;
}

std::optional<std::string> soundProblem(const std::string& bytes, const std::string& extension) {
    // Reads past the end give 0, so an empty or very short file fails the frame test below instead
    // of being read out of bounds.
    auto byte = [&](std::size_t at) { return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u; };
    if (extension == ".wav") {
        // The size test must come first, since compare throws when its start lies beyond the end.
        // Bytes 4 to 7 hold the RIFF size and are not checked.
        const bool riff = bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
        return riff ? std::nullopt : std::optional<std::string>("not a WAV sound");
    }
    if (extension == ".mp3") {
        const bool tagged = bytes.compare(0, 3, "ID3") == 0;
        // A frame header: 11 sync bits, a layer, a bitrate other than "bad".
        const bool frame = byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0 && (byte(1) & 0x06) != 0 && (byte(2) >> 4) != 0xF;
        return tagged || frame ? std::nullopt : std::optional<std::string>("not an MP3 sound");
    }
    // Any other extension passes here once its file could be read.
    return std::nullopt;
}

std::optional<std::string> fileProblem(const std::string& bytes, const std::string& path) {
    const std::string extension = lowerExtension(path);
    if (extension == ".png") return pictureProblem(bytes);
    if (extension == ".ttf") {
        return engine::FontFileCheck::problem(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
    return soundProblem(bytes, extension);
}

std::string joined(const std::vector<std::string>& items, const char* separator) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : separator) + item;
    return text;
}

// What is wrong with the asset root, gathered into one message.
class AssetReport {
public:
    explicit AssetReport(const std::filesystem::path& root) : root_(root) {}

    // Lists what is wrong in a fixed order: folders, missing files, damaged files, lacking keys.
    // Call it once per object, as the lists are not cleared and a second call would repeat
    // entries.
    std::optional<std::string> run() {
        for (const char* folder : {"pic", "sound", "fonts"}) {
            if (!isFolder(root_ / folder)) {
                // An absent folder is reported once, and its name is remembered so that check()
                // skips the files in it.
                noFolders_.push_back(std::string("no ") + folder + "/ folder");
                absentFolders_.insert(folder);
            }
        }
        for (const char* path : kAssetPaths) check(path);
        std::vector<std::string> parts = noFolders_;
        if (!missing_.empty()) parts.push_back("missing " + joined(missing_, ", "));
        if (!damaged_.empty()) parts.push_back("damaged " + joined(damaged_, ", "));
        if (!lackingKeys_.empty()) parts.push_back("strings.xml lacks the keys " + joined(lackingKeys_, ", "));
        if (parts.empty()) return std::nullopt;
        return "the asset folder " + shownPath(root_) + " is incomplete: " + joined(parts, "; ");
    }

private:
    void check(const std::string& path) {
        // "pic/a.png" gives "pic", while a file at the root gives an empty string, which is not
        // among the absent folders and so is still checked.
        const std::string folder = std::filesystem::path(path).parent_path().string();
        if (absentFolders_.count(folder)) return;
        const std::filesystem::path file = root_ / path;
        std::string problem;
        std::optional<std::string> bytes = engine::AssetPaths::readWholeFile(file.string(), &problem);
        // The exact text "missing" from the reader separates an absent file from one that is there
        // but can't be read, which is listed as damaged with its reason. Changing that text in the
        // reader would move absent files to the wrong list.
        if (!bytes && problem == "missing") {
            missing_.push_back(path + brokenLinkNote(file));
            return;
        }
        if (!bytes) {
            damaged_.push_back(path + " (" + problem + ")");
            return;
        }
        // The strings file needs its keys checked as well, so it bypasses the choice by extension.
        if (path == "strings.xml") return checkStrings(*bytes);
        if (std::optional<std::string> problem = fileProblem(*bytes, path)) damaged_.push_back(path + " (" + *problem + ")");
    }

    void checkStrings(const std::string& text) {
        const std::optional<engine::Dictionary> strings = engine::Dictionary::parse(text, "strings.xml");
        if (!strings) {
            damaged_.push_back("strings.xml (not a dictionary file)");
            return;
        }
        std::vector<std::string> lacking;
        for (const char* key : kStringKeys) {
            if (!strings->hasKey(key)) lacking.push_back(std::string("'") + key + "'");
        }
        // Sorting keeps the message independent of the order of the key table.
        std::sort(lacking.begin(), lacking.end());
        lackingKeys_ = lacking;
    }

    std::filesystem::path root_;
    // Bare folder names for lookup; the list below holds the wording for the message.
    std::set<std::string> absentFolders_;
    std::vector<std::string> noFolders_;
    std::vector<std::string> missing_;
    std::vector<std::string> damaged_;
    std::vector<std::string> lackingKeys_;
};

}  // namespace

std::optional<std::string> assetFolderProblem(const std::filesystem::path& root) {
    // This goes first so that an absent or unreadable root gets one clear reason rather than a
    // list of absent folders.
    if (std::optional<std::string> problem = rootProblem(root)) return problem;
    return AssetReport(root).run();
}

std::filesystem::path defaultAssetRoot(const std::filesystem::path& executable,
                                       const std::filesystem::path& sourceAssets) {
    // Two steps up from the executable: "/opt/bin/game" leads to "/opt/share/hexstars/assets".
    const std::filesystem::path installed = executable.parent_path().parent_path() / "share" / "hexstars" / "assets";
    // With an empty executable path the candidate would be relative to the working directory, so
    // it is not used even if such a folder exists.
    if (!executable.empty() && isFolder(installed)) return installed;
    return sourceAssets;
}

}  // namespace hexstars::desktop

#pragma once

#include <sys/stat.h>

#include <functional>
#include <map>
#include <string>

namespace engine {

// The settings file's format and its safe replacement, shared by every keeper of the file: a
// header line (the owner's name and version of the format), then one "key value" line per entry.
class SettingsFile {
public:
    // The file as it was found.
    struct Read {
        enum class State { Missing, Read, Damaged, Unreadable };
        State state = State::Missing;
        std::map<std::string, int> values;
        std::string problem;  // Damaged, Unreadable: why
        struct stat info {};  // Read: the file read
    };

    // Reads `path` without waiting, so a FIFO or a device never blocks the reader.
    static Read read(const std::string& path, const std::string& header);
    // The file's text for `values`.
    static std::string format(const std::string& header, const std::map<std::string, int>& values);
    // Replaces `path` by a file holding `content`: a temporary file beside it (locked while it
    // is written, so a cleaner can tell it is in use), fsync, rename, fsync of the folder.
    // `beforeRename`, when given, runs just before the rename. False, with the reason in
    // `problem`, when the file is unchanged.
    static bool replace(const std::string& path, const std::string& content, std::string& problem,
                        const std::function<void()>& beforeRename = {});
    // Renames a damaged file to the first free "<path>.damaged", "<path>.damaged.2", ...; the
    // new name, or "" with the reason in `problem`.
    static std::string moveAside(const std::string& path, std::string& problem);
    // Keys are non-empty and hold no whitespace or control characters.
    static bool isValidKey(const std::string& key);
};

}  // namespace engine

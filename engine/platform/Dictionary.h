#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

// A small key/value XML file: <dict><key>k</key><string>v</string>...</dict> (the dict may sit
// inside a <plist> element). Values of <integer>, <real>, <true/> and <false/> read as text.
class Dictionary {
public:
    // Reads `relativePath` through AssetPaths; none (and one log line) when it is missing or
    // not such a file.
    static std::optional<Dictionary> load(const std::string& relativePath);
    // Parses XML text; `name` names it in log lines.
    static std::optional<Dictionary> parse(const std::string& xml, const std::string& name);

    // The value of `key`, or "" when there is none.
    std::string text(const std::string& key) const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    std::size_t size() const { return values_.size(); }

    // The value of `key` in the file: a missing file or key gives "" and one log line that
    // names both.
    static std::string lookup(const std::string& relativePath, const std::string& key);

private:
    std::map<std::string, std::string> values_;
};

}  // namespace engine

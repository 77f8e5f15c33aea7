/*
 * Runs the store and settings commands, which read and write single values from the command line.
 * Each command picks a branch by its first word and word count, and what matches no branch ends in
 * a usage error that tries to name the surplus word. Store values go through typed entries: set
 * parses text into one, and get and list format one back into the same notation. The number
 * parsers return an empty optional for bad text, and the callers turn that into a message. Output
 * commands take their status from the stream after a flush.
 */
#include "desktop/cli/StoreCommand.h"

#include <charconv>
#include <map>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string_view>

#include "engine/platform/SettingsStore.h"
#include "hosts/common/JsonWriter.h"

namespace hexstars {

namespace {

constexpr int kUsageStatus = 2;
constexpr int kFailedStatus = 1;

constexpr const char* kStoreUsage =
    "usage: hexstars store get KEY | set KEY int N | set KEY bool true|false | set KEY ints ROWSxCOLS v,v,... | list | dump";
constexpr const char* kSettingsUsage = "usage: hexstars settings get KEY | set KEY N | list";

using Kind = SqliteHostStore::Kind;
using Entry = SqliteHostStore::Entry;

// Returns the status so that a caller can report and leave in one statement.
int usageError(std::ostream& err, const char* command, const std::string& problem, const char* usage) {
    err << "hexstars " << command << ": " << problem << "\n" << usage << "\n";
    return kUsageStatus;
}

// What is wrong with the words after the first `expected` ones, or "" when there are none.
std::string extraWordProblem(const std::vector<std::string>& args, std::size_t expected) {
    if (args.size() <= expected) return "";
    // Counting from 0, args[expected] is the first surplus word: with two words expected, "get a
    // b" names 'b'.
    return "unexpected word '" + args[expected] + "'";
}

// The exit status once the output is written: a list or dump cut short by a full disk or a
// closed pipe is a failure, not a success.
int outputStatus(std::ostream& out, std::ostream& err, const char* command) {
    // Buffered text may fail only when it is pushed out, so the flush has to come before the test.
    out.flush();
    if (out) return 0;
    err << "hexstars " << command << ": the output cannot be written\n";
    return kFailedStatus;
}

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over after the digits is an error too, so "5x" fails. So does 2147483648, which
    // does not fit in an int.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// The match is exact: "True", "1" and "yes" give no value.
std::optional<bool> parseBool(std::string_view text) {
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    return std::nullopt;
}

struct Shape {
    int rows = 0;
    int columns = 0;
};

std::optional<Shape> parseShape(std::string_view text) {
    // The split is at the first x, so "10x11x2" fails when "11x2" is read as a number.
    auto cross = text.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    auto rows = parseInt(text.substr(0, cross));
    auto columns = parseInt(text.substr(cross + 1));
    if (!rows || !columns || *rows < 0 || *columns < 0 ||
        static_cast<long long>(*rows) * *columns > SqliteHostStore::kMaxInts) {
        return std::nullopt;
    }
    return Shape{*rows, *columns};
}

std::optional<std::vector<int>> parseInts(std::string_view text) {
    std::vector<int> values;
    // Empty text is a valid list of no values, unlike the empty optional that reports bad text.
    if (text.empty()) {
        return values;
    }
    std::size_t start = 0;
    while (true) {
        auto comma = text.find(',', start);
        // An empty piece is not a number, so "1,,2" and "1,2," are both refused. After a trailing
        // comma, start equals the length, which substr accepts.
        auto value = parseInt(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
        // The last piece has no comma after it; this is the way out of the loop for good input.
        if (comma == std::string_view::npos) {
            return values;
        }
        start = comma + 1;
    }
}

// Keys are shown one per line with tab-separated fields, so they must not contain either.
bool isPrintableKey(const std::string& key) {
    if (key.empty()) {
        return false;
    }
    // As plain char, which may be signed, the bytes of a UTF-8 letter could be negative and count
    // as control characters.
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

std::string joined(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(values[i]);
    }
    return text;
}

// Pairs a verb with the number of words it takes, so that a refusal can point at the first word
// too many.
struct VerbWords {
    const char* verb;
    std::size_t words;  // with the verb itself
};

// Why a command line that matched no command was refused.
std::string wordsProblem(const std::vector<std::string>& args, std::initializer_list<VerbWords> verbs) {
    if (args.empty()) return "missing subcommand";
    for (const VerbWords& known : verbs) {
        if (args[0] != known.verb) continue;
        std::string extra = extraWordProblem(args, known.words);
        // A known verb with too few words has no surplus word to name, so a bare "get" falls back
        // to the general text.
        return extra.empty() ? "bad arguments" : extra;
    }
    return "bad arguments";
}

// Parses "set KEY KIND VALUE..." into an entry; the problem goes to `problem` when it fails.
std::optional<Entry> parseSet(const std::vector<std::string>& args, std::string& problem) {
    // This check also makes the reads of args[1] to args[3] below valid.
    if (args.size() < 4) {
        problem = "set needs a key, a kind and a value";
        return std::nullopt;
    }
    Entry entry;
    entry.key = args[1];
    if (!isPrintableKey(entry.key)) {
        problem = "a key is non-empty and holds no control characters";
        return std::nullopt;
    }
    auto kind = SqliteHostStore::kindFromName(args[2]);
    if (!kind) {
        problem = "unknown kind '" + args[2] + "' (int, bool or ints)";
        return std::nullopt;
    }
    entry.kind = *kind;
    // ints: the shape and its values, which may be left out when there are none.
    problem = extraWordProblem(args, entry.kind == Kind::Ints ? 5 : 4);
    if (!problem.empty()) return std::nullopt;
    if (entry.kind == Kind::Int) {
        auto value = args.size() == 4 ? parseInt(args[3]) : std::nullopt;
        if (!value) {
            problem = "int takes one 32-bit decimal value";
            return std::nullopt;
        }
        entry.value = *value;
        return entry;
    }
    if (entry.kind == Kind::Bool) {
        auto value = args.size() == 4 ? parseBool(args[3]) : std::nullopt;
        if (!value) {
            problem = "bool takes true or false";
            return std::nullopt;
        }
        entry.value = *value ? 1 : 0;
        return entry;
    }
    // Without a values word the list is empty, which fits only a shape with no cells, such as 0x0.
    std::optional<Entry> ints = parseIntsValue(args[3], args.size() == 5 ? args[4] : "", problem);
    if (!ints) return std::nullopt;
    // The parser returns a fresh entry that knows nothing of the key, so the checked one is copied
    // over.
    ints->key = entry.key;
    return ints;
}

}  // namespace

// Shared with the solve command's --board. On success the entry has its kind, shape and values but
// no key, and the problem is left as it was.
std::optional<Entry> parseIntsValue(const std::string& shapeWord, const std::string& valuesWord, std::string& problem) {
    auto shape = parseShape(shapeWord);
    if (!shape) {
        problem = "ints take ROWSxCOLS (non-negative, at most " + std::to_string(SqliteHostStore::kMaxInts) + " values) and v,v,...";
        return std::nullopt;
    }
    auto values = parseInts(valuesWord);
    if (!values) {
        problem = "ints values are 32-bit decimals separated by commas";
        return std::nullopt;
    }
    // The cast widens the multiplication before it happens. "2x3" with "1,2" fails here with 6
    // needed and 2 given.
    if (values->size() != static_cast<std::size_t>(shape->rows) * shape->columns) {
        problem = "shape " + shapeWord + " needs " + std::to_string(static_cast<long long>(shape->rows) * shape->columns) +
                  " values, got " + std::to_string(values->size());
        return std::nullopt;
    }
    Entry entry;
    entry.kind = Kind::Ints;
    entry.rows = shape->rows;
    entry.columns = shape->columns;
    // The list is moved, not copied, so it must not be used after this; the size check above had
    // to come first.
    entry.ints = std::move(*values);
    return entry;
}

// Writes a value in the notation set accepts, such as "2x2 1,2,3,4" for ints. Without values the
// shape stands alone, with no space after it.
std::string formatStoreValue(const Entry& entry) {
    switch (entry.kind) {
    case Kind::Int:
        return std::to_string(entry.value);
    case Kind::Bool:
        return entry.value != 0 ? "true" : "false";
    case Kind::Ints:
        break;
    }
    std::string text = std::to_string(entry.rows) + "x" + std::to_string(entry.columns);
    if (!entry.ints.empty()) {
        text += " " + joined(entry.ints);
    }
    return text;
}

std::string hostStoreJson(const std::vector<Entry>& entries) {
    std::string json = "{";
    for (const Entry& entry : entries) {
        // The text is just the opening brace before the first entry, so a length over 1 means that
        // a comma is due.
        if (json.size() > 1) {
            json += ",";
        }
        json += hosts::JsonWriter::quotedBytes(entry.key) + ":{\"kind\":\"" + SqliteHostStore::kindName(entry.kind) + "\",";
        switch (entry.kind) {
        case Kind::Int:
            json += "\"value\":" + std::to_string(entry.value);
            break;
        case Kind::Bool:
            // The entry keeps a bool as an int; here it becomes a JSON true or false, so a reader
            // need not look at the kind to tell it from a number.
            json += std::string("\"value\":") + (entry.value != 0 ? "true" : "false");
            break;
        case Kind::Ints:
            json += "\"rows\":" + std::to_string(entry.rows) + ",\"cols\":" + std::to_string(entry.columns) + ",\"value\":[" +
                    joined(entry.ints) + "]";
            break;
        }
        json += "}";
    }
    return json + "}";
}

int runStoreCommand(const std::vector<std::string>& args, SqliteHostStore& store, std::ostream& out, std::ostream& err) {
    // No words at all give an empty verb, which matches no branch and ends as "missing
    // subcommand".
    const std::string verb = args.empty() ? "" : args[0];
    if (verb == "get" && args.size() == 2) {
        auto entry = store.entry(args[1]);
        if (!entry) {
            err << "hexstars store: no value under '" << args[1] << "'\n";
            return kFailedStatus;
        }
        out << formatStoreValue(*entry) << "\n";
        return outputStatus(out, err, "store");
    }
    // Unlike the other verbs, set is taken with any number of words, because parseSet has a more
    // exact message for each mistake.
    if (verb == "set") {
        std::string problem;
        auto entry = parseSet(args, problem);
        if (!entry) {
            return usageError(err, "store", problem, kStoreUsage);
        }
        if (!store.write(*entry)) {
            err << "hexstars store: could not save '" << entry->key << "' in " << store.file().string() << "\n";
            return kFailedStatus;
        }
        return 0;
    }
    if (verb == "list" && args.size() == 1) {
        for (const Entry& entry : store.entries()) {
            out << entry.key << "\t" << SqliteHostStore::kindName(entry.kind) << "\t" << formatStoreValue(entry) << "\n";
        }
        return outputStatus(out, err, "store");
    }
    if (verb == "dump" && args.size() == 1) {
        out << hostStoreJson(store.entries()) << "\n";
        return outputStatus(out, err, "store");
    }
    // set is absent from this list because its branch has returned by now in every case.
    return usageError(err, "store", wordsProblem(args, {{"get", 2}, {"list", 1}, {"dump", 1}}), kStoreUsage);
}

int runSettingsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    const std::string verb = args.empty() ? "" : args[0];
    if (verb == "get" && args.size() == 2) {
        // Asked before the lookup, so that a file that cannot be read is reported as such and not
        // as a missing key.
        if (std::optional<std::string> cannot = settings.readProblem()) {
            err << "hexstars settings: " << *cannot << "\n";
            return kFailedStatus;
        }
        // The iterator below points into this map, so the map is kept in a local until the value
        // is printed.
        const std::map<std::string, int> entries = settings.entries();
        auto found = entries.find(args[1]);
        if (found == entries.end()) {
            err << "hexstars settings: no value under '" << args[1] << "'\n";
            return kFailedStatus;
        }
        out << found->second << "\n";
        return outputStatus(out, err, "settings");
    }
    if (verb == "set" && args.size() == 3) {
        // The rule is stricter than the store's: whitespace is refused here, while a store key may
        // hold spaces.
        if (!engine::SettingsStore::isValidKey(args[1])) {
            return usageError(err, "settings", "a key is non-empty and holds no whitespace or control characters", kSettingsUsage);
        }
        auto value = parseInt(args[2]);
        if (!value) {
            return usageError(err, "settings", "a value is one 32-bit decimal", kSettingsUsage);
        }
        settings.setInt(args[1], *value);
        // The status follows the flush, since setInt's own outcome is not looked at here. Without
        // this a failed write would end with status 0.
        if (!settings.flush()) {
            err << "hexstars settings: could not write " << settings.file() << "\n";
            return kFailedStatus;
        }
        return 0;
    }
    if (verb == "list" && args.size() == 1) {
        // Without this check an unreadable file could pass for an empty list with status 0.
        if (std::optional<std::string> cannot = settings.readProblem()) {
            err << "hexstars settings: " << *cannot << "\n";
            return kFailedStatus;
        }
        for (const auto& [key, value] : settings.entries()) {
            out << key << "\t" << value << "\n";
        }
        return outputStatus(out, err, "settings");
    }
    // set is listed here, unlike in the store command, because its branch takes exactly three
    // words: "set a 1 2" comes here and names '2'.
    return usageError(err, "settings", wordsProblem(args, {{"get", 2}, {"set", 3}, {"list", 1}}), kSettingsUsage);
}

}  // namespace hexstars

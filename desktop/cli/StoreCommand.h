#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "desktop/store/SqliteHostStore.h"

namespace hexstars {

// The player's `store` and `settings` tooling commands. `args` are the words after the command
// name ("get", "KEY"). Exit status: 0 done, 1 no such key or the write failed (message on err),
// 2 bad arguments (the problem and a usage line on err).
//
// Value notation, used by get, set and list alike:
//   int   a 32-bit signed decimal             -12
//   bool  true or false                       true
//   ints  ROWSxCOLS then the values row by    2x3 1,2,3,4,5,6   (an empty array: 0x0, or 0x5...)
//         row, comma-separated
//
// store get KEY                       prints the value
// store set KEY int|bool|ints VALUE   (ints: two words, ROWSxCOLS and the values; the values
//                                     word may be left out when there are none)
// store list                          one "KEY<TAB>KIND<TAB>VALUE" line per key, ordered by key
// store dump                          one line of JSON, see hostStoreJson
int runStoreCommand(const std::vector<std::string>& args, SqliteHostStore& store, std::ostream& out, std::ostream& err);

// settings get KEY        prints the value
// settings set KEY N      sets and flushes at once
// settings list           one "KEY<TAB>VALUE" line per key, ordered by key
// Works on engine::SettingsStore::shared(), which the caller has pointed at its file.
int runSettingsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Every entry as one JSON object keyed by the store's keys, e.g.
//   {"isFirst":{"kind":"bool","value":false},"score":{"kind":"int","value":120},
//    "currMap":{"kind":"ints","rows":10,"cols":11,"value":[1,2,...]}}
// with "value" of an ints entry flat, row by row. Keys are written by hosts::JsonWriter::quotedBytes:
// a byte that is not valid UTF-8 becomes "\udcHH" (U+DC00 + the byte), so distinct keys stay
// distinct. No newline at the end.
std::string hostStoreJson(const std::vector<SqliteHostStore::Entry>& entries);

// An ints value in the notation above, from its two words (ROWSxCOLS, then v,v,...; the second
// empty when there are no values): an entry of kind ints without a key, or none with the problem.
std::optional<SqliteHostStore::Entry> parseIntsValue(const std::string& shapeWord, const std::string& valuesWord,
                                                     std::string& problem);

// An entry's value in the notation above.
std::string formatStoreValue(const SqliteHostStore::Entry& entry);

}  // namespace hexstars

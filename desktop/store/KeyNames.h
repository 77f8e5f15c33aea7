#pragma once

#include <set>
#include <string>

namespace hexstars {

// A store key as messages name it: in double quotes.
std::string quotedKey(const std::string& key);
// Keys as messages list them: each quoted, in order, separated by commas.
std::string quotedKeys(const std::set<std::string>& keys);

}  // namespace hexstars

/*
 * Builds the quoted key text for messages; an empty set gives an empty string, without quotes.
 */
#include "desktop/store/KeyNames.h"

namespace hexstars {

std::string quotedKey(const std::string& key) { return "\"" + key + "\""; }

std::string quotedKeys(const std::set<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) text += (text.empty() ? "" : ", ") + quotedKey(key);
    return text;
}

}  // namespace hexstars

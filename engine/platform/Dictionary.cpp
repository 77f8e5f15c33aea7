/*
 * Reads small key/value XML files into a map of strings. Text goes through readEntries, which
 * parses it, finds the dictionary element and pairs keys with values, reporting failure as a
 * reason that the caller logs with its own context. load and parse give an object to query many
 * times, whereas lookup reads and parses the file afresh for a single key.
 */
#include "engine/platform/Dictionary.h"

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/platform/AssetPaths.h"

namespace engine {

namespace {

// The dictionary element: the root <dict>, or the first <dict> inside the root (<plist>).
pugi::xml_node findDict(const pugi::xml_document& document) {
    // A document without elements gives a null node here; its name is empty and its child is null
    // too, so the caller sees one "not found" case.
    pugi::xml_node root = document.document_element();
    if (std::string(root.name()) == "dict") return root;
    return root.child("dict");
}

std::string valueText(const pugi::xml_node& value) {
    const std::string kind = value.name();
    // <true/> and <false/> carry no text, so the element's name serves as the value.
    if (kind == "true" || kind == "false") return kind;
    return value.child_value();
}

// The entries of a dictionary file, or none with `problem` saying why.
std::optional<std::map<std::string, std::string>> readEntries(const std::string& xml, std::string& problem) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        problem = std::string("not readable XML (") + parsed.description() + ")";
        return std::nullopt;
    }
    const pugi::xml_node dict = findDict(document);
    if (!dict) {
        problem = "no <dict> element";
        return std::nullopt;
    }
    std::map<std::string, std::string> entries;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // pugixml's default parsing drops comments and whitespace-only text, so the next sibling
        // of a key is its value element even in an indented file.
        const pugi::xml_node value = key.next_sibling();
        // A key followed directly by another key, or by nothing, has no value and is left out; the
        // walk goes on with the next key.
        if (!value || std::string(value.name()) == "key") continue;
        // emplace does not overwrite, so the first of duplicate keys wins.
        entries.emplace(key.child_value(), valueText(value));
    }
    return entries;
}

}  // namespace

std::optional<Dictionary> Dictionary::parse(const std::string& xml, const std::string& name) {
    std::string problem;
    std::optional<std::map<std::string, std::string>> entries = readEntries(xml, problem);
    if (!entries) {
        warn("Dictionary: '%s': %s", name.c_str(), problem.c_str());
        return std::nullopt;
    }
    Dictionary result;
    result.values_ = std::move(*entries);
    return result;
}

std::optional<Dictionary> Dictionary::load(const std::string& relativePath) {
    const std::optional<std::string> content = AssetPaths::shared().readFile(relativePath);
    if (!content) {
        warn("Dictionary: cannot read '%s'", relativePath.c_str());
        return std::nullopt;
    }
    return parse(*content, relativePath);
}

std::string Dictionary::text(const std::string& key) const {
    auto it = values_.find(key);
    // A missing key and a key with an empty value look the same here; hasKey tells them apart.
    return it == values_.end() ? std::string() : it->second;
}

std::string Dictionary::lookup(const std::string& relativePath, const std::string& key) {
    const std::optional<std::string> content = AssetPaths::shared().readFile(relativePath);
    if (!content) {
        warn("Dictionary: cannot read '%s' for key '%s'", relativePath.c_str(), key.c_str());
        return {};
    }
    std::string problem;
    const std::optional<std::map<std::string, std::string>> entries = readEntries(*content, problem);
    if (!entries) {
        warn("Dictionary: '%s': %s; no value for key '%s'", relativePath.c_str(), problem.c_str(), key.c_str());
        return {};
    }
    auto it = entries->find(key);
    if (it == entries->end()) {
        warn("Dictionary: no key '%s' in '%s'", key.c_str(), relativePath.c_str());
        return {};
    }
    return it->second;
}

}  // namespace engine

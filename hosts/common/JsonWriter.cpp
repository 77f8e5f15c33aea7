/*
 * Builds JSON by appending to one string, with no tree in between. Values, keys and container
 * openings pass through beforeValue, which decides on the comma from a stack holding one flag per
 * open container. The caller supplies the structure: each begin paired with its end, and a key
 * before each value in an object.
 */
#include "hosts/common/JsonWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace hexstars::hosts {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
// A byte that is not valid UTF-8 is kept as a low surrogate of its own: no valid UTF-8 text holds
// one, so the escape cannot be confused with a character of a key.
constexpr unsigned kLoneByteBase = 0xDC00;

// Length of the valid UTF-8 sequence starting at text[i], or 0 when none starts there
// (overlong forms, surrogates and code points above U+10FFFF are not valid).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    // Read as unsigned, since plain char may be signed and bytes from 0x80 up would compare as
    // negative.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t code = 0;
    // Smallest code point that needs this length; anything below it is an overlong form. E0 80 80
    // decodes to 0, under 0x800, and is refused.
    std::uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void appendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        case '\b': out += "\\b"; return;
        case '\f': out += "\\f"; return;
        default: break;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", c);
    out += escape;
}

}  // namespace

std::string JsonWriter::quoted(std::string_view text) { return quotedWith(text, false); }

std::string JsonWriter::quotedBytes(std::string_view text) { return quotedWith(text, true); }

// Copies valid UTF-8 sequences whole and escapes control characters, quotes and backslashes. An
// invalid byte advances the scan by one only, so a valid character right after it is still
// recognised.
std::string JsonWriter::quotedWith(std::string_view text, bool keepBytes) {
    std::string out = "\"";
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == '"' || c == '\\' || c == 0x7F) {
            appendEscaped(out, c);
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (std::size_t length = utf8SequenceLength(text, i)) {
            out.append(text.substr(i, length));
            i += length;
        } else if (keepBytes) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", kLoneByteBase + c);
            out += escape;
            ++i;
        } else {
            out += kReplacement;
            ++i;
        }
    }
    return out + "\"";
}

// Writes the comma due before the next item. In {"a":1,"b":2} key a finds the flag false and sets
// it, 1 only consumes afterKey_, and key b finds the flag true and writes the comma. At top level
// the stack is empty and nothing is written.
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasMembers_.empty()) {
        if (hasMembers_.back()) text_ += ',';
        hasMembers_.back() = true;
    }
}

JsonWriter& JsonWriter::beginObject() {
    // Must run before the push, so that the comma and flag belong to the enclosing container.
    beforeValue();
    text_ += '{';
    hasMembers_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    text_ += '}';
    if (!hasMembers_.empty()) hasMembers_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    text_ += '[';
    hasMembers_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    text_ += ']';
    if (!hasMembers_.empty()) hasMembers_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    text_ += quoted(name);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::byteKey(std::string_view name) {
    beforeValue();
    text_ += quotedBytes(name);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    text_ += quoted(text);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeValue();
    text_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(int number) { return value(static_cast<long>(number)); }

JsonWriter& JsonWriter::value(long number) {
    beforeValue();
    text_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(unsigned long number) {
    beforeValue();
    text_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(double number, int decimals) {
    // JSON has no NaN or infinity. Returns before beforeValue because null calls it itself;
    // calling it twice would add a stray comma.
    if (!std::isfinite(number)) return null();
    beforeValue();
    char buffer[400];  // room for every finite double at 17 decimals
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals < 0 ? 0 : decimals > 17 ? 17 : decimals, number);
    std::string digits = buffer;
    // Trims zeros only after a decimal point: 1.500 becomes 1.5 and 2.000 becomes 2, while 100
    // printed with no decimals keeps its zeros.
    if (digits.find('.') != std::string::npos) {
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == '.') digits.pop_back();
    }
    // A small negative can round to this: -0.001 at two decimals prints -0.00, trimmed to -0.
    if (digits == "-0") digits = "0";
    text_ += digits;
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    text_ += "null";
    return *this;
}

// Inserted without escaping or checking, so the text must be one complete JSON value.
JsonWriter& JsonWriter::raw(std::string_view json) {
    beforeValue();
    text_.append(json);
    return *this;
}

}  // namespace hexstars::hosts

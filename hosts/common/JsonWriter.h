#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hexstars::hosts {

// Builds one JSON text, compact (no blanks, no newline). Commas are placed by the writer;
// inside an object every value follows a key(). Strings are escaped, and bytes that are not
// valid UTF-8 become U+FFFD, so the output is always valid JSON in UTF-8.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The name of the next member of the open object.
    JsonWriter& key(std::string_view name);
    // The same for a name that may hold any bytes, written as quotedBytes(name).
    JsonWriter& byteKey(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(int number);
    JsonWriter& value(long number);
    JsonWriter& value(unsigned long number);
    // A number with at most `decimals` digits after the point, trailing zeros dropped;
    // null when it is not finite.
    JsonWriter& value(double number, int decimals = 6);
    JsonWriter& null();
    // A JSON text made elsewhere, put in as it is (the caller vouches for it).
    JsonWriter& raw(std::string_view json);

    const std::string& text() const { return text_; }

    // `text` as a quoted JSON string.
    static std::string quoted(std::string_view text);
    // `text` as a quoted JSON string that keeps every byte: a byte that is not part of valid
    // UTF-8 becomes the escape of the lone low surrogate U+DC00 + byte (0xff is "\udcff"), which
    // no valid text holds, so distinct byte strings stay distinct. Reversible: decode the JSON
    // string and turn each U+DC80..U+DCFF back into its byte (in Python:
    // .encode("utf-8", "surrogateescape")).
    static std::string quotedBytes(std::string_view text);

private:
    void beforeValue();
    static std::string quotedWith(std::string_view text, bool keepBytes);

    std::string text_;
    // One entry per open object or array: true once it holds a member.
    std::vector<bool> hasMembers_;
    bool afterKey_ = false;
};

}  // namespace hexstars::hosts

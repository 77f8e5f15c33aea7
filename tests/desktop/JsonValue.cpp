/*
 * Reads JSON text into a tree of values and gives lookups on that tree. A single position moves
 * forward through the text, and each parse step starts where the last one stopped, returning false
 * at the first problem. The failing step records the reason, and the outermost call adds the byte
 * position. Lookups do not fail: a missing key or index yields a shared null value, so callers can
 * chain them without checking each level.
 */
#include "tests/desktop/JsonValue.h"

#include <charconv>
#include <cstdint>

namespace hexstars::test {

namespace {
// One value that lives until the program ends, so lookups can return a reference to it when
// nothing was found.
const JsonValue& nullValue() {
    static const JsonValue value;
    return value;
}

// Writes one code point as one to four bytes, with six bits in each byte after the first. For
// example 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}
}  // namespace

// A strict recursive-descent reader (RFC 8259), depth-limited.
class JsonParser {
public:
    // Keeps only a view, so the text must outlive the parser. The position is never rewound, so a
    // parser reads one document.
    explicit JsonParser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> document(std::string& problem) {
        JsonValue value;
        if (!parseValue(value, 0)) {
            problem = problem_ + " at byte " + std::to_string(at_);
            return std::nullopt;
        }
        skipBlanks();
        // A document is exactly one value. For "1 2" the number ends at byte 1, the blank is
        // skipped, and the leftover text is reported at byte 2.
        if (at_ != text_.size()) {
            problem = "text after the value at byte " + std::to_string(at_);
            return std::nullopt;
        }
        return value;
    }

private:
    // The outermost value has depth 0, so 65 arrays inside each other still pass, but a value
    // inside the innermost is refused. The limit keeps nested input from using up the call stack.
    static constexpr int kMaxDepth = 64;

    // Returns false so that callers can record the reason and give up in one statement.
    bool failWith(const char* what) {
        problem_ = what;
        return false;
    }

    void skipBlanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    bool literal(std::string_view word) {
        // Near the end of the text substr returns a shorter piece, so "tru" simply compares
        // unequal and nothing is read past the end.
        if (text_.substr(at_, word.size()) != word) return failWith("bad literal");
        at_ += word.size();
        return true;
    }

    bool parseValue(JsonValue& value, int depth) {
        if (depth > kMaxDepth) return failWith("too deep");
        skipBlanks();
        if (at_ >= text_.size()) return failWith("value expected");
        // The character is only looked at, not consumed. The chosen reader steps over it, and
        // anything unrecognised ends up in parseNumber and fails there.
        const char c = text_[at_];
        if (c == '{') return parseObject(value, depth);
        if (c == '[') return parseArray(value, depth);
        if (c == '"') {
            value.type_ = JsonValue::Type::String;
            return parseString(value.text_);
        }
        if (c == 't' || c == 'f') {
            value.type_ = JsonValue::Type::Bool;
            value.flag_ = c == 't';
            return literal(c == 't' ? "true" : "false");
        }
        // The type is not set here, so the value passed in must be newly made and still null.
        if (c == 'n') return literal("null");
        return parseNumber(value);
    }

    bool parseNumber(JsonValue& value) {
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        // A digit must follow the optional minus, which refuses ".5" and a lone "-".
        if (at_ >= text_.size() || text_[at_] < '0' || text_[at_] > '9') return failWith("number expected");
        // Refuses "01" but lets "0" and "0.5" through, since only a second digit right after the
        // zero is wrong.
        if (text_[at_] == '0' && at_ + 1 < text_.size() && text_[at_ + 1] >= '0' && text_[at_ + 1] <= '9') {
            return failWith("leading zero");
        }
        // Takes every character that could belong to a number and leaves the order to from_chars.
        // In "1-2" all three are taken, the conversion stops after the 1, and the end check below
        // refuses it. A number too large for a double fails through the error code.
        while (at_ < text_.size() && std::string_view("0123456789.eE+-").find(text_[at_]) != std::string_view::npos)
            ++at_;
        auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + at_, value.number_);
        if (ec != std::errc() || end != text_.data() + at_) return failWith("bad number");
        value.type_ = JsonValue::Type::Number;
        return true;
    }

    bool hex4(std::uint32_t& code) {
        // Checking all four digits up front lets the loop read without testing the end each time.
        if (at_ + 4 > text_.size()) return failWith("short \\u escape");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            // Each digit moves the earlier ones up four bits, so 00e9 builds up as 0, 0, 0xE and
            // 0xE9.
            code <<= 4;
            if (h >= '0' && h <= '9') code |= static_cast<std::uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f') code |= static_cast<std::uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') code |= static_cast<std::uint32_t>(h - 'A' + 10);
            else return failWith("bad \\u escape");
        }
        return true;
    }

    // Expects the position on the opening quote, which the callers have checked. It appends to the
    // output, so that has to start empty.
    bool parseString(std::string& out) {
        ++at_;
        while (at_ < text_.size()) {
            // Unsigned, because bytes from 0x80 up could otherwise be negative and look like
            // control characters. They are copied through unchanged.
            const unsigned char c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"') return true;
            if (c < 0x20) return failWith("raw control character in a string");
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            // The text ends right after a backslash. This leaves the loop and is reported as an
            // unterminated string.
            if (at_ >= text_.size()) break;
            const char e = text_[at_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t code = 0;
                    if (!hex4(code)) return false;
                    appendUtf8(out, code);
                    break;
                }
                default: return failWith("bad escape");
            }
        }
        return failWith("unterminated string");
    }

    bool parseArray(JsonValue& value, int depth) {
        value.type_ = JsonValue::Type::Array;
        ++at_;
        skipBlanks();
        // An empty array is accepted only here. After a comma the loop insists on a value, so
        // "[1,]" fails.
        if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
        while (true) {
            JsonValue item;
            if (!parseValue(item, depth + 1)) return false;
            value.items_.push_back(std::move(item));
            skipBlanks();
            if (at_ >= text_.size()) return failWith("unterminated array");
            if (text_[at_] == ']') return ++at_, true;
            // The position moves before the comparison, so the reported byte is one past the wrong
            // character.
            if (text_[at_++] != ',') return failWith("',' or ']' expected");
        }
    }

    bool parseObject(JsonValue& value, int depth) {
        value.type_ = JsonValue::Type::Object;
        ++at_;
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
        while (true) {
            skipBlanks();
            if (at_ >= text_.size() || text_[at_] != '"') return failWith("key expected");
            std::string key;
            if (!parseString(key)) return false;
            skipBlanks();
            if (at_ >= text_.size() || text_[at_++] != ':') return failWith("':' expected");
            JsonValue member;
            if (!parseValue(member, depth + 1)) return false;
            // Checked before either container is changed, so the key order and the member map hold
            // the same keys.
            if (value.members_.count(key)) return failWith("duplicate key");
            value.keyOrder_.push_back(key);
            value.members_.emplace(key, std::move(member));
            skipBlanks();
            if (at_ >= text_.size()) return failWith("unterminated object");
            if (text_[at_] == '}') return ++at_, true;
            if (text_[at_++] != ',') return failWith("',' or '}' expected");
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string problem_;
};

std::optional<JsonValue> JsonValue::parse(std::string_view text, std::string* problem) {
    std::string reason;
    std::optional<JsonValue> value = JsonParser(text).document(reason);
    // The caller's text is overwritten on success too, and is then empty.
    if (problem) *problem = reason;
    return value;
}

// A value that is not an object has no members, so it answers null for any key. This is what makes
// a chain such as state, game, score work when game is null.
const JsonValue& JsonValue::operator[](const std::string& key) const {
    auto found = members_.find(key);
    return found == members_.end() ? nullValue() : found->second;
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
    return index < items_.size() ? items_[index] : nullValue();
}

}  // namespace hexstars::test

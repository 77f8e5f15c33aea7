#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hexstars::test {

// A parsed JSON value, for reading the player's state lines and dumps in tests.
class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    // The value of a whole JSON text; none when it is not valid JSON (the reason in `problem`).
    static std::optional<JsonValue> parse(std::string_view text, std::string* problem = nullptr);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool asBool() const { return flag_; }
    double asNumber() const { return number_; }
    int asInt() const { return static_cast<int>(number_); }
    const std::string& asString() const { return text_; }
    const std::vector<JsonValue>& items() const { return items_; }
    const std::map<std::string, JsonValue>& members() const { return members_; }
    bool has(const std::string& key) const { return members_.count(key) != 0; }
    // The member `key` (a null value when there is none).
    const JsonValue& operator[](const std::string& key) const;
    const JsonValue& operator[](std::size_t index) const;
    std::size_t size() const { return type_ == Type::Array ? items_.size() : members_.size(); }

    // Object keys in the order they appeared.
    const std::vector<std::string>& keyOrder() const { return keyOrder_; }

private:
    friend class JsonParser;
    Type type_ = Type::Null;
    bool flag_ = false;
    double number_ = 0;
    std::string text_;
    std::vector<JsonValue> items_;
    std::map<std::string, JsonValue> members_;
    std::vector<std::string> keyOrder_;
};

}  // namespace hexstars::test

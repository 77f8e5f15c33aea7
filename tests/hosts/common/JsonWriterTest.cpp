/*
 * Compares JsonWriter's output with exact text and, for quoting and numbers, also feeds it to
 * JsonValue::parse to show that it is valid JSON. The writer is driven as a chain of calls in
 * document order, key before value and each begin matched by an end. Two ways of quoting are
 * covered: quoted replaces bytes that are not UTF-8, while quotedBytes keeps them distinguishable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "hosts/common/JsonWriter.h"
#include "tests/desktop/JsonValue.h"

namespace hexstars::hosts {
namespace {

using test::JsonValue;

TEST(JsonWriter, PlacesCommasBetweenMembersAndItemsOnly) {
    JsonWriter json;
    json.beginObject();
    json.key("a").value(1);
    // Mixes scalars with an empty array and an empty object, since a container that closes without
    // items must still be followed by a comma when another item comes.
    json.key("b")
        .beginArray()
        .value(true)
        .value(false)
        .null()
        .beginArray()
        .endArray()
        .beginObject()
        .endObject()
        .endArray();
    json.key("c").beginObject().key("d").value("x").endObject();
    // The text goes in as it stands, without quotes, yet still counts as the member's value for
    // the commas.
    json.key("e").raw("[1,2]");
    json.endObject();
    EXPECT_EQ(json.text(), R"({"a":1,"b":[true,false,null,[],{}],"c":{"d":"x"},"e":[1,2]})");
}

struct Quoting {
    std::string text;
    std::string json;
};

class JsonWriterQuoting : public ::testing::TestWithParam<Quoting> {};

TEST_P(JsonWriterQuoting, EscapesAndKeepsTheTextReadable) {
    EXPECT_EQ(JsonWriter::quoted(GetParam().text), GetParam().json);
    std::optional<JsonValue> parsed = JsonValue::parse(JsonWriter::quoted(GetParam().text));
    ASSERT_TRUE(parsed) << "not JSON: " << JsonWriter::quoted(GetParam().text);
}

// Control characters are escaped, 0x7f included, while the slash and valid UTF-8 stay as they are.
// Each byte of a malformed sequence becomes its own U+FFFD (ef bf bd): the cut-off e2 98 gives
// two, the encoded surrogate ed a0 80 gives three. The text with a NUL passes its length, 3 + 1 +
// 4 = 8, because the string would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonWriterQuoting,
    ::testing::Values(
        Quoting{"plain", "\"plain\""}, Quoting{"say \"hi\"", R"("say \"hi\"")"},
        Quoting{"back\\slash", R"("back\\slash")"}, Quoting{"line\nnext\ttab\rcr", R"("line\nnext\ttab\rcr")"},
        Quoting{std::string("nul\0byte", 8), R"("nul\u0000byte")"}, Quoting{"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
        Quoting{"sl/ash", "\"sl/ash\""},
        Quoting{"caf\xc3\xa9 \xe2\x98\x85 \xf0\x9f\x8c\x9f", "\"caf\xc3\xa9 \xe2\x98\x85 \xf0\x9f\x8c\x9f\""},
        Quoting{"bad \xff byte", "\"bad \xef\xbf\xbd byte\""},
        Quoting{"cut \xe2\x98", "\"cut \xef\xbf\xbd\xef\xbf\xbd\""},
        Quoting{"overlong \xc0\xaf", "\"overlong \xef\xbf\xbd\xef\xbf\xbd\""},
        Quoting{"surrogate \xed\xa0\x80", "\"surrogate \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""}, Quoting{"", "\"\""}));

class JsonWriterQuotingBytes : public ::testing::TestWithParam<Quoting> {};

TEST_P(JsonWriterQuotingBytes, KeepsEveryByteDistinctAsALoneSurrogate) {
    EXPECT_EQ(JsonWriter::quotedBytes(GetParam().text), GetParam().json);
    std::optional<JsonValue> parsed = JsonValue::parse(JsonWriter::quotedBytes(GetParam().text));
    EXPECT_TRUE(parsed) << "not JSON: " << JsonWriter::quotedBytes(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonWriterQuotingBytes,
    ::testing::Values(Quoting{"plain \"q\" back\\slash\n", R"("plain \"q\" back\\slash\n")"},
                      Quoting{"caf\xc3\xa9 \xef\xbf\xbd", "\"caf\xc3\xa9 \xef\xbf\xbd\""},
                      Quoting{"bad \xff byte", R"("bad \udcff byte")"}, Quoting{"bad \xfe byte", R"("bad \udcfe byte")"},
                      Quoting{"cut \xe2\x98", R"("cut \udce2\udc98")"},
                      Quoting{"overlong \xc0\xaf", R"("overlong \udcc0\udcaf")"}));

// With plain replacement all three keys would read the same. Here the two bad bytes get different
// escapes, and a genuine U+FFFD in the name stays as its own three bytes.
TEST(JsonWriter, ByteKeysKeepNamesThatAreNotUtf8Apart) {
    JsonWriter json;
    json.beginObject().byteKey("k\xff").value(1).byteKey("k\xfe").value(2).byteKey("k\xef\xbf\xbd").value(3).endObject();
    EXPECT_EQ(json.text(), "{\"k\\udcff\":1,\"k\\udcfe\":2,\"k\xef\xbf\xbd\":3}");
}

TEST(JsonWriter, KeysAreQuotedLikeValues) {
    JsonWriter json;
    json.beginObject().key("we\"ird\n").value(0).endObject();
    EXPECT_EQ(json.text(), R"({"we\"ird\n":0})");
}

TEST(JsonWriter, WritesNumbersAsJsonNumbers) {
    JsonWriter json;
    json.beginArray();
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal;
    // 4294967296 is one more than 32 unsigned bits can hold.
    json.value(0).value(-2147483647 - 1).value(2147483647L).value(4294967296UL);
    // The second argument limits the decimals: 6.2166666 rounds to 6.2167 at four, and -0.00001
    // becomes 0 without a minus sign.
    json.value(6.2166666, 4).value(3.0).value(0.5).value(-0.00001, 4).value(1e300, 2);
    json.value(std::nan("")).value(std::numeric_limits<double>::infinity());
    json.endArray();
    std::optional<JsonValue> parsed = JsonValue::parse(json.text());
    ASSERT_TRUE(parsed) << json.text();
    // Only the beginning of 1e300 is compared, which shows that it is written out in digits
    // without an exponent; its value is checked after parsing.
    const std::string start = "[0,-2147483648,2147483647,4294967296,6.2167,3,0.5,0,1000";
    EXPECT_TRUE(json.text().starts_with(start)) << json.text();
    EXPECT_TRUE((*parsed)[9].isNull()) << "NaN is written as null";
    EXPECT_TRUE((*parsed)[10].isNull()) << "infinity is written as null";
    EXPECT_DOUBLE_EQ((*parsed)[8].asNumber(), 1e300);
}

}  // namespace
}  // namespace hexstars::hosts

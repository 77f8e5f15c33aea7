#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

namespace hexstars::test {
namespace {

// The final state of this seeded game, hashed. Any change to a rule, a timing, a sound or a
// stored value changes the number; a change that means to do so updates it and says why.
constexpr const char* kPinnedHash = "9c41a372a366c8db";
constexpr long kSeed = 7;

// A fixed walk over the board: each cell is tapped twice (select, then pop), so whatever the
// deal, groups are popped, points count up, the board settles and the level may end.
std::string walkScript() {
    std::string script = kToNewGame;
    for (int i = 0; i < 40; ++i) {
        const Cell cell{(i * 3) % 10, (i * 7) % 11};
        script += tapLine(cell);
        script += tapLine(cell);
        script += "wait 0.8\n";
    }
    script += "wait 3\nstate\nback\nwait 3\nstate\n";
    return script;
}

// The parts of a state line that the game decides, in a fixed order; the clock, the log and
// any future additions to the line are left out so only the game's own behaviour counts.
void canonical(const JsonValue& value, std::string& out) {
    switch (value.type()) {
        case JsonValue::Type::Null: out += "null"; return;
        case JsonValue::Type::Bool: out += value.asBool() ? "true" : "false"; return;
        case JsonValue::Type::Number: {
            char number[32];
            std::snprintf(number, sizeof number, "%.17g", value.asNumber());
            out += number;
            return;
        }
        case JsonValue::Type::String: out += '"' + value.asString() + '"'; return;
        case JsonValue::Type::Array:
            out += '[';
            for (const JsonValue& item : value.items()) {
                canonical(item, out);
                out += ',';
            }
            out += ']';
            return;
        case JsonValue::Type::Object:
            out += '{';
            for (const auto& [key, member] : value.members()) {
                out += key + ':';
                canonical(member, out);
                out += ',';
            }
            out += '}';
            return;
    }
}

std::string gameDecides(const JsonValue& state) {
    std::string out = "frame:" + std::to_string(state["frame"].asInt()) + " scene:" + state["scene"].asString() + " ";
    canonical(state["globals"], out);
    canonical(state["sounds"], out);
    canonical(state["store"], out);
    const JsonValue& game = state["game"];
    if (game.isNull()) return out + " game:null";
    for (const char* field : {"starMap", "score", "pendingScore", "bestScore", "mapNumber", "targetReached",
                              "bonusStep", "magicMode", "magicColor", "selection"}) {
        out += std::string(" ") + field + ':';
        canonical(game[field], out);
    }
    return out;
}

std::string fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

TEST(Determinism, ASeededScriptedGameEndsInThePinnedState) {
    PlayerRuns runs;
    std::vector<JsonValue> states;
    const ProcessResult result = runs.play(walkScript(), kSeed, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 2u);
    std::string decided;
    for (const JsonValue& state : states) decided += gameDecides(state) + "\n";
    EXPECT_EQ(fnv1a(decided), kPinnedHash) << "the final state of the seeded game changed:\n" << decided;
}

}  // namespace
}  // namespace hexstars::test

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

namespace hexstars::test {
namespace {

// Design points of the main menu's items: the column (continue, exit) and the bottom row.
constexpr const char* kContinue = "240 180";
constexpr const char* kExit = "240 100";
constexpr const char* kAbout = "440 70";
constexpr const char* kMoreGames = "40 70";
constexpr const char* kNothing = "240 420";

struct Drag {
    const char* name;
    std::vector<const char*> path;  // down at the first point, moves through the middle, up at the last
    std::vector<std::string> hostCalls;
    bool exits;
};

void PrintTo(const Drag& drag, std::ostream* os) { *os << drag.name; }

class PlayerMenuDrag : public ::testing::TestWithParam<Drag> {};

// The drag is played a frame per event once the menu takes touches; a state line is written
// before the up and after it, unless the player has exited.
TEST_P(PlayerMenuDrag, FiresOnlyTheItemTheTouchWentDownOnWhenItEndsOverIt) {
    const Drag& drag = GetParam();
    std::string script = "wait 2.8\nframes 1\nstate\n";
    script += std::string("down ") + drag.path.front() + "\n";
    for (std::size_t i = 1; i + 1 < drag.path.size(); ++i) script += std::string("move ") + drag.path[i] + "\n";
    script += std::string("state\nup ") + drag.path.back() + "\nframes 2\nstate\n";
    PlayerRuns runs;
    std::vector<JsonValue> states;
    const ProcessResult result = runs.play(script, 1, states);
    ASSERT_EQ(result.status, 0) << drag.name << ": " << result.err;
    ASSERT_GE(states.size(), 2u) << drag.name << ": the player ended before the touch came up";
    EXPECT_EQ(states.size(), drag.exits ? 2u : 3u) << drag.name << (drag.exits ? ": the player did not exit" : ": the player exited");

    std::vector<std::string> calls;
    for (std::size_t i = 1; i < states.size(); ++i) {
        for (const JsonValue& call : states[i]["host"].items()) calls.push_back(call.asString());
    }
    EXPECT_EQ(calls, drag.hostCalls) << drag.name;
}

std::string dragName(const ::testing::TestParamInfo<Drag>& info) {
    const std::vector<std::string> names{"ContinueToExit", "ExitOffAndBack", "AboutToMoreGames", "AboutOffAndBack", "NothingToAbout"};
    return names.at(info.index);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, PlayerMenuDrag,
    ::testing::Values(Drag{"continue, slide to exit, up on exit", {kContinue, "240 140", kExit, kExit}, {}, false},
                      Drag{"exit, slide off and back, up on exit", {kExit, kNothing, kExit, kExit}, {}, true},
                      Drag{"about, slide to more games, up there", {kAbout, "240 70", kMoreGames, kMoreGames}, {}, false},
                      Drag{"about, slide off and back, up on about", {kAbout, kNothing, kAbout, kAbout}, {"about"}, false},
                      Drag{"nothing, slide onto about, up there", {kNothing, kAbout, kAbout}, {}, false}),
    dragName);

}  // namespace
}  // namespace hexstars::test

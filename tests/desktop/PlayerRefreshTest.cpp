#include <gtest/gtest.h>

#include <string>

#include "tests/desktop/PlayerRuns.h"
#include "tests/desktop/PngPicture.h"

namespace hexstars::test {
namespace {

// Window rows (top first) of the board and the room its top row bounces into.
constexpr int kBoardTop = 300;
constexpr int kBoardBottom = 800;

// A full board of one colour: the refresh changes no colour, so every change in the picture is
// the bounce. Screenshots are taken at rest, 0.2 s into the bounce (the first move down), 1.0 s
// in (the third move, up) and 1.7 s in, after the four moves of 0.4 s.
TEST(PlayerRefresh, TheBoardBouncesForTheWholeOnePointSixSecondsAndComesBackToRest) {
    PlayerRuns runs;
    Board oneColour{};
    for (auto& row : oneColour) row.fill(1);
    runs.saveGame(0, 0, oneColour);
    const std::string script =
        "wait 2.8\ntap 240 180\nwait 8.5\nscreenshot rest\n"
        "tap 400 630\nframes 11\nscreenshot first-move\nframes 48\nscreenshot third-move\nframes 42\nscreenshot after\nstate\n";
    std::vector<JsonValue> states;
    const ProcessResult result = runs.play(script, 2, states);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(states.size(), 1u);
    ASSERT_EQ(states[0]["scene"].asString(), "game");
    ASSERT_EQ(states[0]["store"]["settings"]["pop_refreash_nums"].asInt(), 0) << "the refresh was spent";

    const PngPicture rest = PngPicture::load(runs.folder() / "shots/rest.png");
    ASSERT_FALSE(rest.empty());
    const long firstMove = PngPicture::load(runs.folder() / "shots/first-move.png").differingPixels(rest, kBoardTop, kBoardBottom);
    const long thirdMove = PngPicture::load(runs.folder() / "shots/third-move.png").differingPixels(rest, kBoardTop, kBoardBottom);
    const long after = PngPicture::load(runs.folder() / "shots/after.png").differingPixels(rest, kBoardTop, kBoardBottom);
    EXPECT_GT(firstMove, 5000) << "0.2 s in, the stars are on their way down";
    EXPECT_GT(thirdMove, 5000) << "1.0 s in, the stars are on their way up";
    EXPECT_LT(after, 50) << "after 1.6 s every star is back where it started";
}

}  // namespace
}  // namespace hexstars::test

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"
#include "tests/desktop/PngPicture.h"

// What the keyboard's and the mouse's marks look like on the board, read from the headless
// player's screenshots: the cursor, the hovered group, the focus frame.
namespace hexstars::test {
namespace {

constexpr long kSeed = 7;
constexpr int kYellow = 5;
// Distance from a cell's centre to its hexagon's corners, design points.
constexpr double kCellRadius = 24;
// Neighbouring cells' centres lie 41.6 design points apart; the next nearest, 72.
constexpr double kNeighbourDistance = 45;

struct Point {
    double x = 0;
    double y = 0;
};

// A cell's centre in design points, as the script taps it.
Point centreOf(Cell cell) {
    Point point;
    std::sscanf(tapLine(cell).c_str(), "tap %lf %lf", &point.x, &point.y);
    return point;
}

std::string hoverLine(Cell cell) { return tapLine(cell).replace(0, 3, "hover"); }

// A screenshot and the scale it was drawn at, read in design points (origin bottom left).
struct Shot {
    PngPicture picture;
    double scale = 1;

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < picture.width && y < picture.height; }
    const std::uint8_t* pixel(int x, int y) const {
        return &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    }
    // Rec. 601 brightness of an RGBA pixel, 0-255.
    static double luma(const std::uint8_t* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }
    // Visits the pixels (column, row from the top, whether above the centre) within `radius`
    // design points of `centre`.
    template <class Visit>
    void around(Point centre, double radius, Visit visit) const {
        const double cx = centre.x * scale;
        const double cy = picture.height - centre.y * scale;
        const double r = radius * scale;
        for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y) {
            for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
                if (!inside(x, y) || std::hypot(x + 0.5 - cx, y + 0.5 - cy) > r) continue;
                visit(x, y, y + 0.5 < cy);
            }
        }
    }
    // Mean brightness within `radius` design points of `centre`.
    double meanLuma(Point centre, double radius) const {
        double sum = 0;
        long count = 0;
        around(centre, radius, [&](int x, int y, bool) {
            sum += luma(pixel(x, y));
            ++count;
        });
        return count ? sum / static_cast<double>(count) : 0;
    }
};

class PlayerLook : public ::testing::Test {
protected:
    // The seeded new game's board.
    Board board() {
        std::vector<JsonValue> states;
        const ProcessResult result = runs.play(std::string(kToNewGame) + "state\n", kSeed, states);
        EXPECT_EQ(result.status, 0) << result.err;
        return states.empty() ? Board{} : boardOf(states.front());
    }

    // Plays `script` and returns its screenshot "shot", drawn at `scale`.
    Shot shoot(const std::string& script, double scale = 1) {
        std::vector<JsonValue> states;
        char scaleWord[32];
        std::snprintf(scaleWord, sizeof scaleWord, "%g", scale);
        const ProcessResult result = runs.play(script + "screenshot shot\n", kSeed, states, {"--scale", scaleWord});
        EXPECT_EQ(result.status, 0) << result.err;
        const std::filesystem::path file = runs.folder() / "shots" / "shot.png";
        Shot shot{PngPicture::load(file), scale};
        std::filesystem::rename(file, runs.folder() / ("shot-" + std::to_string(++shots) + ".png"));
        EXPECT_FALSE(shot.picture.empty());
        return shot;
    }

    PlayerRuns runs;
    int shots = 0;
};

// Keys that show the cursor and walk it along row 0 from where it first appears (column 5).
std::string cursorKeysTo(int col) {
    std::string keys = "key left\n";
    for (int c = 5; c > col; --c) keys += "key left\n";
    for (int c = 5; c < col; ++c) keys += "key right\n";
    return keys;
}

TEST_F(PlayerLook, TheCursorStandsOutOnAYellowStarAtEveryScale) {
    const Board dealt = board();
    const auto yellow = std::find(dealt[0].begin(), dealt[0].end(), kYellow);
    ASSERT_NE(yellow, dealt[0].end()) << "the seeded board has a yellow star in its bottom row";
    const Cell cell{0, static_cast<int>(yellow - dealt[0].begin())};
    for (const double scale : {0.6, 1.0, 2.0}) {
        const Shot plain = shoot(std::string(kToNewGame) + "frames 1\n", scale);
        const Shot cursor = shoot(std::string(kToNewGame) + cursorKeysTo(cell.col) + "frames 1\n", scale);
        // Over the yellow star, the cursor's darkest pixel against what was there before, and
        // its lightest: a dark ring reads on the bright star, a light one on the dark sky.
        double darkest = 255;
        double starUnderDarkest = 0;
        double lightest = 0;
        long changed = 0;
        cursor.around(centreOf(cell), kCellRadius, [&](int x, int y, bool) {
            const double now = Shot::luma(cursor.pixel(x, y));
            const double before = Shot::luma(plain.pixel(x, y));
            if (std::fabs(now - before) < 24) return;
            ++changed;
            if (now < darkest) {
                darkest = now;
                starUnderDarkest = before;
            }
            lightest = std::max(lightest, now);
        });
        EXPECT_GT(changed, 20 * scale * scale) << "scale " << scale << ": the cursor is drawn on the star";
        EXPECT_LT(darkest, starUnderDarkest / 3) << "scale " << scale << ": the cursor's dark ring contrasts with the yellow star";
        EXPECT_LT(darkest, 50) << "scale " << scale;
        EXPECT_GT(lightest, 200) << "scale " << scale << ": the cursor has a light ring for dark ground";
    }
}

TEST_F(PlayerLook, TheHoveredGroupGlowsAsOneShapeWeakerThanTheSelection) {
    const Board dealt = board();
    const std::vector<Cell> group = largestGroup(dealt);
    ASSERT_GE(group.size(), 3u);
    // Two cells of the group side by side: the seam between their stars belongs to the shape.
    Point seam;
    bool haveSeam = false;
    for (const Cell& one : group) {
        for (const Cell& other : group) {
            const Point a = centreOf(one);
            const Point b = centreOf(other);
            if (!haveSeam && !(one == other) && std::hypot(a.x - b.x, a.y - b.y) < kNeighbourDistance) {
                seam = {(a.x + b.x) / 2, (a.y + b.y) / 2};
                haveSeam = true;
            }
        }
    }
    ASSERT_TRUE(haveSeam);
    // A cell beside the group but not of it.
    std::optional<Cell> outside;
    for (int col = 0; col < 11 && !outside; ++col) {
        for (int row = 0; row < 10 && !outside; ++row) {
            const Cell cell{row, col};
            if (dealt[row][col] == 0 || std::find(group.begin(), group.end(), cell) != group.end()) continue;
            for (const Cell& member : group) {
                const Point a = centreOf(cell);
                const Point b = centreOf(member);
                if (std::hypot(a.x - b.x, a.y - b.y) < kNeighbourDistance) outside = cell;
            }
        }
    }
    ASSERT_TRUE(outside.has_value());

    const std::string settled = std::string(kToNewGame);
    const Shot plain = shoot(settled + "wait 1\n");
    const Shot hover = shoot(settled + hoverLine(group.front()) + "wait 1\n");
    const Shot selected = shoot(settled + tapLine(group.front()) + "wait 1\n");

    double hoverRise = 0;
    double selectedRise = 0;
    for (const Cell& cell : group) {
        const double before = plain.meanLuma(centreOf(cell), 10);
        const double hovered = hover.meanLuma(centreOf(cell), 10);
        EXPECT_GT(hovered, before + 10) << "hovering brightens every star of the group, cell " << cell.row << "," << cell.col;
        hoverRise += hovered - before;
        selectedRise += selected.meanLuma(centreOf(cell), 10) - before;
    }
    EXPECT_GT(hover.meanLuma(seam, 3), plain.meanLuma(seam, 3) + 10)
        << "the glow fills the seam between two stars of the group: one shape, not a ring per star";
    EXPECT_LT(std::fabs(hover.meanLuma(centreOf(*outside), 8) - plain.meanLuma(centreOf(*outside), 8)), 2)
        << "a star beside the group is left as it was";
    EXPECT_GT(selectedRise, 1.5 * hoverRise) << "the selection stands out far more than the hover";
}

TEST_F(PlayerLook, TheCursorIsDrawnOverTheTutorialsCard) {
    PlayerRuns tutorial(true);
    std::string up;
    for (int row = 0; row < 9; ++row) up += "key up\n";
    // Row 9 lies under the first card's lower edge.
    std::vector<JsonValue> states;
    for (const std::string& keys : {std::string(), "key left\n" + up}) {
        ASSERT_EQ(tutorial.play("wait 2.8\ntap 240 260\nwait 8\n" + keys + "frames 1\nstate\nscreenshot shot\n", kSeed, states).status, 0);
        std::filesystem::rename(tutorial.folder() / "shots" / "shot.png",
                                tutorial.folder() / (keys.empty() ? "plain.png" : "cursor.png"));
    }
    ASSERT_FALSE(states.back()["game"]["notFirstRun"].asBool()) << "the tutorial runs";
    ASSERT_EQ(states.back()["game"]["cursor"][0].asInt(), 9);
    const Shot plain{PngPicture::load(tutorial.folder() / "plain.png"), 1};
    const Shot cursor{PngPicture::load(tutorial.folder() / "cursor.png"), 1};
    const Cell cell{9, states.back()["game"]["cursor"][1].asInt()};
    long upper = 0;
    long lower = 0;
    cursor.around(centreOf(cell), kCellRadius, [&](int x, int y, bool above) {
        if (std::fabs(Shot::luma(cursor.pixel(x, y)) - Shot::luma(plain.pixel(x, y))) < 40) return;
        ++(above ? upper : lower);
    });
    EXPECT_GT(lower, 40);
    EXPECT_GT(upper, lower * 8 / 10) << "the cursor's upper half, where the card lies, shows as its lower half does";
}

TEST_F(PlayerLook, TheFocusFrameOnACornerButtonStaysInsideTheWindow) {
    // New game, exit, the loudspeaker, more games, about: the greyed continue is passed by.
    const std::string toMenu = "wait 2.8\n";
    const Shot plain = shoot(toMenu + "frames 1\n");
    const Shot focused = shoot(toMenu + "key tab\nkey tab\nkey tab\nkey tab\nkey tab\nframes 1\n");
    int left = plain.picture.width;
    int right = -1;
    int top = plain.picture.height;
    int bottom = -1;
    for (int y = 0; y < plain.picture.height; ++y) {
        for (int x = 0; x < plain.picture.width; ++x) {
            if (std::fabs(Shot::luma(focused.pixel(x, y)) - Shot::luma(plain.pixel(x, y))) < 24) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, 0) << "five Tabs show the frame";
    // The about button's centre, (440, 70) in design points.
    EXPECT_TRUE(left < 440 && right > 440 && top < 730 && bottom > 730) << "the frame goes round the about button";
    EXPECT_GT(right - left, 60) << "the frame is the button's width and more";
    EXPECT_LT(right, plain.picture.width - 1) << "the frame's right side is inside the window";
    EXPECT_LT(bottom, plain.picture.height - 1) << "the frame's lower side is inside the window";
}

}  // namespace
}  // namespace hexstars::test

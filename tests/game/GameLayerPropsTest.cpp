/*
 * Checks the two props, the magic star that recolours one star through a picker and the refresh
 * that deals the colours out anew, together with their count labels and the fit of very large
 * level numbers. A test stores its prop counts if the defaults do not suit it, resumes a fixed
 * board, lets the deal finish and only then taps. The effect is read back from places that have to
 * agree: the star, the colour map, the labels, the stored counts and the values sent to the host.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/game/LevelTarget.h"
#include "Classes/host/Globals.h"
#include "engine/base/Random.h"
#include "engine/platform/Dictionary.h"
#include "engine/scene/ImageButton.h"
#include "tests/game/SceneFixture.h"

namespace hexstars::test {
namespace {

const std::string kCat = "sound/cat.mp3";
const std::string kChangeKind = "sound/changekind.wav";

// (0,0) colour 5, (0,2) colour 2, a pair of 1 at (0,4)-(0,5) and a pair of 4 at (0,8)-(0,9).
const BoardRows kPropBoard = {"", "", "", "", "", "", "", "", "", "5.2.11..44"};

// The warning shown when a prop has run out is told apart by its font, Arial, so this stands for
// the number of warnings under root. Another Arial label below root would upset the tests that
// expect exact numbers.
int arialLabels(engine::Node* root) {
    int count = 0;
    for (engine::Label* label : GameHarness::findAll<engine::Label>(root)) count += label->fontName() == "Arial" ? 1 : 0;
    return count;
}

using GameLayerMagicStar = SceneTest;

TEST_F(GameLayerMagicStar, FreshInstallShowsOneOfEachProp) {
    GameLayer* layer = resume(kPropBoard);
    finishDeal();
    EXPECT_EQ(layer->magicStarCountLabel->text(), "1");
    EXPECT_EQ(layer->refreshCountLabel->text(), "1");
}

TEST_F(GameLayerMagicStar, RecolourSpendsOneAndHopsBackToItsPlace) {
    GameLayer* layer = resume(kPropBoard);
    finishDeal();
    Star* star = layer->starGrid[0];
    const engine::Point rest = star->position();

    tapMagicButton();
    ASSERT_TRUE(layer->magicMode);
    tapPickerColour(3);
    ASSERT_EQ(layer->magicColor, 3);
    ASSERT_NE(layer->pickerHighlight.get(), nullptr);
    EXPECT_EQ(texturePath(layer->pickerHighlight.get()), "pic/s3B.png");
    // Colour 3 belongs to the third button, at x = 120 + 60 * 2 = 240, and the highlight has to
    // lie exactly on it.
    EXPECT_EQ(layer->pickerHighlight->position(), (engine::Point{240, 538}));
    // Drops the sounds of opening the picker and choosing a colour, so the count below covers the
    // tap on the star alone.
    harness.takeSounds();

    tapCell(0, 0);
    EXPECT_EQ(star->type, 3);
    EXPECT_EQ(layer->starMap[0][0], 3);
    EXPECT_EQ(texturePath(star), "pic/s3.png");
    EXPECT_EQ(layer->magicStarCountLabel->text(), "0");
    EXPECT_EQ(storedMagicStars(), 0);
    EXPECT_EQ(harness.host().intValue("magicStarNum"), 0);
    EXPECT_EQ(soundCount(harness.takeSounds(), kChangeKind), 1);
    EXPECT_FALSE(layer->magicMode);
    EXPECT_EQ(layer->magicColor, 0);
    EXPECT_EQ(layer->pickerMenu.get(), nullptr);
    EXPECT_EQ(layer->pickerBackground.get(), nullptr);

    // Three frames in, the star is still in its hop; ten more are enough to bring it back, within
    // a small float tolerance.
    harness.frames(3);
    EXPECT_GT(star->position().y, rest.y) << "the star hops up first";
    harness.frames(10);
    EXPECT_NEAR(star->position().x, rest.x, 1e-3);
    EXPECT_NEAR(star->position().y, rest.y, 1e-3);
}

TEST_F(GameLayerMagicStar, RecolourThatLeavesNoGroupEndsTheLevel) {
    // The only group is the pair at (0,0)-(0,1); recolouring one of them leaves none.
    GameLayer* layer = resume({"", "", "", "", "", "", "", "", "", "11.3"});
    finishDeal();
    ASSERT_TRUE(layer->starCanTouch);
    tapMagicButton();
    tapPickerColour(2);
    tapCell(0, 0);
    EXPECT_FALSE(layer->starCanTouch) << "with no group left the end of the level must start";
    EXPECT_FALSE(layer->acceptsTouches());
}

TEST_F(GameLayerMagicStar, SameColourSpendsNothingAndClosesThePicker) {
    GameLayer* layer = resume(kPropBoard);
    finishDeal();
    tapMagicButton();
    // Colour 2 is what cell (0,2) already has, so there is nothing to change and no magic star to
    // spend.
    tapPickerColour(2);
    harness.takeSounds();
    tapCell(0, 2);
    EXPECT_EQ(storedMagicStars(), 1);
    EXPECT_EQ(layer->magicStarCountLabel->text(), "1");
    EXPECT_FALSE(layer->magicMode);
    EXPECT_EQ(soundCount(harness.takeSounds(), kChangeKind), 0);
    EXPECT_TRUE(layer->cascadeStars.empty()) << "the tap only closed the picker";
}

TEST_F(GameLayerMagicStar, NoneLeftPlaysTheCatAndWarnsEachTime) {
    harness.settings().setInt("pop_magic_nums", 0);
    GameLayer* layer = resume(kPropBoard);
    finishDeal();
    tapMagicButton();
    ASSERT_TRUE(layer->magicMode) << "the picker opens without a magic star";
    tapPickerColour(3);
    harness.takeSounds();
    tapCell(0, 0);
    // The first refusal leaves the picker open and colour 3 chosen, so the second tap is refused
    // in the same way: two taps, two sounds, two warnings.
    tapCell(0, 0);
    EXPECT_EQ(soundCount(harness.takeSounds(), kCat), 2);
    EXPECT_EQ(arialLabels(layer), 2);
    EXPECT_EQ(layer->starGrid[0]->type, 5);
    EXPECT_EQ(layer->starMap[0][0], 5);
    EXPECT_TRUE(layer->magicMode);
    EXPECT_EQ(layer->magicColor, 3);
    EXPECT_EQ(storedMagicStars(), 0);
}

TEST_F(GameLayerMagicStar, PickerShowsItsNodesAndFiveColourButtons) {
    GameLayer* layer = resume(kPropBoard);
    finishDeal();
    tapMagicButton();
    ASSERT_TRUE(layer->pickerBackground);
    EXPECT_EQ(texturePath(layer->pickerBackground.get()), "pic/insteadBk.png");
    EXPECT_EQ(layer->pickerBackground->position(), (engine::Point{240, 556}));
    EXPECT_FLOAT_EQ(layer->pickerBackground->scale(), 1.0f);
    EXPECT_EQ(layer->pickerBackground->zOrder(), 5);

    ASSERT_TRUE(layer->pickerInfoLabel);
    EXPECT_EQ(layer->pickerInfoLabel->text(), engine::Dictionary::lookup("strings.xml", "info"));
    EXPECT_EQ(layer->pickerInfoLabel->fontName(), "fonts/Marker Felt.ttf");
    EXPECT_FLOAT_EQ(layer->pickerInfoLabel->fontSize(), 16);
    EXPECT_EQ(layer->pickerInfoLabel->position(), (engine::Point{150, 585}));
    EXPECT_EQ(layer->pickerInfoLabel->zOrder(), 5);

    ASSERT_TRUE(layer->pickerMenu);
    EXPECT_EQ(layer->pickerMenu->parent(), layer);
    EXPECT_EQ(layer->pickerMenu->position(), (engine::Point{0, 0}));
    EXPECT_EQ(layer->pickerMenu->zOrder(), 6);
    const std::vector<engine::Node*>& buttons = layer->pickerMenu->children();
    ASSERT_EQ(buttons.size(), 5u);
    // Button i stands at x = 120 + 60 * i, from 120 to 360, and offers colour i + 1. Z-order 0
    // therefore means colour 1 and z-order 4 means colour 5, so the z-orders cannot be changed for
    // looks alone.
    for (int i = 0; i < 5; ++i) {
        auto* button = dynamic_cast<engine::ImageButton*>(buttons[i]);
        ASSERT_NE(button, nullptr) << "button " << i;
        EXPECT_EQ(button->zOrder(), i) << "the z-order tells ChangeStar the colour";
        EXPECT_EQ(button->position(), (engine::Point{120.0f + 60.0f * i, 538})) << "button " << i;
        EXPECT_EQ(texturePath(button->normalImage()), "pic/s" + std::to_string(i + 1) + ".png");
        EXPECT_EQ(texturePath(button->pressedImage()), "pic/s" + std::to_string(i + 1) + "B.png");
    }
    EXPECT_EQ(layer->magicColor, 0) << "opening chooses no colour";

    tapPickerColour(2);
    tapPickerColour(5);
    EXPECT_EQ(layer->magicColor, 5);
    EXPECT_EQ(layer->pickerHighlight->zOrder(), 6);
    EXPECT_EQ(texturePath(layer->pickerHighlight.get()), "pic/s5B.png");
    for (engine::Node* child : layer->children()) {
        EXPECT_NE(texturePath(dynamic_cast<engine::Sprite*>(child)), "pic/s2B.png") << "the earlier highlight stays";
    }
}

TEST_F(GameLayerMagicStar, WarningGrowsThenFadesAndStays) {
    harness.settings().setInt("pop_magic_nums", 0);
    GameLayer* layer = resume(kPropBoard);
    finishDeal();
    tapMagicButton();
    tapPickerColour(3);
    tapCell(0, 0);
    std::vector<engine::Label*> warnings;
    for (engine::Label* label : GameHarness::findAll<engine::Label>(layer)) {
        if (label->fontName() == "Arial") warnings.push_back(label);
    }
    ASSERT_EQ(warnings.size(), 1u);
    engine::Label* warning = warnings.front();
    EXPECT_EQ(warning->text(), engine::Dictionary::lookup("strings.xml", "warning"));
    EXPECT_FLOAT_EQ(warning->fontSize(), 24);
    EXPECT_EQ(warning->position(), (engine::Point{240, 400}));
    EXPECT_EQ(warning->zOrder(), 4);
    EXPECT_EQ(warning->parent(), layer);

    // The checks stand on both sides of two turning points: frames 58 and 62 around the end of the
    // growth, 116 and 120 around the end of the fade that follows it. At 60 frames a second these
    // ends fall about 1 s and 2 s after the tap.
    harness.frames(58);
    EXPECT_GT(warning->scale(), 1.15f);
    EXPECT_EQ(warning->opacity(), 255) << "fades only once it has grown";
    harness.frames(4);
    EXPECT_NEAR(warning->scale(), 1.2f, 1e-3) << "grows by 1.2 over 1.0 s";
    harness.frames(54);
    EXPECT_GT(warning->opacity(), 0);
    harness.frames(4);
    EXPECT_EQ(warning->opacity(), 0) << "fades out over 1.0 s";
    EXPECT_EQ(warning->parent(), layer) << "the faded text stays in the layer";
}

TEST_F(GameLayerMagicStar, ButtonTwiceOpensAndCloses) {
    GameLayer* layer = resume(kPropBoard);
    finishDeal();
    tapMagicButton();
    EXPECT_TRUE(layer->magicMode);
    EXPECT_NE(layer->pickerInfoLabel.get(), nullptr);
    // With a colour chosen, closing by the button has more to undo than the mode: the colour and
    // the highlight must go as well.
    tapPickerColour(4);
    tapMagicButton();
    EXPECT_FALSE(layer->magicMode);
    EXPECT_EQ(layer->magicColor, 0);
    EXPECT_EQ(layer->pickerHighlight.get(), nullptr);
    EXPECT_EQ(layer->pickerInfoLabel.get(), nullptr);
}

TEST_F(GameLayerMagicStar, PickerWithoutColourClosesAndTheTapSelects) {
    GameLayer* layer = resume(kPropBoard);
    finishDeal();
    tapMagicButton();
    // No colour is chosen, so this one tap does two things: it closes the picker and also counts
    // as an ordinary tap, selecting the pair of 1 at (0,4)-(0,5).
    tapCell(0, 4);
    EXPECT_FALSE(layer->magicMode);
    EXPECT_EQ(layer->cascadeStars.size(), 2u);
}

struct EmptyTapCase {
    float y;
    bool closes;
};

void PrintTo(const EmptyTapCase& c, std::ostream* os) { *os << "tap at y " << c.y; }

class GameLayerPickerEmptyTap : public SceneTest, public testing::WithParamInterface<EmptyTapCase> {};

TEST_P(GameLayerPickerEmptyTap, ClosesOnlyBelowTheLine) {
    GameLayer* layer = resume(kPropBoard);
    finishDeal();
    tapMagicButton();
    // A colour is chosen first, because without one a tap on the board closes the picker for
    // another reason, as the test above shows.
    tapPickerColour(1);
    harness.tap(20, GetParam().y);
    EXPECT_EQ(layer->magicMode, !GetParam().closes) << "tap at y " << GetParam().y;
}

// The line lies somewhere between 499 and 505; the two close cases pin it from both sides.
INSTANTIATE_TEST_SUITE_P(Heights, GameLayerPickerEmptyTap,
                         testing::Values(EmptyTapCase{300, true}, EmptyTapCase{499, true}, EmptyTapCase{505, false}));

TEST_F(GameLayerMagicStar, RecolourDropsAHeldSelection) {
    GameLayer* layer = resume(kPropBoard);
    finishDeal();
    tapCell(0, 4);
    ASSERT_EQ(layer->cascadeStars.size(), 2u);
    tapMagicButton();
    tapPickerColour(3);
    // This recolours the star at (0,8) from 4 to 3. The pair of 1 selected earlier must get its
    // plain pictures back although the tap fell elsewhere.
    tapCell(0, 8);
    EXPECT_TRUE(layer->cascadeStars.empty());
    EXPECT_FALSE(layer->groupInfoLabel->isVisible());
    EXPECT_EQ(texturePath(layer->starGrid[4]), "pic/s1.png");
    EXPECT_EQ(texturePath(layer->starGrid[5]), "pic/s1.png");
    tapCell(0, 5);
    EXPECT_EQ(layer->cascadeStars.size(), 2u) << "the next tap selects afresh instead of popping";
    EXPECT_EQ(starCount(*layer), 6);
}

// The pool deal as a reference: colours packed in row order, each occupied cell drawing pool
// places (row, then column) until one holds a colour, at most 110 times.
struct RefreshOutcome {
    std::vector<int> cells;
    bool someCellKeptItsColour = false;
};

// Replays the refresh with the same random numbers to predict its result. cells is taken by value
// because it is overwritten with the new colours. The call seeds the generator the game also uses,
// so a caller has to seed again before the real refresh.
RefreshOutcome expectedRefresh(std::vector<int> cells, long seed) {
    // Zero-filled, so the places behind the packed colours count as empty. With twelve stars the
    // colours take places 0 to 11: all of row 0 and the first place of row 1.
    std::array<int, board::kCells> pool{};
    int packed = 0;
    for (int code : cells)
        if (code != 0) pool[packed++] = code;
    engine::seedRandom(seed);
    RefreshOutcome outcome;
    for (int& code : cells) {
        // Empty cells are passed over without drawing; a draw here would shift the numbers of the
        // cells after it.
        if (code == 0) continue;
        bool found = false;
        for (int attempt = 0; attempt < board::kCells && !found; ++attempt) {
            // Each attempt takes two draws, row first. Exchanging them would give other places
            // from the same seed.
            const long row = engine::randomNext() % board::kRows;
            const long col = engine::randomNext() % board::kCols;
            // A reference, so that clearing entry below takes the colour out of the pool and no
            // later cell gets it again.
            int& entry = pool[row * board::kCols + col];
            if (entry == 0) continue;
            code = entry;
            entry = 0;
            found = true;
        }
        // Misses are likely near the end: with one colour left among 110 places and even draws,
        // all 110 attempts fail with a chance of about 0.37.
        outcome.someCellKeptItsColour |= !found;
    }
    outcome.cells = cells;
    return outcome;
}

// Twelve stars over rows 0 to 2, so three depths of bounce; (1, 0) and (0, 0) make a group.
const BoardRows kTwelveStars = {"", "", "", "", "", "", "", "12", "1234", "123451"};

using GameLayerRefresh = SceneTest;

TEST_F(GameLayerRefresh, DealsEachCellTheColourOfTheDrawOrder) {
    const std::vector<int> before = savedCells(kTwelveStars);
    // Looks for the first seed that lets some cell draw nothing, so that the test also covers a
    // cell that keeps its colour.
    long seed = 1;
    while (!expectedRefresh(before, seed).someCellKeptItsColour) ++seed;
    const RefreshOutcome expected = expectedRefresh(before, seed);

    GameLayer* layer = resume(kTwelveStars);
    finishDeal();
    // Seeded only now, right before the tap, because draws made by expectedRefresh or during the
    // deal would have moved the sequence on.
    engine::seedRandom(seed);
    harness.takeSounds();
    tapRefreshButton();

    EXPECT_EQ(layerCells(*layer), expected.cells) << "seed " << seed << "\n" << cellsText(layerCells(*layer));
    for (int i = 0; i < board::kCells; ++i) {
        if (expected.cells[i] == 0) continue;
        Star* star = layer->starGrid[i];
        EXPECT_EQ(star->type, expected.cells[i]);
        EXPECT_EQ(texturePath(star), "pic/s" + std::to_string(expected.cells[i]) + ".png");
    }
    EXPECT_EQ(storedRefreshes(), 0);
    EXPECT_EQ(layer->refreshCountLabel->text(), "0");
    // The host knows the refresh count by the key magicButtonNum, while the magic stars use
    // magicStarNum.
    EXPECT_EQ(harness.host().intValue("magicButtonNum"), 0);
    EXPECT_EQ(soundCount(harness.takeSounds(), "sound/light1.mp3"), 1);
}

TEST_F(GameLayerRefresh, BouncesEveryRowByItsDepthAndBack) {
    GameLayer* layer = resume(kTwelveStars);
    finishDeal();
    std::vector<Star*> stars;
    std::vector<engine::Point> rest;
    for (Star* star : layer->starGrid) {
        if (star == nullptr) continue;
        stars.push_back(star);
        rest.push_back(star->position());
    }
    tapRefreshButton();

    bool moved = false;
    for (int frame = 0; frame < 96; ++frame) {
        // starGrid is in row order and cell (0,0) is filled, so stars[0] stands in row 0, whose
        // depth is 5. Dividing by that depth gives the shape that the rows share.
        const float bottomShape = (stars[0]->position().y - rest[0].y) / 5.0f;
        moved |= bottomShape < -0.1f || bottomShape > 0.1f;
        for (std::size_t i = 0; i < stars.size(); ++i) {
            // The depth grows by 10 a row, so rows 0, 1 and 2 move by up to 5, 15 and 25. When the
            // bottom star is 2.5 off its place, the shape is 0.5 and a star in row 2 must be 12.5
            // off.
            const float depth = 5.0f + 10.0f * stars[i]->row;
            EXPECT_NEAR((stars[i]->position().y - rest[i].y) / depth, bottomShape, 1e-3)
                << "row " << stars[i]->row << " frame " << frame;
            EXPECT_FLOAT_EQ(stars[i]->position().x, rest[i].x);
        }
        harness.frames(1);
    }
    // Without this check a board that stood still would pass, since 0 divided by any depth gives
    // the same shape.
    EXPECT_TRUE(moved) << "the board did not bounce";
    for (std::size_t i = 0; i < stars.size(); ++i) {
        EXPECT_NEAR(stars[i]->position().y, rest[i].y, 1e-3) << "row " << stars[i]->row;
        EXPECT_EQ(stars[i]->actionCount(), 0);
    }
}

TEST_F(GameLayerRefresh, NoneLeftPlaysTheCatAndChangesNothing) {
    harness.settings().setInt("pop_refreash_nums", 0);
    GameLayer* layer = resume(kTwelveStars);
    finishDeal();
    const std::vector<int> cells = layerCells(*layer);
    harness.takeSounds();
    tapRefreshButton();
    EXPECT_EQ(soundCount(harness.takeSounds(), kCat), 1);
    EXPECT_EQ(arialLabels(layer), 1);
    EXPECT_EQ(layerCells(*layer), cells);
    EXPECT_EQ(storedRefreshes(), 0);
    EXPECT_EQ(harness.host().boolValue("firstRedraw"), true) << "the first press counts whatever the count";
}

TEST_F(GameLayerRefresh, DropsAHeldSelection) {
    GameLayer* layer = resume(kPropBoard);
    finishDeal();
    tapCell(0, 4);
    ASSERT_EQ(layer->cascadeStars.size(), 2u);
    tapRefreshButton();
    EXPECT_TRUE(layer->cascadeStars.empty());
    EXPECT_FALSE(layer->groupInfoLabel->isVisible());
    for (int i = 0; i < board::kCells; ++i) {
        if (layer->starGrid[i] == nullptr || layer->starMap[i / board::kCols][i % board::kCols] == 0) continue;
        EXPECT_EQ(texturePath(layer->starGrid[i]), "pic/s" + std::to_string(layer->starGrid[i]->type) + ".png");
    }
}

struct StoredCounts {
    int stored;
    const char* magicStarsShown;
    const char* refreshesShown;
};

class OutOfRangeCounts : public SceneTest, public testing::WithParamInterface<StoredCounts> {};

// A well-formed stored count outside what the game itself reaches shows the nearest count it
// does reach (the magic stars' goes to -1 by the rules, the refreshes' stops at 0, and two
// digits fit beside the buttons); the count itself stays as stored.
TEST_P(OutOfRangeCounts, ShowTheNearestCountTheLabelHolds) {
    harness.settings().setInt("pop_magic_nums", GetParam().stored);
    harness.settings().setInt("pop_refreash_nums", GetParam().stored);
    harness.settings().flush();
    GameLayer* layer = resume(kPropBoard);
    finishDeal();
    EXPECT_EQ(layer->magicStarCountLabel->text(), GetParam().magicStarsShown);
    EXPECT_EQ(layer->refreshCountLabel->text(), GetParam().refreshesShown);
    EXPECT_EQ(storedMagicStars(), GetParam().stored);
}

// -1 and 99 are the outermost counts the magic-star label shows unchanged; -3 and 100 lie beyond
// them and are cut to -1 and 99.
INSTANTIATE_TEST_SUITE_P(Stored, OutOfRangeCounts,
                         testing::Values(StoredCounts{-3, "-1", "0"}, StoredCounts{-1, "-1", "0"},
                                         StoredCounts{0, "0", "0"}, StoredCounts{99, "99", "99"},
                                         StoredCounts{100, "99", "99"}, StoredCounts{1000000, "99", "99"}));

using LevelNumbers = SceneTest;

TEST_F(LevelNumbers, TheLargestStoredLevelStaysInsideItsBoxes) {
    // A stored level counts from 0 and is shown one higher, so INT_MAX is the value where adding
    // one no longer fits an int; levelNumberText gives the text expected for it.
    resume(kPropBoard, INT_MAX);
    finishDeal();
    engine::Label* level = GameHarness::findLabel(game(), levelNumberText(INT_MAX));
    engine::Label* target = GameHarness::findLabel(game(), std::to_string(levelTarget(INT_MAX)));
    ASSERT_NE(level, nullptr);
    ASSERT_NE(target, nullptr);
    EXPECT_LE(level->contentSize().width * level->scaleX(), 60.0f) << "between the level caption and the target's";
    EXPECT_LE(target->contentSize().width * target->scaleX(), 90.0f) << "left of the magic-star button";
    // A label scaled down to nothing would also fit its box, so this rules that out.
    EXPECT_GT(level->scaleX(), 0.0f);
}

}  // namespace
}  // namespace hexstars::test

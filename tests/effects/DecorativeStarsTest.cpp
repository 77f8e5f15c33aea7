/*
 * Checks star placement by replaying the shared random source: a test seeds it, runs the code
 * under test, seeds it again with the same number and repeats the draws through expectedPlace. The
 * comparison therefore fixes the order and number of draws as well as the resulting positions. An
 * extra or swapped draw in the placement code shifts the later values and fails these tests.
 */
#include "Classes/effects/DecorativeStars.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "tests/effects/RunningLayer.h"

namespace hexstars {
namespace {

class DecorativeStarsTest : public testing::Test {
protected:
    DecorativeStarsTest() {
        background = engine::Sprite::create("pic/mainbackS.png");
        stage.layer->addChild(background);
    }

    // Where the rule puts a star for the next two draws of the shared source.
    engine::Point expectedPlace() {
        // Both sizes are cut to whole numbers before the division: 480.7 gives 480, and 761.9
        // gives 761 / 4 = 190. The x offset is then 0 to 479 and the y offset 570 to 759.
        const long width = static_cast<long>(kSize.width);
        const long quarter = static_cast<long>(kSize.height) / 4;
        // The first draw decides the height and the second the x position; named locals keep that
        // order visible.
        const long r1 = engine::randomNext();
        const long r2 = engine::randomNext();
        return {kOrigin.x + static_cast<float>(r2 % width), kOrigin.y + static_cast<float>(r1 % quarter + 3 * quarter)};
    }

    // The fractions make a missing truncation show up in the expected positions.
    static constexpr engine::Size kSize{480.7f, 761.9f};
    static constexpr engine::Point kOrigin{0, 19.05f};
    test::RunningLayer stage;
    engine::Sprite* background = nullptr;
};

TEST_F(DecorativeStarsTest, AStarIsPlacedInTheTopQuarterAtHalfSizeTurnedByFortyFive) {
    engine::seedRandom(31);
    engine::Sprite* star = makeDecorativeStar(background, kSize, kOrigin);
    engine::seedRandom(31);
    const engine::Point expected = expectedPlace();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->position(), expected);
    EXPECT_EQ(star->parent(), background);
    EXPECT_EQ(star->zOrder(), 1);
    EXPECT_FLOAT_EQ(star->rotation(), 45);
    EXPECT_FLOAT_EQ(star->scale(), 0.5f);
    EXPECT_EQ(star->texture()->path(), "pic/stars.png");
    // Independent of the replay: 19.05 + 3 * 190 = 589.05 is the lowest height allowed.
    EXPECT_GE(star->position().y, kOrigin.y + 3 * (761 / 4));
}

TEST_F(DecorativeStarsTest, FourMovesEachDrawTheIndexFirst) {
    std::array<engine::Sprite*, 10> stars{};
    // The stars are made before seeding, so their own draws do not shift the sequence being
    // checked.
    for (engine::Sprite*& star : stars) star = makeDecorativeStar(background, kSize, kOrigin);
    engine::seedRandom(8);
    moveFourDecorativeStars(stars, kSize, kOrigin);
    std::array<engine::Point, 10> after;
    for (std::size_t i = 0; i < stars.size(); ++i) after[i] = stars[i]->position();

    engine::seedRandom(8);
    std::array<bool, 10> moved{};
    std::array<engine::Point, 10> expected{};
    for (int i = 0; i < 4; ++i) {
        // Each move takes three draws, index then place. An index may come up twice; the later
        // place then overwrites the earlier one, just as the last move decides where the star ends
        // up.
        const long index = engine::randomNext() % 10;
        expected[static_cast<std::size_t>(index)] = expectedPlace();
        moved[static_cast<std::size_t>(index)] = true;
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (moved[i]) {
            EXPECT_EQ(after[i], expected[i]) << "star " << i;
        }
        EXPECT_FLOAT_EQ(stars[i]->rotation(), 45);
        EXPECT_FLOAT_EQ(stars[i]->scale(), 0.5f);
    }
}

// A zero width or quarter cannot be used as a divisor for the remainder, so the star is expected
// exactly at the origin.
TEST_F(DecorativeStarsTest, AnEmptyViewDoesNotDivideByZero) {
    engine::Sprite* star = makeDecorativeStar(background, {0, 0}, {0, 0});
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->position(), (engine::Point{0, 0}));
}

}  // namespace
}  // namespace hexstars

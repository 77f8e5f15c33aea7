/*
 * Checks how a star turns its line and column into a row and a starting position, and that its
 * setters change only their own fields. The stars are never added to a scene, so each test holds
 * its own through a Retained handle.
 */
#include "Classes/game/Star.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/base/Retained.h"
#include "tests/support/GameHarness.h"

namespace hexstars {
namespace {

struct StarCase {
    int line;
    int col;
    int row;          // recovered from the line
    bool halfShift;   // even lines are drawn half a column right
};

void PrintTo(const StarCase& c, std::ostream* os) { *os << "line " << c.line << " column " << c.col; }

class StarCreate : public testing::TestWithParam<StarCase> {
protected:
    test::GameHarness harness;
};

TEST_P(StarCreate, RecoversTheRowAndStartsOnItsLine) {
    const StarCase& c = GetParam();
    // The fractions matter: they show that the origin is added before the position is cut to whole
    // points.
    const engine::Point origin{3.5f, 12.25f};
    engine::Retained<Star> star = Star::create(c.line, c.col, 3, "pic/s3.png", origin);
    ASSERT_TRUE(star);
    EXPECT_EQ(star->row, c.row);
    EXPECT_EQ(star->col, c.col);
    EXPECT_EQ(star->type, 3);
    EXPECT_FALSE(star->visited);
    const float x = origin.x + c.col * 24.0f * 1.7320508f + (c.halfShift ? 20.784609f : 0.0f);
    EXPECT_EQ(star->position().x, std::trunc(x)) << "line " << c.line << " col " << c.col;
    EXPECT_EQ(star->position().y, std::trunc(origin.y + 36.0f * c.line)) << "line " << c.line;
    EXPECT_EQ(star->anchorPoint(), (engine::Point{0, 0}));
    ASSERT_NE(star->texture(), nullptr);
    EXPECT_EQ(star->texture()->path(), "pic/s3.png");
    EXPECT_EQ(star->contentSize(), star->texture()->size());
}

INSTANTIATE_TEST_SUITE_P(EvenAndOddColumns, StarCreate,
                         testing::Values(StarCase{20, 4, 0, true}, StarCase{21, 5, 0, false}, StarCase{29, 10, 9, false},
                                         StarCase{30, 9, 9, true}, StarCase{25, 0, 5, false}));

TEST(StarFields, SetTypeKeepsThePictureAndSetRowColMovesNothing) {
    test::GameHarness harness;
    engine::Retained<Star> star = Star::create(20, 0, 1, "pic/s1.png", {0, 0});
    // Whoever changes the row and column must also move the star, since setRowCol leaves it where
    // it was.
    const engine::Point before = star->position();
    star->setType(4);
    star->setRowCol(7, 8);
    EXPECT_EQ(star->type, 4);
    EXPECT_EQ(star->texture()->path(), "pic/s1.png");
    EXPECT_EQ(star->row, 7);
    EXPECT_EQ(star->col, 8);
    EXPECT_EQ(star->position(), before);
    star->setPosition(17, -3);
    EXPECT_EQ(star->position(), (engine::Point{17, -3}));
}

}  // namespace
}  // namespace hexstars

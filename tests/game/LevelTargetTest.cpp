/*
 * Pins the score target and the displayed number of a level, both computed from its zero-based
 * index. The tables sit on the indices where the formula changes and at the ends of the int range.
 */
#include "Classes/game/LevelTarget.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace hexstars {
namespace {

struct TargetCase {
    int level;
    int target;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << "level index " << c.level; }

class LevelTargetRule : public testing::TestWithParam<TargetCase> {};

TEST_P(LevelTargetRule, EachIndexTakesTheFormulaOfItsOwnRange) {
    EXPECT_EQ(levelTarget(GetParam().level), GetParam().target) << "level index " << GetParam().level;
}

// Both sides of each seam appear: index 9 gives 21500 and index 10 gives 24500. Negative indices
// fall back to 1000. At 536875 the product 2147500000 already exceeds INT_MAX although the target,
// 2147480500, fits; one index later the target itself does not fit and is capped.
INSTANTIATE_TEST_SUITE_P(
    Seams, LevelTargetRule,
    testing::Values(TargetCase{0, 1000}, TargetCase{1, 3000}, TargetCase{2, 5000}, TargetCase{3, 7000},
                    TargetCase{4, 2000 * 4 + 1000}, TargetCase{5, 2500 * 5 - 1000}, TargetCase{9, 2500 * 9 - 1000},
                    TargetCase{10, 3000 * 10 - 5500}, TargetCase{14, 3000 * 14 - 5500},
                    TargetCase{15, 4000 * 15 - 19500}, TargetCase{100, 4000 * 100 - 19500},
                    TargetCase{-1, 1000}, TargetCase{INT_MIN, 1000},
                    TargetCase{536875, 2147480500}, TargetCase{536876, INT_MAX}, TargetCase{INT_MAX, INT_MAX}));

// The expected number is text because INT_MAX + 1 has no int value.
struct NumberCase {
    int level;
    const char* shown;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << "level index " << c.level; }

class LevelNumberText : public testing::TestWithParam<NumberCase> {};

// A saved game may hold any level index; the largest once overflowed to a negative number.
TEST_P(LevelNumberText, ShowsTheIndexPlusOneWithoutOverflow) {
    EXPECT_EQ(levelNumberText(GetParam().level), GetParam().shown) << "level index " << GetParam().level;
}

INSTANTIATE_TEST_SUITE_P(Indices, LevelNumberText,
                         testing::Values(NumberCase{0, "1"}, NumberCase{3, "4"}, NumberCase{1000000, "1000001"},
                                         NumberCase{INT_MAX, "2147483648"}));

}  // namespace
}  // namespace hexstars

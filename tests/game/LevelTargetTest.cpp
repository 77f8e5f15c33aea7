#include "game/LevelTarget.h"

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

INSTANTIATE_TEST_SUITE_P(
    Seams, LevelTargetRule,
    testing::Values(TargetCase{0, 1000}, TargetCase{1, 3000}, TargetCase{2, 5000}, TargetCase{3, 7000},
                    TargetCase{4, 2000 * 4 + 1000}, TargetCase{5, 2500 * 5 - 1000}, TargetCase{9, 2500 * 9 - 1000},
                    TargetCase{10, 3000 * 10 - 5500}, TargetCase{14, 3000 * 14 - 5500},
                    TargetCase{15, 4000 * 15 - 19500}, TargetCase{100, 4000 * 100 - 19500},
                    TargetCase{-1, 1000}, TargetCase{INT_MIN, 1000},
                    TargetCase{536875, 2147480500}, TargetCase{536876, INT_MAX}, TargetCase{INT_MAX, INT_MAX}));

}  // namespace
}  // namespace hexstars

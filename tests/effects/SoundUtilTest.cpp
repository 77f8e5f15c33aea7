/*
 * Checks that three sound requests reach the harness once each and in call order, with their paths
 * unchanged down to the upper-case extension.
 */
#include "Classes/effects/SoundUtil.h"

#include <gtest/gtest.h>

#include "tests/support/GameHarness.h"

namespace hexstars {
namespace {

TEST(SoundUtilTest, PlaysEachPathOnceInOrderWhateverTheSwitch) {
    test::GameHarness harness;
    SoundUtil::playEffect("sound/win.WAV");
    SoundUtil::playEffect("sound/broken.mp3");
    SoundUtil::playEffect("sound/missing.mp3");
    EXPECT_EQ(harness.takeSounds(), (std::vector<std::string>{"sound/win.WAV", "sound/broken.mp3", "sound/missing.mp3"}));
}

}  // namespace
}  // namespace hexstars

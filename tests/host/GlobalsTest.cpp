/*
 * Pins constants the game shares: the sound table entry by entry, the two Java class paths against
 * their build macros, and the design size. The tests hold no state in common and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "Classes/host/Globals.h"

namespace hexstars {
namespace {

TEST(Globals, SoundTableIsSpelledLetterForLetterInIndexOrder) {
    const char* expected[] = {
        "sound/select2.mp3",  "sound/button.mp3",      "sound/fire.mp3",     "sound/gameover2.wav",
        "sound/stageclear.mp3", "sound/win.mp3",       "sound/broken.mp3",   "sound/bee.wav",
        "sound/changekind.wav", "sound/win.WAV",       "sound/cat.mp3",      "sound/EffectPraise.mp3",
        "sound/good_1.mp3",   "sound/good_3.mp3",      "sound/light1.mp3",   "sound/light2.mp3",
        "sound/light3.mp3",   "sound/light4.mp3",      "sound/good_2.mp3",   "sound/good_4.mp3",
        "sound/good_5.mp3",
    };
    // A size mismatch has to stop the test, because the loop below indexes expected by the size of
    // SOUNDFILES.
    ASSERT_EQ(std::size(expected), SOUNDFILES.size());
    for (std::size_t i = 0; i < SOUNDFILES.size(); ++i) EXPECT_EQ(SOUNDFILES[i], expected[i]) << "index " << i;
    // The two constants must lead to different files, even though the table has similar names such
    // as win.mp3 at index 5 and win.WAV at index 9.
    EXPECT_NE(SOUNDFILES[kSoundWin], SOUNDFILES[kSoundTargetReached]);
}

TEST(Globals, ClassPathsAreTheBuildSettings) {
    EXPECT_EQ(JNICLASSPATH, HEXSTARS_JNICLASSPATH);
    EXPECT_EQ(BRIDGECLASSPATH, HEXSTARS_BRIDGECLASSPATH);
    EXPECT_NE(JNICLASSPATH, BRIDGECLASSPATH);
}

TEST(Globals, DesignSizeIsPortrait480By800) { EXPECT_EQ(DESIGNSIZE, (engine::Size{480, 800})); }

}  // namespace
}  // namespace hexstars

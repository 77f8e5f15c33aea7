/*
 * Defines the game's shared values; the build must supply both Java class paths or compilation
 * stops.
 */
#include "Classes/host/Globals.h"

#ifndef HEXSTARS_JNICLASSPATH
#error "HEXSTARS_JNICLASSPATH must name the host class carrying the store methods"
#endif
#ifndef HEXSTARS_BRIDGECLASSPATH
#error "HEXSTARS_BRIDGECLASSPATH must name the host class carrying the bridge methods"
#endif

namespace hexstars {

bool HAVESOUND = true;
int CONTINUESCORE = 0;

// The order must match SoundIndex, since callers pick by position: kSoundCat is 10,
// "sound/cat.mp3". The good sounds are not consecutive: good_1 is 12, good_3 is 13 and good_2 is
// 18.
const std::array<std::string, 21> SOUNDFILES = {
    "sound/select2.mp3",
    "sound/button.mp3",
    "sound/fire.mp3",
    "sound/gameover2.wav",
    "sound/stageclear.mp3",
    "sound/win.mp3",
    "sound/broken.mp3",
    "sound/bee.wav",
    "sound/changekind.wav",
    "sound/win.WAV",
    "sound/cat.mp3",
    "sound/EffectPraise.mp3",
    "sound/good_1.mp3",
    "sound/good_3.mp3",
    "sound/light1.mp3",
    "sound/light2.mp3",
    "sound/light3.mp3",
    "sound/light4.mp3",
    "sound/good_2.mp3",
    "sound/good_4.mp3",
    "sound/good_5.mp3",
};

const std::string JNICLASSPATH = HEXSTARS_JNICLASSPATH;
const std::string BRIDGECLASSPATH = HEXSTARS_BRIDGECLASSPATH;
const engine::Size DESIGNSIZE{480, 800};

}  // namespace hexstars

#pragma once

#include <array>
#include <string>

#include "engine/base/Geometry.h"

namespace hexstars {

// Sound-effect switch: every effect plays only while it is true. Not stored.
extern bool HAVESOUND;
// Score carried into the next level; a new game scene starts its running score from it.
extern int CONTINUESCORE;
// Asset path of each sound effect, by index (index 9 has an upper-case extension on purpose).
extern const std::array<std::string, 21> SOUNDFILES;
// Slash-separated Java class carrying the host store methods (a build setting).
extern const std::string JNICLASSPATH;
// Slash-separated Java class carrying the host bridge methods (a build setting).
extern const std::string BRIDGECLASSPATH;
// The design resolution, portrait.
extern const engine::Size DESIGNSIZE;
// First line of the game's settings file (the prop counts): the format's name and version.
inline constexpr const char* kSettingsHeader = "hexstars-settings 1";

// Indices into SOUNDFILES, named for the moment that plays them.
enum SoundIndex {
    kSoundSelect = 0,
    kSoundButton = 1,
    kSoundFire = 2,
    kSoundGameOver = 3,
    kSoundStageClear = 4,
    kSoundWin = 5,
    kSoundBroken = 6,
    kSoundBee = 7,
    kSoundChangeKind = 8,
    kSoundTargetReached = 9,
    kSoundCat = 10,
    kSoundEffectPraise = 11,
    kSoundGood1 = 12,
    kSoundGood3 = 13,
    kSoundLight1 = 14,
    kSoundLight2 = 15,
    kSoundLight3 = 16,
    kSoundLight4 = 17,
    kSoundGood2 = 18,
    kSoundGood4 = 19,
    kSoundGood5 = 20,
};

}  // namespace hexstars

/*
 * Hands each effect path straight to the shared audio engine.
 */
#include "Classes/effects/SoundUtil.h"

#include "engine/audio/Audio.h"

namespace hexstars {

void SoundUtil::playEffect(std::string path) { engine::Audio::shared().playEffect(path); }

}  // namespace hexstars

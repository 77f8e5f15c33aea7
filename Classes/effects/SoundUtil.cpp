#include "effects/SoundUtil.h"

#include "engine/platform/Audio.h"

namespace hexstars {

void SoundUtil::playEffect(std::string path) { engine::Audio::shared().playEffect(path); }

}  // namespace hexstars

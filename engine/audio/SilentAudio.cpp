/*
 * Ignores effects, logging a single line at the first one.
 */
#include "engine/audio/SilentAudio.h"

#include "engine/base/Log.h"

namespace engine {

void SilentAudio::playEffect(const std::string& path) {
    if (told_) return;
    told_ = true;
    log("Audio: sound is off (no audio device); effects are not played");
}

}  // namespace engine

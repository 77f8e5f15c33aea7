/*
 * Passes effect and stop calls straight to the page and holds no state.
 */
#include "web/WebAudio.h"

#include "web/PageCalls.h"

namespace hexstars::web {

void WebAudio::playEffect(const std::string& path) { hexstars_audio_play(path.c_str()); }

void WebAudio::stopAll() { hexstars_audio_stop(); }

}  // namespace hexstars::web

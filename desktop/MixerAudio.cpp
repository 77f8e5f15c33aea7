#include "desktop/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"
#include "engine/platform/AssetPaths.h"

namespace hexstars::desktop {

namespace {
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
}  // namespace

void MixerAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::unique_ptr<MixerAudio> MixerAudio::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log("Audio: no audio device (%s); the game goes on silent", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        engine::log("Audio: the audio device cannot be opened (%s); the game goes on silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunkFor(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second.get();
    const std::string file = engine::AssetPaths::shared().fullPath(path);
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) engine::log("Audio: %s cannot be played (%s)", path.c_str(), Mix_GetError());
    // A failed file is remembered as nothing, so it is neither retried nor logged again.
    return chunks_.emplace(path, chunk).first->second.get();
}

void MixerAudio::playEffect(const std::string& path) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return;
    if (Mix_PlayChannel(-1, chunk, 0) >= 0 || toldNoChannel_) return;
    toldNoChannel_ = true;
    engine::log("Audio: every channel is busy; effects are dropped until one is free");
}

void MixerAudio::preloadEffect(const std::string& path) { chunkFor(path); }

void MixerAudio::stopAllEffects() { Mix_HaltChannel(-1); }

}  // namespace hexstars::desktop

/*
 * Plays effects through SDL and SDL_mixer functions looked up at run time. create() brings up the
 * libraries, the audio subsystem and the device in turn, and the destructor takes them down in
 * reverse. Decoded files are cached by path in between.
 */
#include "desktop/MixerAudio.h"

#include "desktop/MixerLibrary.h"
#include "desktop/SdlLibrary.h"
#include "engine/base/Log.h"
#include "engine/platform/AssetPaths.h"

namespace hexstars::desktop {

namespace {
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// At 44100 frames a second, 1024 frames are about 23 ms of sound.
constexpr int kBufferFrames = 1024;
}  // namespace

void MixerAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const { mixer->FreeChunk(chunk); }

std::unique_ptr<MixerAudio> MixerAudio::create() {
    std::string problem;
    const SdlLibrary* sdl = SdlLibrary::get(problem);
    // Without SDL the mixer is not tried, so the problem text keeps SDL's reason.
    const MixerLibrary* mixer = sdl ? MixerLibrary::get(problem) : nullptr;
    if (!mixer) {
        engine::warn("Audio: %s; the game goes on silent", problem.c_str());
        return nullptr;
    }
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::warn("Audio: no audio device (%s); the game goes on silent", sdl->GetError());
        return nullptr;
    }
    mixer->Init(MIX_INIT_MP3);
    if (mixer->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        engine::warn("Audio: the audio device cannot be opened (%s); the game goes on silent", sdl->GetError());
        // Undoes the steps already taken, since no object exists whose destructor would.
        mixer->Quit();
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer->AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(*sdl, *mixer));
}

MixerAudio::~MixerAudio() {
    mixer_.HaltChannel(-1);
    // Chunks must be freed while the mixer is still open; left to member destruction, they would
    // go after CloseAudio and Quit.
    chunks_.clear();
    mixer_.CloseAudio();
    mixer_.Quit();
    sdl_.QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunkFor(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second.get();
    const std::string file = engine::AssetPaths::shared().fullPath(path);
    // The final 1 hands the opened file to the mixer to close.
    Mix_Chunk* chunk = mixer_.LoadWAV_RW(sdl_.RWFromFile(file.c_str(), "rb"), 1);
    if (!chunk) engine::warn("Audio: %s cannot be played (%s)", path.c_str(), sdl_.GetError());
    // A failed file is remembered as nothing, so it is neither retried nor logged again.
    return chunks_.emplace(path, Chunk(chunk, ChunkDeleter{&mixer_})).first->second.get();
}

void MixerAudio::playEffect(const std::string& path) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return;
    // The first -1 picks a free channel, 0 means no repeats, the last -1 sets no time limit. The
    // flag is never reset, so the warning comes once per object.
    if (mixer_.PlayChannelTimed(-1, chunk, 0, -1) >= 0 || toldNoChannel_) return;
    toldNoChannel_ = true;
    engine::warn("Audio: every channel is busy; effects are dropped until one is free");
}

void MixerAudio::preload(const std::string& path) { chunkFor(path); }

void MixerAudio::stopAll() { mixer_.HaltChannel(-1); }

}  // namespace hexstars::desktop

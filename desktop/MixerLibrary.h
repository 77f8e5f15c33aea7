#pragma once

#include <SDL_mixer.h>

#include <string>

namespace hexstars::desktop {

// The SDL_mixer functions the player's sound calls, looked up in libSDL2_mixer the first time a
// run opens the audio device (see SdlLibrary for why the player is not linked to it).
struct MixerLibrary {
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;

    // The functions, loaded once; nullptr, with the reason in `problem`, when libSDL2_mixer or
    // one of them is missing.
    static const MixerLibrary* get(std::string& problem);
};

}  // namespace hexstars::desktop

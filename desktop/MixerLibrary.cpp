/*
 * Fills a table of SDL_mixer function pointers from the shared library at run time, so that a
 * machine without it can still run the player; get() hands the same lookup to the common loader.
 */
#include "desktop/MixerLibrary.h"

#include "hosts/common/SharedLibrary.h"

namespace hexstars::desktop {
namespace {

constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

// The chain stops at the first function not found, so one missing name makes the whole table
// unusable. A new member needs its lookup here too.
bool lookUp(const hosts::SharedLibrary& library, MixerLibrary& mixer, std::string& problem) {
    return library.find("Mix_Init", mixer.Init, problem) && library.find("Mix_Quit", mixer.Quit, problem) &&
           library.find("Mix_OpenAudio", mixer.OpenAudio, problem) &&
           library.find("Mix_CloseAudio", mixer.CloseAudio, problem) &&
           library.find("Mix_AllocateChannels", mixer.AllocateChannels, problem) &&
           library.find("Mix_LoadWAV_RW", mixer.LoadWAV_RW, problem) &&
           library.find("Mix_FreeChunk", mixer.FreeChunk, problem) &&
           library.find("Mix_PlayChannelTimed", mixer.PlayChannelTimed, problem) &&
           library.find("Mix_HaltChannel", mixer.HaltChannel, problem);
}

}  // namespace

const MixerLibrary* MixerLibrary::get(std::string& problem) {
    return hosts::SharedLibrary::loadOnce<MixerLibrary>(kSoname, lookUp, problem);
}

}  // namespace hexstars::desktop

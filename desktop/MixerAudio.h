#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace hexstars::desktop {

struct MixerLibrary;
struct SdlLibrary;

// Sound effects through SDL_mixer: each file (MP3 or WAV) is decoded at its first play and
// kept; every play takes a free channel (a play with none free is dropped). Owns the audio
// device from create() to destruction.
class MixerAudio : public engine::AudioBackend {
public:
    // Opens the default audio device; nullptr (and one log line) when there is none or SDL_mixer
    // cannot be loaded.
    static std::unique_ptr<MixerAudio> create();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // `path` is relative to the asset root.
    void playEffect(const std::string& path) override;
    void preload(const std::string& path) override;
    void stopAll() override;

    // Effects that may sound at once.
    static constexpr int kChannels = 16;

private:
    MixerAudio(const SdlLibrary& sdl, const MixerLibrary& mixer) : sdl_(sdl), mixer_(mixer) {}
    // The decoded effect, or nullptr when the file cannot be played (logged once per path).
    Mix_Chunk* chunkFor(const std::string& path);

    struct ChunkDeleter {
        const MixerLibrary* mixer;
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    const SdlLibrary& sdl_;
    const MixerLibrary& mixer_;
    std::map<std::string, Chunk> chunks_;
    bool toldNoChannel_ = false;
};

}  // namespace hexstars::desktop

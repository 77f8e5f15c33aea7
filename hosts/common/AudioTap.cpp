/*
 * Forwards audio calls to the backend it owns, logging effect paths first if asked; with no
 * backend, paths are still logged.
 */
#include "hosts/common/AudioTap.h"

#include <utility>

namespace hexstars::hosts {

AudioTap::AudioTap(std::unique_ptr<engine::AudioBackend> player, bool keepPaths)
    : player_(std::move(player)), keepPaths_(keepPaths) {}

void AudioTap::playEffect(const std::string& path) {
    if (keepPaths_) played_.push_back(path);
    if (player_) player_->playEffect(path);
}

void AudioTap::preload(const std::string& path) {
    if (player_) player_->preload(path);
}

void AudioTap::stopAll() {
    if (player_) player_->stopAll();
}

// Leaves the list empty, so each path is handed out once.
std::vector<std::string> AudioTap::takePlayed() { return std::exchange(played_, {}); }

}  // namespace hexstars::hosts

/*
 * Hands out recorded paths in batches by remembering how many were already taken.
 */
#include "engine/audio/RecordingAudio.h"

namespace engine {

std::vector<std::string> RecordingAudio::takeNew() {
    std::vector<std::string> fresh(played_.begin() + static_cast<std::ptrdiff_t>(taken_), played_.end());
    taken_ = played_.size();
    return fresh;
}

void RecordingAudio::clear() {
    played_.clear();
    // Must be reset with the list, or takeNew() would start past its end.
    taken_ = 0;
}

}  // namespace engine

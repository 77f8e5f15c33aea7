#include "engine/base/Random.h"

#include <cstdlib>

namespace engine {

long randomNext() { return lrand48(); }

void seedRandom(long seed) { srand48(seed); }

// The state srand48(seed) would set: the seed's low 32 bits above the constant 0x330E.
PrivateRandom::PrivateRandom(long seed) {
    const auto bits = static_cast<unsigned long>(seed) & 0xFFFFFFFFUL;
    state_[0] = 0x330E;
    state_[1] = static_cast<unsigned short>(bits & 0xFFFF);
    state_[2] = static_cast<unsigned short>(bits >> 16);
}

long PrivateRandom::next() { return nrand48(state_.data()); }

}  // namespace engine

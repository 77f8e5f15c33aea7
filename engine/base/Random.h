#pragma once

#include <array>

namespace engine {

// The game's shared random source: the C library's lrand48 (non-negative 31-bit integers).
long randomNext();
// Seeds the shared source (once at launch from the clock; tests and --seed for replays).
void seedRandom(long seed);

// A generator with a state of its own (nrand48), for effects whose order must follow their
// seed without disturbing the shared source.
class PrivateRandom {
public:
    explicit PrivateRandom(long seed);
    long next();

private:
    std::array<unsigned short, 3> state_{};
};

}  // namespace engine

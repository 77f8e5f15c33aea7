#pragma once

namespace engine {

class PrivateRandom;

// A uniform draw in [-1, 1] from `random` (the spread factor of jitter and variances).
float randomMinus1To1(PrivateRandom& random);

}  // namespace engine

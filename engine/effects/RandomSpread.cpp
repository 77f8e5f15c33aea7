/*
 * Scales one draw to a spread factor: 0 gives -1 and 2^30 gives 0.
 */
#include "engine/effects/RandomSpread.h"

#include "engine/base/Random.h"

namespace engine {

float randomMinus1To1(PrivateRandom& random) {
    constexpr double kSpan = 2147483648.0;  // nrand48 gives [0, 2^31)
    return static_cast<float>(static_cast<double>(random.next()) / kSpan * 2 - 1);
}

}  // namespace engine

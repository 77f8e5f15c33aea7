#pragma once

namespace engine {

// How a picture is combined with what is already drawn.
enum class BlendMode {
    Alpha,     // source over, with the picture's alpha (the default)
    Additive,  // adds the source colour weighted by its alpha (glows, sparks)
};

}  // namespace engine

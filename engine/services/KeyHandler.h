#pragma once

namespace engine {

// Receives the back key from the KeyRouter.
class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    virtual void onBackKey() = 0;
};

}  // namespace engine

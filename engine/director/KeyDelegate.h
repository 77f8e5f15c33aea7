#pragma once

namespace engine {

// Receives the back key from the KeyRouter.
class KeyDelegate {
public:
    virtual ~KeyDelegate() = default;
    virtual void onBackKey() = 0;
};

}  // namespace engine

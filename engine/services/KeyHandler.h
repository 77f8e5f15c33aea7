#pragma once

#include "engine/services/KeyCode.h"

namespace engine {

// Receives the back key, and any other key, from the KeyRouter.
class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    virtual void onBackKey() = 0;
    // A key other than back went down; true when it was used. The default uses none.
    virtual bool onKeyDown(KeyCode key) { return false; }
};

}  // namespace engine

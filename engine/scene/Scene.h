#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of one screen. Content size = the director's design size; anchor (0, 0).
class Scene : public Node {
public:
    static Scene* create();

protected:
    Scene();
};

}  // namespace engine

#pragma once

#include "engine/scene/Node.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {

// A running scene to put nodes into, for the actions' tests.
class ActionTest : public EngineFixture {
protected:
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

}  // namespace engine::test

#pragma once

#include "engine/base/Retained.h"

namespace hexstars {

// Takes a node a layer keeps a member for off the scene and lets the member go; nothing for an
// empty member.
template <class T>
void dropNode(engine::Retained<T>& node) {
    if (!node) return;
    node->removeFromParent();
    node.reset();
}

}  // namespace hexstars

#pragma once

#include <array>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}

namespace hexstars {

// The twinkling stars of the menu, the level intro and the game scene: sprites of
// "pic/stars.png", rotated 45 degrees, at half size, at random points of the top quarter of
// the visible area. Positions come from the shared random source (two draws per star).

// Makes one star, places it and adds it to `background` at z-order 1. Sizes and origin in
// design points (the visible area).
engine::Sprite* makeDecorativeStar(engine::Node* background, engine::Size visibleSize, engine::Point visibleOrigin);

// Moves `star` to a new random point of the top quarter (draws r1, then r2).
void placeDecorativeStar(engine::Sprite* star, engine::Size visibleSize, engine::Point visibleOrigin);

// Four times: draws an index (0-9, repeats allowed), then moves that star.
void moveFourDecorativeStars(std::array<engine::Sprite*, 10>& stars, engine::Size visibleSize, engine::Point visibleOrigin);

}  // namespace hexstars

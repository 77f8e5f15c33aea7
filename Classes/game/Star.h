#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

namespace hexstars {

// The sprite of one occupied board cell, with where it sits and which colour it has.
// Owned by the scene graph (a child of the game layer); the board only refers to it.
class Star : public engine::Sprite {
public:
    // Makes a star for the given column from `imageFile`, placed at the start position of
    // `line` (20 + row for an even column, 21 + row for an odd one) above the board origin.
    static Star* create(int line, int col, int type, const std::string& imageFile, const engine::Point& origin);

    Star(int row, int col, int type);

    // Places the sprite at whole design points.
    void setPosition(int x, int y);
    using engine::Sprite::setPosition;
    void setRowCol(int row, int col);
    // Changes the colour code only; the caller swaps the picture.
    void setType(int type);

    // Search mark: set only while a group search holds the star.
    bool visited = false;
    // Board row 0-9 (0 at the bottom).
    int row = 0;
    // Board column 0-10 (0 at the left).
    int col = 0;
    // Colour code 1-5.
    int type = 0;
};

}  // namespace hexstars

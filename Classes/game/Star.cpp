/*
 * Creates star sprites at their start position and keeps their board cell and colour code.
 */
#include "Classes/game/Star.h"

#include <cmath>

namespace hexstars {

Star* Star::create(int line, int col, int type, const std::string& imageFile, const engine::Point& origin) {
    const int row = col % 2 == 0 ? line - 20 : line - 21;
    auto* star = new Star(row, col, type);
    star->setTexture(imageFile);

    // Start on the line the caller named, with that line's half-column shift.
    float x = origin.x + static_cast<float>(col) * 24.0f * 1.7320508f;
    if (line % 2 == 0) x += 20.784609f;
    const float y = origin.y + 36.0f * static_cast<float>(line);
    star->setPosition(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)));
    star->setAnchorPoint({0, 0});
    return engine::autoreleased(star);
}

Star::Star(int row, int col, int type) : row(row), col(col), type(type) {}

void Star::setPosition(int x, int y) { engine::Sprite::setPosition(static_cast<float>(x), static_cast<float>(y)); }

void Star::setRowCol(int row, int col) {
    this->row = row;
    this->col = col;
}

void Star::setType(int type) { this->type = type; }

}  // namespace hexstars

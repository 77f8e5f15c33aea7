/*
 * Scatters small decorative stars over the top quarter of the visible area. One function picks a
 * random place, and both making a star and moving some of the ten existing ones go through it.
 */
#include "Classes/effects/DecorativeStars.h"

#include "Classes/ui/VisibleArea.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

namespace hexstars {


void placeDecorativeStar(engine::Sprite* star, engine::Size visibleSize, engine::Point visibleOrigin) {
    const long width = wholePoints(visibleSize.width);
    const long quarter = wholePoints(visibleSize.height) / 4;
    // Both numbers are drawn before the null test, so a missing star uses up as much of the shared
    // random sequence as a real one.
    const long r1 = engine::randomNext();
    const long r2 = engine::randomNext();
    if (!star) return;
    // For a height of 800 a quarter is 200, so r1 = 450 gives 50 + 600 = 650. A height under 4
    // makes the quarter 0, and the test avoids a remainder by zero.
    const long y = (quarter > 0 ? r1 % quarter : 0) + 3 * quarter;
    star->setPosition(visibleOrigin.x + static_cast<float>(r2 % width), visibleOrigin.y + static_cast<float>(y));
}

engine::Sprite* makeDecorativeStar(engine::Node* background, engine::Size visibleSize, engine::Point visibleOrigin) {
    engine::Sprite* star = engine::Sprite::create("pic/stars.png");
    placeDecorativeStar(star, visibleSize, visibleOrigin);
    if (!star) return nullptr;
    star->setRotation(45);
    star->setScale(0.5f);
    if (background) background->addChild(star, 1);
    return star;
}

void moveFourDecorativeStars(std::array<engine::Sprite*, 10>& stars, engine::Size visibleSize, engine::Point visibleOrigin) {
    for (int i = 0; i < 4; ++i) {
        // Each index is drawn independently, so one star may be moved twice and fewer than four
        // may change place.
        const long index = engine::randomNext() % static_cast<long>(stars.size());
        placeDecorativeStar(stars[index], visibleSize, visibleOrigin);
    }
}

}  // namespace hexstars

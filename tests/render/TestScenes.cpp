/*
 * Builds scenes that several render tests share. Within the board layer, z stacks the background
 * at 0, the cell frames at 2 and the stars at 4, so tests can add their own nodes above those.
 * Nothing random goes in, so two calls give the same picture.
 */
#include "tests/render/TestScenes.h"

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/render/RenderFixture.h"

namespace engine {

Layer* makeBoardLayer() {
    Layer* layer = Layer::create();
    Sprite* background = Sprite::create("pic/mainbackS.png");
    background->setAnchorPoint({0, 0});
    layer->addChild(background, 0);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 11; ++column) {
            // The board's staggered cells: odd columns half a cell higher.
            const float x = column * 24 * 1.7320508f - 1.5f + 20.784609f;
            // Row 3 of column 1 sits at 36 x 3 + 18 = 126.
            const float y = 36.0f * row + (column % 2 == 1 ? 18 : 0);
            Sprite* frame = Sprite::create("pic/biankuang.png");
            frame->setAnchorPoint({0, 0});
            frame->setPosition(x, y);
            layer->addChild(frame, 2);
            // Picks s1 to s5 by a fixed pattern: row 0, column 1 gives 1 + 3 % 5 = 4. Neighbours
            // in a row or column differ.
            Sprite* star = Sprite::create("pic/s" + std::to_string(1 + (row * 7 + column * 3) % 5) + ".png");
            star->setAnchorPoint({0, 0});
            star->setPosition(x, y);
            layer->addChild(star, 4);
        }
    }
    return layer;
}

Scene* makeBoardScene() {
    Scene* scene = Scene::create();
    scene->addChild(makeBoardLayer());
    return scene;
}

Scene* makeGreenScene() {
    Scene* scene = Scene::create();
    Sprite* field = Sprite::withTexture(solidTexture("green-field", 480, 800, {30, 140, 60, 255}));
    // Anchored at its corner, the field fills the whole 480 x 800 design area.
    field->setAnchorPoint({0, 0});
    scene->addChild(field);
    Sprite* win = Sprite::create("pic/win.png");
    win->setPosition(240, 560);
    scene->addChild(win);
    Sprite* fail = Sprite::create("pic/fail.png");
    fail->setPosition(240, 240);
    scene->addChild(fail);
    return scene;
}

}  // namespace engine

#pragma once

namespace engine {

class Layer;
class Scene;

// The starry background with a full board of stars over it, as one layer (a grid effect's
// usual target).
Layer* makeBoardLayer();
// A scene holding makeBoardLayer().
Scene* makeBoardScene();
// A scene that looks nothing like the board: a plain green field with two captions.
Scene* makeGreenScene();

}  // namespace engine

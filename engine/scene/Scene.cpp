#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create() { return autoreleased(new Scene()); }

Scene::Scene() {
    setAnchorPoint({0, 0});
    setContentSize(Director::shared().designSize());
}

}  // namespace engine

/*
 * Builds an auto-released node sized once, at construction, from the shared view's design size.
 */
#include "engine/scene/Scene.h"

#include "engine/services/FrameServices.h"

namespace engine {

Scene* Scene::create() { return autoreleased(new Scene()); }

Scene::Scene() {
    setAnchorPoint({0, 0});
    setContentSize(FrameServices::shared().view().designSize());
}

}  // namespace engine

#pragma once

#include <string>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace engine {

// A menu item of two pictures: normal, and pressed while the touch is on it. Its content
// size is the normal picture's.
class ImageButton : public MenuItem {
public:
    // `pressedPath` may be empty (the normal picture is shown while pressed). Auto-released.
    static ImageButton* create(const std::string& normalPath, const std::string& pressedPath,
                               Callback callback);

    void selected() override;
    void unselected() override;

    Sprite* normalImage() const { return normal_; }
    Sprite* pressedImage() const { return pressed_; }

protected:
    ImageButton() = default;

private:
    Sprite* normal_ = nullptr;   // child
    Sprite* pressed_ = nullptr;  // child
};

}  // namespace engine

#include "engine/scene/Label.h"

#include "engine/scene/FontCache.h"

namespace engine {

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* label = autoreleased(new Label());
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->font_ = FontCache::shared().font(fontName);
    label->updateSize();
    return label;
}

void Label::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateSize();
    markContentChanged();
}

void Label::updateSize() {
    setContentSize(font_ ? font_->measure(text_, fontSize_) : Font::estimate(text_, fontSize_));
}

}  // namespace engine

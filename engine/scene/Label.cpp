/*
 * Keeps a text, its font and the size of its box in step, and passes them to the painter for
 * drawing. create() and setText() both measure through updateSize(), which falls back on an
 * estimate when no font was found.
 */
#include "engine/scene/Label.h"

#include "engine/scene/FontCache.h"
#include "engine/scene/Painter.h"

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
    // Needed besides updateSize(): setContentSize() does nothing when the new text has the same
    // box as the old one.
    markContentChanged();
}

void Label::updateSize() {
    setContentSize(font_ ? font_->measure(text_, fontSize_) : Font::estimate(text_, fontSize_));
}

void Label::drawContent(Painter& painter, const AffineTransform& world, float opacity) const {
    const Painter::Text text{this, contentVersion(), &text_, font_.get(), fontSize_, contentSize()};
    painter.layText(text, world, colour(), opacity);
}

}  // namespace engine

#pragma once

#include <string>

#include "engine/base/Retained.h"
#include "engine/scene/Font.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that draws one text in one font and size; its content size is the text's box.
// The text takes the node's colour (setColour).
class Label : public Node {
public:
    // `fontName` is a font file relative to the asset root (or a system font name, which
    // resolves to the bundled sans font); `fontSize` in points. A missing font gives a box
    // estimated per glyph and draws nothing. Auto-released.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    const std::string& fontName() const { return fontName_; }
    float fontSize() const { return fontSize_; }
    // The font the text is drawn with, or nullptr when none could be loaded.
    Font* font() const { return font_.get(); }

    void drawContent(Painter& painter, const AffineTransform& world, float opacity) const override;

protected:
    Label() = default;

private:
    void updateSize();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0;
    Retained<Font> font_;
};

}  // namespace engine

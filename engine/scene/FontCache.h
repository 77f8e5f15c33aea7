#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "engine/base/Retained.h"
#include "engine/scene/Font.h"

namespace engine {

// Fonts by name, loaded once. A name that is no font file (such as "Arial") resolves to the
// bundled sans font.
class FontCache {
public:
    static FontCache& shared();

    static constexpr const char* kFallbackFont = "fonts/DejaVuSans.ttf";

    // The font for `name`, or nullptr when neither it nor the fallback can be loaded
    // (logged once per name).
    Font* font(const std::string& name);
    void clear();

private:
    std::unordered_map<std::string, Retained<Font>> fonts_;
    std::set<std::string> reported_;
};

}  // namespace engine

/*
 * Resolves font names to loaded fonts and remembers each answer, failures included, so a name is
 * looked for in the assets once until clear(). font() tries the name as an asset, then the bundled
 * font, and stores the result under the name that was asked for.
 */
#include "engine/scene/FontCache.h"

#include "engine/base/Log.h"
#include "engine/platform/AssetPaths.h"

namespace engine {

FontCache& FontCache::shared() {
    static FontCache cache;
    return cache;
}

Font* FontCache::font(const std::string& name) {
    auto it = fonts_.find(name);
    if (it != fonts_.end()) return it->second.get();

    std::string problem = "missing";
    Font* found = AssetPaths::shared().exists(name) ? Font::load(name, &problem) : nullptr;
    // A system font name ("Arial") quietly means the bundled font; a missing or damaged font
    // file is worth a line.
    const bool namesFile = name.find('/') != std::string::npos || name.find('.') != std::string::npos;
    if (!found && namesFile && name != kFallbackFont && reported_.insert(name).second) {
        warn("FontCache: cannot load font '%s' (%s); using '%s'", name.c_str(), problem.c_str(), kFallbackFont);
    }
    if (!found && name != kFallbackFont) found = Font::load(kFallbackFont);
    // The name with a line break added is a second key in the same set, so "fonts/a.ttf" can log
    // both this line and the one above, once each.
    if (!found && reported_.insert(name + "\n").second) {
        warn("FontCache: no font for '%s' (nor '%s'); texts are measured by estimate and not drawn", name.c_str(),
            kFallbackFont);
    }
    fonts_.emplace(name, Retained<Font>(found));
    return found;
}

void FontCache::clear() {
    fonts_.clear();
    reported_.clear();
}

}  // namespace engine

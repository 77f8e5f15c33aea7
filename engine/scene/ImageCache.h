#pragma once

#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Retained.h"
#include "engine/scene/Texture.h"

namespace engine {

// Every picture the game has asked for, loaded once per path and kept until removeAll().
class ImageCache {
public:
    static ImageCache& shared();

    // The texture of `path` (relative to the asset root), loading it on first use. A missing
    // file logs one line (once per path) and yields an empty texture that draws nothing.
    Texture* load(const std::string& path);
    // The cached texture of `path`, or nullptr when it was never added.
    Texture* textureForPath(const std::string& path) const;
    // Drops every cached texture (textures still used by sprites live on).
    void removeAll();
    // Visits every cached texture in loading order.
    void forEach(const std::function<void(Texture&)>& visit) const;
    std::size_t size() const { return order_.size(); }
    // After a lost GL surface with no renderer to upload them: marks every texture for upload.
    void invalidateUploads();

private:
    std::unordered_map<std::string, Retained<Texture>> byPath_;
    std::vector<Texture*> order_;
    std::set<std::string> reportedMissing_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

namespace engine {

// A picture file known to the engine: its size is read at creation (no GL needed), its pixels
// are decoded on demand for the renderer. One pixel is one design point.
class Texture : public RefCounted {
public:
    // Reads the size of the picture at `path` (relative to the asset root). A missing,
    // unreadable or damaged file, or a picture of more than kMaxSide pixels a side, gives an
    // invalid texture of 0x0 that draws nothing. Auto-released.
    static Texture* create(const std::string& path);

    // Longest side of a picture file, pixels: far beyond the game's own, and still a size a
    // phone's GPU takes.
    static constexpr int kMaxSide = 4096;
    // A texture over pixels made in memory (RGBA, 4 bytes a pixel, top row first); `name`
    // identifies it in logs. Auto-released; invalid when the sizes do not match the data.
    static Texture* withPixels(const std::string& name, int width, int height,
                                     std::vector<std::uint8_t> rgba);

    const std::string& path() const { return path_; }
    int width() const { return width_; }    // pixels (= points)
    int height() const { return height_; }  // pixels (= points)
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool isValid() const { return width_ > 0 && height_ > 0; }
    // Why a file's texture is invalid, in a few words ("missing", "not a regular file",
    // "truncated at byte 512"); "" for a valid one.
    const std::string& problem() const { return problem_; }

    // Decoded RGBA pixels, top row first, width * height * 4 bytes; decoded once and kept.
    // Empty for an invalid texture or a file that fails to decode (logged once).
    const std::vector<std::uint8_t>& pixels() const;
    // The decoded pixels handed over, for a renderer that keeps its own copy: a file's texture
    // lets go of them and decodes the file again when asked; pixels made in memory, which
    // cannot be decoded again, are copied.
    std::vector<std::uint8_t> takePixels();

    // The renderer's handle for this picture (0 = not uploaded).
    unsigned glName() const { return glName_; }
    void setGlName(unsigned name) { glName_ = name; }
    // Bumped when the renderer's copy is stale (after a lost GL surface); the renderer
    // uploads again when uploadedGeneration() differs from generation().
    unsigned generation() const { return generation_; }
    unsigned uploadedGeneration() const { return uploadedGeneration_; }
    void setUploadedGeneration(unsigned generation) { uploadedGeneration_ = generation; }
    // Forgets the renderer's handle and marks the picture for upload.
    void invalidateUpload();

private:
    Texture() = default;

    std::string path_;
    std::string fullPath_;
    std::string problem_;
    int width_ = 0;
    int height_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    mutable bool decodeFailed_ = false;
    bool inMemory_ = false;
    unsigned glName_ = 0;
    unsigned generation_ = 1;
    unsigned uploadedGeneration_ = 0;
};

}  // namespace engine

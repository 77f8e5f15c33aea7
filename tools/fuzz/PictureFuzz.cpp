// A picture file of any bytes, as the image cache loads it: its size is read from the header,
// its pixels decoded once. A picture that decodes has exactly width x height RGBA pixels; one
// that does not is logged and left empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/AssetPaths.h"
#include "engine/scene/Texture.h"
#include "tools/fuzz/FuzzTempDir.h"

namespace {

hexstars::fuzz::FuzzTempDir& folder() {
    static hexstars::fuzz::FuzzTempDir dir;
    return dir;
}

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogBuffer::shared().setEcho(false);
    engine::AssetPaths::shared().setRoot(folder().path().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(folder().path() / "picture.png", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Texture* texture = engine::Texture::create("picture.png");
    const std::size_t pixelBytes = texture->pixels().size();
    if (pixelBytes > 0) {
        require(texture->isValid());
        require(pixelBytes == static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4);
    }
    engine::ReleasePool::shared().drain();
    engine::LogBuffer::shared().clear();
    return 0;
}

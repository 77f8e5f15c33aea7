// A font file of any bytes, loaded and used as labels use it: a file the check refuses says why;
// a file it passes is measured and rasterised (several texts and sizes) with every read of
// stb_truetype inside the file, and each bitmap is the size its measure gives.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/scene/Font.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

std::string printableAscii() {
    std::string text;
    for (char c = ' '; c < 0x7f; ++c) text += c;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogBuffer::shared().setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    engine::Font* font = engine::Font::fromBytes("fuzz.ttf", bytes, &problem);
    if (!font) {
        require(!problem.empty());
        engine::ReleasePool::shared().drain();
        return 0;
    }
    static const std::string kTexts[] = {"Level 12", "AVATAR\nWy fi", printableAscii(),
                                         "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xff", ""};
    for (const std::string& text : kTexts) {
        for (float pixelHeight : {16.0f, 30.0f}) {
            const engine::Size box = font->measure(text, pixelHeight);
            const engine::TextBitmap bitmap = font->rasterise(text, pixelHeight);
            require(bitmap.alpha.size() == static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
            if (bitmap.width > 0) require(bitmap.width == static_cast<int>(std::ceil(box.width)));
        }
    }
    engine::ReleasePool::shared().drain();
    engine::LogBuffer::shared().clear();
    return 0;
}

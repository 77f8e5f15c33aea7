#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A GLES2 context with no window: EGL on Mesa's surfaceless platform (falling back to the default
// display), drawing into a framebuffer object with a colour and a depth buffer. For the headless
// player, the tests and the benchmarks. Not copyable; one per thread at a time.
class OffscreenContext {
public:
    // Makes a context whose target is `width` × `height` pixels and makes it current.
    // Returns nullptr (and logs why) when no EGL display or GLES2 context can be made.
    static std::unique_ptr<OffscreenContext> create(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes this context current on the calling thread and binds its framebuffer; false on failure.
    bool makeCurrent();
    // Re-sizes the target (pixels; contents are lost). False when the size is not usable.
    bool resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // The framebuffer object drawing goes to (the context has no default surface).
    unsigned framebuffer() const { return framebuffer_; }

    // Finishes drawing and reads the target back: RGBA, 8 bits per channel, top row first.
    std::vector<std::uint8_t> readPixels();
    // Writes the current picture as a PNG file; false (and a log line) on failure.
    bool writePng(const std::string& path);

    // The GL renderer string (e.g. "llvmpipe ..."), for logs.
    std::string rendererName() const;

private:
    OffscreenContext() = default;
    bool createTarget();
    void destroyTarget();

    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    unsigned framebuffer_ = 0;
    unsigned colourBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine

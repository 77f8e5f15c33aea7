#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gl/Matrix4.h"
#include "engine/scene/BlendMode.h"
#include "engine/scene/Quad.h"

namespace engine {

class GlProgram;
class GlState;

// Collects textured quads and draws each run that shares a texture and blend mode with one
// draw call. Buffers live as long as the batcher (no allocation per frame once warm).
class QuadBatcher {
public:
    // Quads in one draw call: the heaviest moment of play (44 bursts of 30 sparks) fits, and the
    // batch's memory (80 bytes a quad, twice over with the driver's copy) stays small.
    static constexpr int kMaxQuads = 2048;

    // Makes the GL buffers (the context must be current). False on failure.
    bool init();
    // Deletes the GL buffers.
    void release(GlState& state);
    // Forgets the GL buffers without deleting them (their context is gone).
    void abandon();

    // Sets the program and the matrix mapping quad positions to clip space; flushes first if
    // they change. A run whose quads all carry opaque white goes out through `plain` (the same
    // program without the vertex colour) when one is given.
    void begin(GlState& state, const GlProgram& program, const Matrix4& matrix, const GlProgram* plain = nullptr);
    // Space for one quad drawn with `texture` and `mode`; flushes the run first if either differs.
    // An `exact` quad is a texel-for-pixel copy at whole pixels: a long enough stretch of them
    // within a run goes out in a draw call of its own that samples nearest, which gives the same
    // picture and costs a software rasteriser far less than filtering. Such a stretch made only
    // of `opaque` quads (opaque texels at full opacity, alpha blending) is drawn unblended.
    Quad& add(unsigned texture, BlendMode mode, bool exact = false, bool opaque = false);
    // Space for `count` quads (at most kMaxQuads) of one texture and mode; fill all of them.
    Quad* addMany(unsigned texture, BlendMode mode, int count);
    // Draws the collected run (one draw call, or one per stretch of nearest sampling) and
    // empties it.
    void flush();

    // Draw calls issued and quads drawn since the last resetCounters().
    int drawCalls() const { return drawCalls_; }
    int quadsDrawn() const { return quadsDrawn_; }
    void resetCounters() {
        drawCalls_ = 0;
        quadsDrawn_ = 0;
        coveredPixels_ = 0;
    }
    // Measuring runs: each drawn quad's area in pixels, within the viewport and the scissor box,
    // is summed (the fragments the rasteriser shades for it); off by default, as it costs.
    void setCountCoverage(bool on) { countCoverage_ = on; }
    // Pixels covered by the quads drawn since the last resetCounters(), while counting.
    double coveredPixels() const { return coveredPixels_; }
    // Quads collected and not yet drawn.
    int pending() const { return count_; }

private:
    void prepare(unsigned texture, BlendMode mode, int count);
    // True when every quad in [first, end) carries opaque white / is opaque.
    bool allWhite(int first, int end) const;
    bool allOpaque(int first, int end) const;
    // The end of the stretch of the run that starts at `first` and samples alike; `nearest` says how.
    int stretchEnd(int first, bool& nearest) const;
    void drawStretch(int first, int end, bool nearest);
    // The pixels the collected quads cover where the GL draws now.
    double coverage() const;

    std::vector<Quad> quads_;
    std::vector<std::uint8_t> exact_;   // per collected quad
    std::vector<std::uint8_t> opaque_;  // per collected quad
    int count_ = 0;
    unsigned texture_ = 0;
    BlendMode mode_ = BlendMode::Alpha;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    GlState* state_ = nullptr;
    const GlProgram* program_ = nullptr;
    const GlProgram* plain_ = nullptr;
    bool plainMatrixSent_ = false;
    Matrix4 matrix_;
    bool matrixSent_ = false;
    int drawCalls_ = 0;
    int quadsDrawn_ = 0;
    bool countCoverage_ = false;
    double coveredPixels_ = 0;
};

}  // namespace engine

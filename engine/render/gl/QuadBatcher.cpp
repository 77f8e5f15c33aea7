/*
 * Gathers quads in a CPU array and turns each run into GL draw calls. begin() fixes the state,
 * programs and matrix, add() and addMany() hand out slots in quads_, and a change of texture,
 * mode, matrix or program, or a full array, makes flush() draw what is pending. flush() uploads
 * the run once, then lets stretchEnd() cut it into stretches that sample alike and drawStretch()
 * issue one call for each, in the order the quads were added. init() has to come first, since it
 * sizes the arrays and fills the index buffer; quads flushed without a begin() are dropped.
 */
#include "engine/render/gl/QuadBatcher.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <iterator>
#include <cstring>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlState.h"

namespace engine {

namespace {

// Exact quads covering less than this (points squared, about eight stars) are not worth a draw
// call of their own: they are drawn filtered with their neighbours, which at whole pixels gives
// the same picture.
constexpr float kNearestStretchArea = 16384;

// Multiplies the width from corner 0 to 1 by the height from corner 0 to 2, so it holds for
// upright rectangles; fabs keeps a mirrored quad's area positive. A quad of 128 by 128 gives
// 16384, just enough for a stretch of its own.
float quadArea(const Quad& quad) {
    return std::fabs((quad.corners[1].x - quad.corners[0].x) * (quad.corners[2].y - quad.corners[0].y));
}

struct PixelPoint {
    float x, y;
};

// Keeps the part of the convex polygon `in` on the inner side of one edge of a rectangle:
// `inside` tells which side a point lies on, `cross` where a segment meets the edge.
template <typename Inside, typename Cross>
void clipEdge(const std::vector<PixelPoint>& in, std::vector<PixelPoint>& out, Inside inside, Cross cross) {
    // `in` and `out` must be different vectors, because the output is emptied before the input is
    // read.
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        const PixelPoint& a = in[i];
        const PixelPoint& b = in[(i + 1) % in.size()];
        if (inside(a)) out.push_back(a);
        // cross() runs only when the two ends lie on different sides, so the difference it divides
        // by is not zero.
        if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
}

// Area of the convex polygon `points` within [left, right] × [bottom, top].
double clippedArea(std::vector<PixelPoint>& points, float left, float bottom, float right, float top) {
    std::vector<PixelPoint> other;
    const auto atX = [](float x) {
        return [x](const PixelPoint& a, const PixelPoint& b) { return PixelPoint{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    const auto atY = [](float y) {
        return [y](const PixelPoint& a, const PixelPoint& b) { return PixelPoint{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    // Each pass reads what the one before wrote; after four of them the result is back in
    // `points`, so the caller's polygon is overwritten.
    clipEdge(points, other, [left](const PixelPoint& p) { return p.x >= left; }, atX(left));
    clipEdge(other, points, [right](const PixelPoint& p) { return p.x <= right; }, atX(right));
    clipEdge(points, other, [bottom](const PixelPoint& p) { return p.y >= bottom; }, atY(bottom));
    clipEdge(other, points, [top](const PixelPoint& p) { return p.y <= top; }, atY(top));
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PixelPoint& a = points[i];
        const PixelPoint& b = points[(i + 1) % points.size()];
        // Shoelace formula: the sum is twice the signed area, and its sign depends on the
        // direction round the polygon, hence the fabs below. Fewer than three points left give 0.
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(twice) / 2;
}

}  // namespace

bool QuadBatcher::init() {
    quads_.resize(kMaxQuads);
    exact_.assign(kMaxQuads, 0);
    opaque_.assign(kMaxQuads, 0);
    std::vector<GLushort> indices(static_cast<std::size_t>(kMaxQuads) * 6);
    for (int quad = 0; quad < kMaxQuads; ++quad) {
        // Quad 1 gets the indices 4, 5, 6 and 6, 5, 7. The highest index is 2048 * 4 - 1 = 8191,
        // which fits 16 bits; a larger kMaxQuads must keep it below 65536.
        const auto first = static_cast<GLushort>(quad * 4);
        GLushort* at = indices.data() + static_cast<std::ptrdiff_t>(quad) * 6;
        at[0] = first;
        at[1] = first + 1;
        at[2] = first + 2;
        at[3] = first + 2;
        at[4] = first + 1;
        at[5] = first + 3;
    }
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    vertexBuffer_ = buffers[0];
    indexBuffer_ = buffers[1];
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    count_ = 0;
    state_ = nullptr;
    program_ = nullptr;
    return vertexBuffer_ != 0 && indexBuffer_ != 0 && glGetError() == GL_NO_ERROR;
}

void QuadBatcher::release(GlState& state) {
    GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    // The state is told while the names are still known; abandon() zeroes them at the end.
    state.forgetBuffer(vertexBuffer_);
    state.forgetBuffer(indexBuffer_);
    glDeleteBuffers(2, buffers);
    abandon();
}

void QuadBatcher::abandon() {
    vertexBuffer_ = indexBuffer_ = 0;
    count_ = 0;
    // With no state kept, the next begin() cannot take its early return, so it sends the matrix
    // afresh.
    state_ = nullptr;
    program_ = nullptr;
    plain_ = nullptr;
}

void QuadBatcher::begin(GlState& state, const GlProgram& program, const Matrix4& matrix, const GlProgram* plain) {
    // By value: a matrix with -0 in place of 0 is the same transform.
    const bool sameMatrix = std::equal(std::begin(matrix.m), std::end(matrix.m), std::begin(matrix_.m));
    if (state_ == &state && program_ == &program && plain_ == plain && sameMatrix && matrixSent_) return;
    // The pending quads belong to the old program and matrix, so they are drawn before the members
    // below change. The state and programs are kept as pointers and must outlive the run.
    flush();
    state_ = &state;
    program_ = &program;
    plain_ = plain;
    matrix_ = matrix;
    // Each program holds its own uniforms, so each has its own flag; the matrix is sent when a
    // stretch first uses that program.
    matrixSent_ = false;
    plainMatrixSent_ = false;
}

Quad& QuadBatcher::add(unsigned texture, BlendMode mode, bool exact, bool opaque) {
    // This may flush and reset count_, so the slot index is read only afterwards.
    prepare(texture, mode, 1);
    exact_[static_cast<std::size_t>(count_)] = exact ? 1 : 0;
    opaque_[static_cast<std::size_t>(count_)] = opaque ? 1 : 0;
    // The slot still holds whatever an earlier run left there, and it already counts as pending:
    // the caller must fill it before anything can flush.
    return quads_[count_++];
}

Quad* QuadBatcher::addMany(unsigned texture, BlendMode mode, int count) {
    // A larger request is cut to kMaxQuads, and the caller may then fill only that many; a
    // negative one becomes 0.
    count = std::clamp(count, 0, kMaxQuads);
    prepare(texture, mode, count);
    std::fill_n(exact_.begin() + count_, count, 0);
    std::fill_n(opaque_.begin() + count_, count, 0);
    Quad* first = quads_.data() + count_;
    count_ += count;
    return first;
}

void QuadBatcher::prepare(unsigned texture, BlendMode mode, int count) {
    // The flush draws with the old texture_ and mode_, so it precedes their change. With 2040
    // quads pending, a request for 10 would make 2050 and flushes first.
    if (count_ > 0 && (texture != texture_ || mode != mode_ || count_ + count > kMaxQuads)) flush();
    texture_ = texture;
    mode_ = mode;
}

bool QuadBatcher::allWhite(int first, int end) const {
    for (int i = first; i < end; ++i) {
        for (const QuadVertex& corner : quads_[static_cast<std::size_t>(i)].corners) {
            if (corner.colour != 0xFFFFFFFFu) return false;
        }
    }
    return true;
}

bool QuadBatcher::allOpaque(int first, int end) const {
    return std::all_of(opaque_.begin() + first, opaque_.begin() + end, [](std::uint8_t opaque) { return opaque != 0; });
}

// Tries the exact quads at `first`, then, if they are too small together, walks on until a large
// enough exact group begins. Ten exact quads of 40 by 40 make 16000 and stay filtered; eleven make
// 17600 and sample nearest. The result lies beyond `first` while quads remain, which is what ends
// the loop in flush().
int QuadBatcher::stretchEnd(int first, bool& nearest) const {
    // A stretch of exact quads large enough samples nearest; everything else in between is
    // drawn filtered together.
    int end = first;
    float area = 0;
    while (end < count_ && exact_[static_cast<std::size_t>(end)]) area += quadArea(quads_[static_cast<std::size_t>(end++)]);
    nearest = end > first && area >= kNearestStretchArea;
    if (nearest) return end;
    for (end = first; end < count_;) {
        if (!exact_[static_cast<std::size_t>(end)]) {
            ++end;
            continue;
        }
        int exactEnd = end;
        area = 0;
        while (exactEnd < count_ && exact_[static_cast<std::size_t>(exactEnd)]) {
            area += quadArea(quads_[static_cast<std::size_t>(exactEnd++)]);
        }
        // Stops in front of the large group, so that the next call starts on it and returns it as
        // nearest.
        if (area >= kNearestStretchArea) return end;
        end = exactEnd;
    }
    return end;
}

void QuadBatcher::drawStretch(int first, int end, bool nearest) {
    GlState& state = *state_;
    const bool plain = plain_ && allWhite(first, end);
    const GlProgram& program = plain ? *plain_ : *program_;
    bool& matrixSent = plain ? plainMatrixSent_ : matrixSent_;
    state.useProgram(program.name());
    if (!matrixSent) {
        glUniformMatrix4fv(program.matrixLocation(), 1, GL_FALSE, matrix_.m);
        matrixSent = true;
    }
    state.setNearestSampling(texture_, nearest);
    // Opaque quads in a filtered stretch are still blended, as they share the call with quads that
    // may need it. Both branches set the blending because the previous stretch may have left it
    // the other way.
    if (nearest && allOpaque(first, end)) {
        state.disableBlend();
    } else {
        state.setBlend(mode_);
    }
    // With an element buffer bound the pointer is a byte offset: quad 10 starts at 10 * 6 * 2 =
    // 120.
    glDrawElements(GL_TRIANGLES, (end - first) * 6, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(first) * 6 * sizeof(GLushort)));
    ++drawCalls_;
}

void QuadBatcher::flush() {
    if (count_ == 0 || !state_ || !program_) {
        count_ = 0;
        return;
    }
    GlState& state = *state_;
    state.bindTexture(texture_);
    // The vertex buffer must be bound before the upload and the attribute pointers below, since
    // both refer to the buffer bound at that moment.
    state.bindArrayBuffer(vertexBuffer_);
    state.bindElementBuffer(indexBuffer_);
    // Fresh storage of just the run's size: the driver need not wait for the previous draw to
    // finish with the old contents, and copies no more than the run.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Quad) * count_), quads_.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glVertexAttribPointer(GlProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
    glVertexAttribPointer(GlProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(GlProgram::kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, colour)));
    for (int first = 0; first < count_;) {
        bool nearest = false;
        const int end = stretchEnd(first, nearest);
        drawStretch(first, end, nearest);
        first = end;
    }
    // Measured before count_ is cleared, and with the viewport and scissor box the draws have just
    // used.
    if (countCoverage_) coveredPixels_ += coverage();
    quadsDrawn_ += count_;
    count_ = 0;
}

double QuadBatcher::coverage() const {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    float left = static_cast<float>(viewport[0]);
    float bottom = static_cast<float>(viewport[1]);
    float right = left + static_cast<float>(viewport[2]);
    float top = bottom + static_cast<float>(viewport[3]);
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        GLint box[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        left = std::max(left, static_cast<float>(box[0]));
        bottom = std::max(bottom, static_cast<float>(box[1]));
        right = std::min(right, static_cast<float>(box[0] + box[2]));
        top = std::min(top, static_cast<float>(box[1] + box[3]));
    }
    if (right <= left || top <= bottom) return 0;
    double covered = 0;
    std::vector<PixelPoint> polygon;
    for (int i = 0; i < count_; ++i) {
        polygon.clear();
        // Round the quad: its two triangles share the diagonal from corner 1 to corner 2.
        for (const int corner : {0, 1, 3, 2}) {
            float x = quads_[i].corners[corner].x;
            float y = quads_[i].corners[corner].y;
            float z = 0;
            matrix_.transformPoint(x, y, z);
            // Maps -1..1 to the viewport: at left edge 0 and width 800, an x of 0.5 becomes 1.5 *
            // 0.5 * 800 = 600.
            polygon.push_back({static_cast<float>(viewport[0]) + (x + 1) * 0.5f * static_cast<float>(viewport[2]),
                               static_cast<float>(viewport[1]) + (y + 1) * 0.5f * static_cast<float>(viewport[3])});
        }
        // Quads that overlap are counted once each, so the sum can exceed the viewport's area.
        covered += clippedArea(polygon, left, bottom, right, top);
    }
    return covered;
}

}  // namespace engine

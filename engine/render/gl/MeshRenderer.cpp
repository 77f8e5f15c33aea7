/*
 * Uploads a whole triangle mesh and draws it at once, with nothing collected between calls. A
 * caller fills a MeshData, for instance through addQuad, and hands it to draw, which sets program,
 * texture and blending through the shared GlState before issuing one indexed call. init must have
 * made the two buffers first; after release or abandon, draw does nothing until init runs again.
 */
#include "engine/render/gl/MeshRenderer.h"

#include <GLES2/gl2.h>

#include <cstddef>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlState.h"

namespace engine {

// The two triangles share the edge from bottom right to top left and wind the same way. With four
// vertices already present the new indices are 4, 5, 6 and 6, 5, 7.
void MeshData::addQuad(const MeshVertex& bl, const MeshVertex& br, const MeshVertex& tl, const MeshVertex& tr) {
    const auto first = static_cast<std::uint16_t>(vertices.size());
    vertices.push_back(bl);
    vertices.push_back(br);
    vertices.push_back(tl);
    vertices.push_back(tr);
    const std::uint16_t corners[6] = {first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2),
                                      static_cast<std::uint16_t>(first + 2), static_cast<std::uint16_t>(first + 1),
                                      static_cast<std::uint16_t>(first + 3)};
    indices.insert(indices.end(), corners, corners + 6);
}

bool MeshRenderer::init() {
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    vertexBuffer_ = buffers[0];
    indexBuffer_ = buffers[1];
    return vertexBuffer_ != 0 && indexBuffer_ != 0;
}

// GlState drops the names before they are deleted, because GL may give the same numbers to later
// buffers.
void MeshRenderer::release(GlState& state) {
    state.forgetBuffer(vertexBuffer_);
    state.forgetBuffer(indexBuffer_);
    GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
    abandon();
}

void MeshRenderer::abandon() { vertexBuffer_ = indexBuffer_ = 0; }

void MeshRenderer::draw(GlState& state, const GlProgram& program, const Matrix4& matrix, unsigned texture,
                        BlendMode mode, const MeshData& mesh, bool depthTest) {
    // Indices are 16 bits wide, so a mesh with more vertices would have wrapped indices; it is
    // skipped whole.
    if (mesh.indices.empty() || mesh.vertices.size() > kMaxVertices || !vertexBuffer_) return;
    state.useProgram(program.name());
    glUniformMatrix4fv(program.matrixLocation(), 1, GL_FALSE, matrix.m);
    state.bindTexture(texture);
    state.setBlend(mode);
    if (depthTest) {
        // glClear leaves depth alone while depth writes are masked off, so the mask has to be
        // opened first.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    state.setDepthTest(depthTest);
    state.bindArrayBuffer(vertexBuffer_);
    state.bindElementBuffer(indexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    // The attribute pointers refer to whichever array buffer is bound at this moment, so the
    // binding above must come first.
    glVertexAttribPointer(GlProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, x)));
    glVertexAttribPointer(GlProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
    glVertexAttribPointer(GlProgram::kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, colour)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    // Depth testing is left off, so flat drawing that follows is not hidden by this mesh.
    state.setDepthTest(false);
}

}  // namespace engine

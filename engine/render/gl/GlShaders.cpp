#include "engine/render/gl/GlShaders.h"

#include <GLES2/gl2.h>

namespace engine {
namespace {

const char* const kQuadVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_matrix;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_matrix * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

const char* const kMeshVertex = R"(
attribute vec3 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_matrix;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_matrix * vec4(a_position, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

const char* const kTexturedFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// The quad program without the vertex colour, for runs whose quads are all untinted and
// opaque: a software rasteriser then interpolates and multiplies nothing but the texel.
const char* const kPlainVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_matrix;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_matrix * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
}
)";

const char* const kPlainFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

}  // namespace

bool GlShaders::build() {
    quad_ = GlProgram::create("quad", kQuadVertex, kTexturedFragment);
    plainQuad_ = GlProgram::create("plain quad", kPlainVertex, kPlainFragment);
    mesh_ = GlProgram::create("mesh", kMeshVertex, kTexturedFragment);
    // Every program is built: the compiler's built-in function library (megabytes in a software
    // driver) can go until a lost surface builds them again.
    glReleaseShaderCompiler();
    return ready();
}

void GlShaders::release() {
    quad_.reset();
    plainQuad_.reset();
    mesh_.reset();
}

void GlShaders::abandon() {
    if (quad_) quad_->abandon();
    if (plainQuad_) plainQuad_->abandon();
    if (mesh_) mesh_->abandon();
    release();
}

}  // namespace engine

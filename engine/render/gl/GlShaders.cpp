#include "engine/render/gl/GlShaders.h"

#include <GLES2/gl2.h>

namespace engine {
namespace {

// Positions come as two components (quads: z 0 and w 1 are filled in) or three (meshes), so
// one program serves both.
const char* const kQuadVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_matrix;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_matrix * a_position;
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
    // Every program is built: the compiler's built-in function library (megabytes in a software
    // driver) can go until a lost surface builds them again.
    glReleaseShaderCompiler();
    return ready();
}

void GlShaders::release() {
    quad_.reset();
    plainQuad_.reset();
}

void GlShaders::abandon() {
    if (quad_) quad_->abandon();
    if (plainQuad_) plainQuad_->abandon();
    release();
}

}  // namespace engine

/*
 * Turns a pair of GLSL sources into a linked program in the current GL context. Each stage is
 * compiled, both are linked with fixed attribute slots, and the uniform locations are looked up
 * once and kept. A failure at either step logs the driver's message, deletes what was made and
 * yields no object.
 */
#include "engine/render/gl/GlProgram.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL counts the terminating null in this length, so 1 means an empty message and 0 none at
    // all.
    if (length <= 1) return "(no message)";
    std::string text(static_cast<std::size_t>(length), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

GLuint compile(const char* name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    warn("Shader of program %s does not compile: %s", name, infoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::create(const char* name, const char* vertexSource,
                                             const char* fragmentSource) {
    GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Checked only after both compiles, so one attempt logs the errors of both stages;
    // glDeleteShader ignores the 0 of a failed one.
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bindings take effect at the next link, so they must come before glLinkProgram.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glBindAttribLocation(program, kColour, "a_color");
    glLinkProgram(program);
    // Detached, the shader objects and their compiled forms are freed now, not with the program.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        warn("Program %s does not link: %s", name, infoLog(program, true).c_str());
        glDeleteProgram(program);
        return nullptr;
    }
    std::unique_ptr<GlProgram> result(new GlProgram());
    result->program_ = program;
    result->matrix_ = glGetUniformLocation(program, "u_matrix");
    result->texture_ = glGetUniformLocation(program, "u_texture");
    // glUniform1i writes to the program in use, hence this call; the program stays current
    // afterwards, so cached GL state must be invalidated. Unit 0 is the one applyDefaultState()
    // makes active.
    glUseProgram(program);
    glUniform1i(result->texture_, 0);
    return result;
}

GlProgram::~GlProgram() {
    // Zero after abandon(), when the name may no longer be deleted.
    if (program_) glDeleteProgram(program_);
}

}  // namespace engine

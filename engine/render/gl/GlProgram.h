#pragma once

#include <memory>

namespace engine {

// A linked GLES2 shader program with the attribute slots every program of the renderer uses:
// 0 position, 1 texture coordinate, 2 colour; and the uniforms "u_matrix" and "u_texture".
class GlProgram {
public:
    static constexpr unsigned kPosition = 0;
    static constexpr unsigned kTexCoord = 1;
    static constexpr unsigned kColour = 2;

    // Compiles and links; nullptr (and a log line with the compiler's message) on failure.
    // `name` names the program in logs.
    static std::unique_ptr<GlProgram> create(const char* name, const char* vertexSource,
                                             const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned name() const { return program_; }
    int matrixLocation() const { return matrix_; }
    int textureLocation() const { return texture_; }
    // Forgets the GL name without deleting it (the context that owned it is gone).
    void abandon() { program_ = 0; }

private:
    GlProgram() = default;

    unsigned program_ = 0;
    int matrix_ = -1;
    int texture_ = -1;
};

}  // namespace engine

#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace platform {

// A linked GLSL program. Compile errors go to the engine log and leave the program invalid.
class GlShader {
public:
    GlShader() = default;
    GlShader(const char* vertexSource, const char* fragmentSource, const std::string& name);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    GlShader(GlShader&& other) noexcept;
    GlShader& operator=(GlShader&& other) noexcept;

    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace platform

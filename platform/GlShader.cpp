/*
 * Turns a pair of GLSL sources into a linked program object and owns it, with a map of uniform
 * locations looked up by name. Construction compiles both stages, links them and drops the stage
 * objects; a failure at either step is logged and leaves the handle at 0 instead of throwing.
 * Building, looking up and destroying all make OpenGL calls, so the context has to be current for
 * them.
 */
#include "platform/GlShader.hpp"

#include <utility>
#include <vector>

#include "engine/core/Log.hpp"

namespace platform {

namespace {

// Returns 0 after logging a failure, which the constructor tests before linking.
GLuint compile(GLenum type, const char* source, const std::string& name) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so an empty log still reads as a terminated string.
        std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        eng::log().error("Shader " + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                         " does not compile: " + text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlShader::GlShader(const char* vertexSource, const char* fragmentSource, const std::string& name) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char text[1024] = {};
            glGetProgramInfoLog(program_, sizeof text, nullptr, text);
            eng::log().error("Shader " + name + " does not link: " + text);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A shader still attached to a program is only marked for deletion here and goes when the
    // program does. One may exist without the other if just one stage compiled.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

// The source is left with program 0, so its destructor deletes nothing.
GlShader::GlShader(GlShader&& other) noexcept
    : program_(std::exchange(other.program_, 0)), uniforms_(std::move(other.uniforms_)) {}

GlShader& GlShader::operator=(GlShader&& other) noexcept {
    if (this != &other) {
        // The program held so far has to go first, or its handle would be lost.
        if (program_) glDeleteProgram(program_);
        program_ = std::exchange(other.program_, 0);
        uniforms_ = std::move(other.uniforms_);
    }
    return *this;
}

// Asks the driver once per name. A name the program lacks gives -1, which is remembered too, and
// glUniform calls ignore that location.
GLint GlShader::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, location);
    return location;
}

} // namespace platform

/*
 * Builds an OpenGL program from two GLSL sources and sends values to its uniforms. The constructor
 * compiles both stages, links them and then looks up the locations, which are only known after a
 * link; the setters find them again through Uniform. Compile and link failures become exceptions
 * that carry the driver's log.
 */
#include "platform/render/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace ff {
namespace {

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log.data());
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource,
                     std::initializer_list<const char*> uniforms) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // An attached shader is only marked for deletion here and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        glGetProgramInfoLog(_id, static_cast<GLsizei>(log.size()), nullptr, log.data());
        // A constructor that throws never reaches the destructor, so the program is deleted here.
        glDeleteProgram(_id);
        throw std::runtime_error(std::string("shader program does not link: ") + log.data());
    }
    for (const char* name : uniforms) _uniforms[name] = glGetUniformLocation(_id, name);
}

GlProgram::~GlProgram() {
    glDeleteProgram(_id);
}

GLint GlProgram::Uniform(const char* name) const {
    const auto found = _uniforms.find(name);
    // OpenGL ignores a value sent to location -1, so setting a name that was not listed has no
    // effect and raises no error.
    return found == _uniforms.end() ? -1 : found->second;
}

void GlProgram::Set(const char* name, const Mat4& m) const {
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::Set(const char* name, const glm::mat3& m) const {
    glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace ff

/*
 * Owns one linked OpenGL program and offers typed setters for its uniforms. Use must come before
 * Set, because the glUniform calls write to whichever program is current. Copying is off, since
 * two owners would delete the same id.
 */
#pragma once
// A linked shader program with its uniforms looked up once by name.
#include <initializer_list>
#include <string>
#include <unordered_map>

#include "platform/math/Math.h"
#include "platform/render/GlApi.h"

namespace ff {

class GlProgram {
public:
    // Compiles and links; throws std::runtime_error with the driver's log on failure.
    GlProgram(const char* vertexSource, const char* fragmentSource,
              std::initializer_list<const char*> uniforms);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(_id); }
    GLint Uniform(const char* name) const;

    void Set(const char* name, float v) const { glUniform1f(Uniform(name), v); }
    // Samplers take this overload, with the texture unit as the value: 1 makes the sampler read
    // from GL_TEXTURE1.
    void Set(const char* name, int v) const { glUniform1i(Uniform(name), v); }
    void Set(const char* name, Vec2 v) const { glUniform2f(Uniform(name), v.x, v.y); }
    void Set(const char* name, Vec3 v) const { glUniform3f(Uniform(name), v.x, v.y, v.z); }
    void Set(const char* name, Vec4 v) const { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, Color c) const { glUniform4f(Uniform(name), c.r, c.g, c.b, c.a); }
    void Set(const char* name, const Mat4& m) const;
    void Set(const char* name, const glm::mat3& m) const;

private:
    GLuint _id = 0;
    // Filled once by the constructor; a listed name that the linked program does not use is kept
    // as -1.
    std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace ff

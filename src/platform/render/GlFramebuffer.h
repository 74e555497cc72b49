#pragma once
// An off-screen colour and depth target, resized on demand; and the sun's shadow map.
#include "platform/render/GlApi.h"
#include "platform/render/PngWriter.h"

namespace ff {

class GlFramebuffer {
public:
    enum class Kind { ColorAndDepth, ShadowMap };

    explicit GlFramebuffer(Kind kind) : _kind(kind) {}
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // Binds it for drawing at this size, (re)creating its storage when the size changed.
    void Bind(int width, int height);
    // The shadow map's depth texture.
    GLuint depthTexture() const { return _depthTexture; }
    RgbaImage Read() const;

private:
    void Create();
    void Release();

    Kind _kind;
    GLuint _fbo = 0, _color = 0, _depth = 0, _depthTexture = 0;
    int _width = 0, _height = 0;
};

}  // namespace ff

/*
 * Owns an off-screen target that is either colour and depth renderbuffers or a single depth
 * texture, depending on _kind. Bind creates it on first use and again whenever the size changes,
 * and Read copies the colour back as an image. Every call that touches OpenGL, the destructor's
 * included, needs the context current.
 */
#include "platform/render/GlFramebuffer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace ff {

GlFramebuffer::~GlFramebuffer() {
    Release();
}

void GlFramebuffer::Release() {
    if (_fbo)
        glDeleteFramebuffers(1, &_fbo);
    if (_color)
        glDeleteRenderbuffers(1, &_color);
    if (_depth)
        glDeleteRenderbuffers(1, &_depth);
    if (_depthTexture)
        glDeleteTextures(1, &_depthTexture);
    // Zeroed names make a second Release harmless and tell Bind and Read that there is no target.
    _fbo = _color = _depth = _depthTexture = 0;
}

// Expects the size to be set and the old objects released, as Bind does; leaves the new
// framebuffer bound.
void GlFramebuffer::Create() {
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    if (_kind == Kind::ColorAndDepth) {
        glGenRenderbuffers(1, &_color);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _width, _height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    } else {
        glGenTextures(1, &_depthTexture);
        glBindTexture(GL_TEXTURE_2D, _depthTexture);
        // The null pointer reserves storage without uploading anything.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _width, _height, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling compares a reference depth with the stored one and returns the result, not the
        // depth; with linear filtering, neighbouring results can be blended.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depthTexture, 0);
        // There is no colour attachment, so drawing to and reading from colour are both turned
        // off.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the off-screen target cannot be created");
}

void GlFramebuffer::Bind(int width, int height) {
    // A new size discards the old contents and objects, so a depth texture name obtained earlier
    // is no longer valid.
    if (width != _width || height != _height || !_fbo) {
        Release();
        _width = width;
        _height = height;
        Create();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, width, height);
}

RgbaImage GlFramebuffer::Read() const {
    RgbaImage image;
    // A target not yet bound, or one with depth only, gives an empty image.
    if (!_fbo || _kind != Kind::ColorAndDepth)
        return image;
    image.width = _width;
    image.height = _height;
    image.pixels.resize(static_cast<size_t>(_width) * _height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    // Rows are packed without gaps, as the buffer's size assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL's rows start at the bottom; images start at the top.
    const size_t row = static_cast<size_t>(_width) * 4;
    // Swaps rows from both ends inward: with height 5, rows 0 and 4, then 1 and 3, while row 2
    // stays.
    for (int y = 0; y < _height / 2; ++y)
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((_height - 1 - y) * row));
    return image;
}

}  // namespace ff

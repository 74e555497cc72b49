/*
 * Turns content paths into OpenGL textures on demand. Get looks in the map first and calls Load on
 * a miss, and the result, including the 0 of a failed load, is stored, so a path is tried once.
 * The cache owns the textures and its destructor deletes them, so the OpenGL context must still be
 * current then.
 */
#include "platform/render/GlPictureCache.h"

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/PictureFile.h"

namespace ff {

GlPictureCache::~GlPictureCache() {
    for (const auto& [path, texture] : _textures)
        if (texture != 0)
            glDeleteTextures(1, &texture);
}

GLuint GlPictureCache::Get(const std::string& path) {
    if (auto found = _textures.find(path); found != _textures.end())
        return found->second;
    const GLuint texture = Load(path);
    _textures.emplace(path, texture);
    return texture;
}

GLuint GlPictureCache::Load(const std::string& path) const {
    Engine* engine = Engine::TryCurrent();
    if (!engine || !IsSafeContentPath(path)) {
        Log::Write("picture: \"" + path + "\" is not a file of the content folder");
        return 0;
    }
    Result<RgbaImage> read = PictureFile::Read(engine->content().root() / path);
    if (!read) {
        Log::Write("picture: " + read.error());
        return 0;
    }
    const RgbaImage& image = read.value();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps. Only level 0 is uploaded, so without this the
    // texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    return texture;
}

}  // namespace ff

#pragma once
// The interface's pictures as textures, read from the content folder the first time one is
// drawn and kept for the run. A picture that cannot be read is logged once and drawn as its
// image's flat colour, so a missing file never stops the screen.
#include <string>
#include <unordered_map>

#include "platform/render/GlApi.h"

namespace ff {

class GlPictureCache {
public:
    GlPictureCache() = default;
    ~GlPictureCache();
    GlPictureCache(const GlPictureCache&) = delete;
    GlPictureCache& operator=(const GlPictureCache&) = delete;

    // The texture of the picture at `path` (relative to the content folder), or 0 when it cannot
    // be read.
    GLuint Get(const std::string& path);

private:
    GLuint Load(const std::string& path) const;

    std::unordered_map<std::string, GLuint> _textures;
};

}  // namespace ff

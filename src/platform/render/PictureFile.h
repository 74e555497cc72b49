#pragma once
// Small pictures the interface shows (a level tile's view of its stage), kept as opaque PNG files
// in the content folder.
#include <filesystem>
#include <string>

#include "platform/log/Result.h"

#include "platform/render/PngWriter.h"

namespace ff {

class PictureFile {
public:
    // The picture as RGBA (opaque); fails when the file is missing or not a picture.
    static Result<RgbaImage> Read(const std::filesystem::path& path);
    // Fails when the file cannot be written. Alpha is dropped: the file is opaque.
    static Status Write(const std::filesystem::path& path, const RgbaImage& image);
    // The image shrunk to `width` x `height` by averaging the source pixels each one covers, so a
    // full frame keeps its look at tile size instead of shimmering with dropped pixels.
    static RgbaImage Shrink(const RgbaImage& image, int width, int height);
};

}  // namespace ff

#pragma once
// Screenshots as PNG files: 8-bit RGBA, written by libpng with its fast compression, which keeps
// a 1280x720 screenshot to a few milliseconds and a fraction of the raw size.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Result.h"

namespace ff {

// Pixels as R, G, B, A bytes, the top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    bool Consistent() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * height * 4;
    }
};

class PngWriter {
public:
    // The file's bytes; empty when the image is not consistent or cannot be encoded.
    static std::vector<std::uint8_t> Encode(const RgbaImage& image);
    // Fails when the image or the file cannot be written.
    static Status Write(const std::filesystem::path& path, const RgbaImage& image);
};

}  // namespace ff

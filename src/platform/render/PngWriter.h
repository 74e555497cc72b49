#pragma once
// Screenshots as PNG files: 8-bit RGBA, the image data deflated in uncompressed ("stored")
// blocks, which every PNG reader accepts; small to write and fast enough for screenshots.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ff {

// Pixels as R, G, B, A bytes, the top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

class PngWriter {
public:
    static std::vector<std::uint8_t> Encode(const RgbaImage& image);
    // The error text when the file cannot be written.
    static std::optional<std::string> Write(const std::filesystem::path& path, const RgbaImage& image);

    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
    static std::uint32_t Adler32(std::span<const std::uint8_t> bytes);
};

}  // namespace ff

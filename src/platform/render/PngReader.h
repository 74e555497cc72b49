#pragma once
// Reading PNG files back (any colour type, converted to 8-bit RGBA), through libpng: for cached
// pictures and for checking what a screenshot shows.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/PngWriter.h"

namespace ff {

class PngReader {
public:
    // The image, or nothing with the reason in `error`.
    static std::optional<RgbaImage> Decode(const std::vector<std::uint8_t>& png, std::string& error);
    static std::optional<RgbaImage> Read(const std::filesystem::path& path, std::string& error);
};

}  // namespace ff

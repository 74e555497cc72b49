#pragma once
// Reading PNG files back (any colour type, converted to 8-bit RGBA), through libpng: for cached
// pictures and for checking what a screenshot shows.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Result.h"
#include "platform/render/PngWriter.h"

namespace ff {

class PngReader {
public:
    static Result<RgbaImage> Decode(const std::vector<std::uint8_t>& png);
    static Result<RgbaImage> Read(const std::filesystem::path& path);
};

}  // namespace ff

#pragma once
// Reads back the PNG files the game writes (RGBA, deflate in stored blocks), checking every
// chunk's CRC and the zlib checksum on the way, so tests can look at screenshots' pixels.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/PngWriter.h"

namespace ff::testing {

// The image, or nothing with the reason in `error`.
std::optional<RgbaImage> DecodeStoredPng(const std::vector<std::uint8_t>& png, std::string& error);
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

}  // namespace ff::testing

#pragma once
// Helpers the fuzz targets share: the input as text, cut into parts at a separator line.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ff::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The parts of `text` between lines that hold only "----"; seeds keep each part readable.
inline std::vector<std::string_view> Parts(std::string_view text, std::size_t most) {
    constexpr std::string_view kSeparator = "\n----\n";
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < most) {
        const std::size_t at = text.find(kSeparator);
        if (at == std::string_view::npos)
            break;
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + kSeparator.size());
    }
    parts.push_back(text);
    return parts;
}

}  // namespace ff::fuzz

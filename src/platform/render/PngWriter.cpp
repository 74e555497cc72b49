#include "platform/render/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace ff {
namespace {

png_image RgbaPngImage(const RgbaImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Screenshots are taken while the game runs: speed over the last few percent of size.
    png.flags = PNG_IMAGE_FLAG_FAST;
    return png;
}

}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(const RgbaImage& image) {
    if (!image.Consistent())
        return {};
    png_image png = RgbaPngImage(image);
    // Room for the worst case, so the image is compressed once.
    std::vector<std::uint8_t> bytes(PNG_IMAGE_PNG_SIZE_MAX(png));
    png_alloc_size_t size = bytes.size();
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

namespace {

// " (No space left on device)" for the error of the last failed call, if it left one.
std::string Reason() {
    return errno != 0 ? " (" + std::string(std::strerror(errno)) + ")" : "";
}

}  // namespace

Status PngWriter::Write(const std::filesystem::path& path, const RgbaImage& image) {
    if (!image.Consistent())
        return Failure("the image is empty or its pixels do not match its size");
    const std::vector<std::uint8_t> png = Encode(image);
    if (png.empty())
        return Failure("the image could not be encoded as PNG");
    // The stream keeps no reason of its own; the system's is in errno right after the failed call.
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return Failure("cannot open " + path.string() + " for writing" + Reason());
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A full disk may only show when the last buffered bytes go out, at the close.
    file.close();
    if (!file)
        return Failure("cannot write " + path.string() + Reason());
    return {};
}

}  // namespace ff

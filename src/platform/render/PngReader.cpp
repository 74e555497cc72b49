/*
 * Decodes PNG data with libpng's simplified API in two steps: the header is read first, giving the
 * size to check, and only then is the pixel buffer allocated and filled. Read loads the whole file
 * into memory and hands it to Decode, so an empty file fails there as unreadable.
 */
#include "platform/render/PngReader.h"

#include <png.h>

#include <fstream>
#include <iterator>

namespace ff {

Result<RgbaImage> PngReader::Decode(const std::vector<std::uint8_t>& bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        Failure failed(std::string("not a readable PNG: ") + png.message);
        png_image_free(&png);
        return failed;
    }
    // A damaged or hostile header must not make us reserve gigabytes.
    constexpr png_uint_32 kMaxSide = 16384;
    if (png.width > kMaxSide || png.height > kMaxSide) {
        // The begun read holds libpng memory, which must be freed when leaving before the finish
        // call.
        png_image_free(&png);
        return Failure("the PNG is larger than " + std::to_string(kMaxSide) + " pixels a side");
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from the format.
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows, top first, as RgbaImage expects.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        Failure failed(std::string("the PNG's image data is damaged: ") + png.message);
        png_image_free(&png);
        return failed;
    }
    return image;
}

Result<RgbaImage> PngReader::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Failure("cannot open " + path.string());
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return Decode(bytes);
}

}  // namespace ff

/*
 * Wraps the PNG reader and writer so that pictures come out opaque both ways, and scales images
 * down by box averaging. Read and Write each force the alpha bytes to 255, so a file with
 * transparency from elsewhere also loads opaque.
 */
#include "platform/render/PictureFile.h"

#include <algorithm>

#include "platform/render/PngReader.h"

namespace ff {

Result<RgbaImage> PictureFile::Read(const std::filesystem::path& path) {
    Result<RgbaImage> read = PngReader::Read(path);
    if (!read)
        return Failure("cannot read the picture " + path.string() + ": " + read.error());
    for (size_t i = 3; i < read->pixels.size(); i += 4) read->pixels[i] = 255;
    return read;
}

Status PictureFile::Write(const std::filesystem::path& path, const RgbaImage& image) {
    if (!image.Consistent())
        return Failure("no picture to write to " + path.string());
    // The caller's image is const, so alpha is overwritten on a copy.
    RgbaImage opaque = image;
    for (size_t i = 3; i < opaque.pixels.size(); i += 4) opaque.pixels[i] = 255;
    return PngWriter::Write(path, opaque);
}

RgbaImage PictureFile::Shrink(const RgbaImage& image, int width, int height) {
    RgbaImage small{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
    // An inconsistent source gives an image of the requested size with every byte zero.
    if (!image.Consistent())
        return small;
    for (int y = 0; y < height; ++y) {
        const int y0 = y * image.height / height, y1 = std::max(y0 + 1, (y + 1) * image.height / height);
        for (int x = 0; x < width; ++x) {
            // Shrinking 5 columns to 2 averages columns 0-1, then 2-4. The max keeps at least one
            // column when enlarging, so the count is never zero.
            const int x0 = x * image.width / width, x1 = std::max(x0 + 1, (x + 1) * image.width / width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += image.At(sx, sy)[c];
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            std::uint8_t* out = &small.pixels[(static_cast<size_t>(y) * width + x) * 4];
            // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
            for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return small;
}

}  // namespace ff

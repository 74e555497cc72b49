#include "platform/render/PictureFile.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace ff {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

std::optional<std::string> PictureFile::Read(const std::filesystem::path& path, RgbaImage& image) {
    const Surface loaded(SDL_LoadBMP(path.string().c_str()));
    if (!loaded)
        return "cannot read the picture " + path.string() + ": " + SDL_GetError();
    // RGBA32 is R, G, B, A in memory order on any machine, as RgbaImage holds them.
    const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return "cannot convert the picture " + path.string() + ": " + SDL_GetError();
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.pixels[static_cast<size_t>(y) * image.width * 4], rows + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(image.width) * 4);
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return std::nullopt;
}

std::optional<std::string> PictureFile::Write(const std::filesystem::path& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return "no picture to write to " + path.string();
    const Surface rgb(SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 24, SDL_PIXELFORMAT_RGB24));
    if (!rgb)
        return std::string("cannot make a picture: ") + SDL_GetError();
    auto* rows = static_cast<std::uint8_t*>(rgb->pixels);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) std::memcpy(rows + static_cast<size_t>(y) * rgb->pitch + x * 3, image.At(x, y), 3);
    if (SDL_SaveBMP(rgb.get(), path.string().c_str()) != 0)
        return "cannot write the picture " + path.string() + ": " + SDL_GetError();
    return std::nullopt;
}

RgbaImage PictureFile::Shrink(const RgbaImage& image, int width, int height) {
    RgbaImage small{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
    if (image.width <= 0 || image.height <= 0)
        return small;
    for (int y = 0; y < height; ++y) {
        const int y0 = y * image.height / height, y1 = std::max(y0 + 1, (y + 1) * image.height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * image.width / width, x1 = std::max(x0 + 1, (x + 1) * image.width / width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += image.At(sx, sy)[c];
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            std::uint8_t* out = &small.pixels[(static_cast<size_t>(y) * width + x) * 4];
            for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return small;
}

}  // namespace ff

/*
 * Turns a line of text into a texture on first request and hands out the stored one afterwards.
 * Get, Width and LineHeight share the fonts that Font opens on demand, and Get stamps each entry
 * with the current frame. EndFrame advances that frame and deletes stale textures, so a Line or
 * its texture name should not be held across it.
 */
#include "platform/render/GlTextCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/TextShadow.h"

namespace ff {
namespace {

constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;

}  // namespace

GlTextCache::GlTextCache() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Write(std::string("text: SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    _available = true;
    // Opens both faces once as a trial; if either fails, all text is turned off. The handles stay
    // in _fonts for later use at this size.
    if (!Font(32, false) || !Font(32, true))
        _available = false;
}

GlTextCache::~GlTextCache() {
    for (auto& [key, entry] : _lines) glDeleteTextures(1, &entry.line.texture);
    for (auto& [key, font] : _fonts)
        if (font)
            TTF_CloseFont(font);
    TTF_Quit();
}

// Returns the face at the clamped size, opening it on first use. A failed open is stored as null
// too, so it is tried and logged once per size and face rather than every frame.
TTF_Font* GlTextCache::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto found = _fonts.find(key); found != _fonts.end())
        return found->second;
    TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, pixelSize);
    if (!font)
        Log::Write(std::string("text: cannot open the font: ") + TTF_GetError());
    _fonts[key] = font;
    return font;
}

float GlTextCache::Width(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* font = _available ? Font(pixelSize, bold) : nullptr;
    if (!font || text.empty())
        return 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise; the reused buffer
    // spares an allocation.
    _scratch.assign(text);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, _scratch.c_str(), &w, &h);
    return static_cast<float>(w);
}

float GlTextCache::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = _available ? Font(pixelSize, bold) : nullptr;
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(pixelSize);
}

// The returned reference stays valid while other lines are added, since map nodes do not move,
// until EndFrame drops the entry. Empty text or a failure gives a Line with texture 0, which
// callers must check.
const GlTextCache::Line& GlTextCache::Get(std::string_view text, int pixelSize, bool bold) {
    static const Line kNone;
    // Clamped before the lookup, so that sizes 1 and 4 share one entry instead of rendering the
    // same text twice.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (auto found = _lines.find(KeyView{text, pixelSize, bold}); found != _lines.end()) {
        found->second.lastUsed = _frame;
        return found->second.line;
    }
    TTF_Font* font = _available ? Font(pixelSize, bold) : nullptr;
    if (!font || text.empty())
        return kNone;
    _scratch.assign(text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, _scratch.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return kNone;
    // The text is white in a 32-bit surface; its coverage is the alpha.
    _alpha.resize(static_cast<size_t>(rendered->w) * rendered->h);
    const Uint8 alphaShift = rendered->format->Ashift;
    for (int y = 0; y < rendered->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rendered->pixels) +
                                                          static_cast<size_t>(y) * rendered->pitch);
        for (int x = 0; x < rendered->w; ++x)
            _alpha[static_cast<size_t>(y) * rendered->w + x] =
                static_cast<std::uint8_t>(row[x] >> alphaShift);
    }
    Entry entry;
    entry.line.width = rendered->w;
    entry.line.height = rendered->h;
    SDL_FreeSurface(rendered);
    const ShadowedText shadowed = text_shadow::Compose(_alpha.data(), entry.line.width, entry.line.height,
                                                       entry.line.width, text_shadow::OffsetFor(pixelSize));
    entry.line.textureWidth = shadowed.width;
    entry.line.textureHeight = shadowed.height;
    entry.lastUsed = _frame;
    glGenTextures(1, &entry.line.texture);
    glBindTexture(GL_TEXTURE_2D, entry.line.texture);
    // Texels are two bytes, so a row 5 wide takes 10 bytes; the default alignment of 4 would read
    // the next row from byte 12 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, shadowed.width, shadowed.height, 0, GL_RG, GL_UNSIGNED_BYTE,
                 shadowed.coverage.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Drawn pixel for pixel, so each pixel reads its own texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    auto [at, inserted] = _lines.emplace(Key{std::string(text), pixelSize, bold}, entry);
    return at->second.line;
}

void GlTextCache::EndFrame() {
    ++_frame;
    for (auto it = _lines.begin(); it != _lines.end();) {
        // A line last used in frame 10 is kept while _frame is up to 130 and goes when it reaches
        // 131.
        if (_frame - it->second.lastUsed > kFramesKept) {
            glDeleteTextures(1, &it->second.line.texture);
            it = _lines.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ff

#pragma once
// Lines of text rendered by SDL2_ttf in DejaVu Sans (regular and bold) into two-channel
// textures of the text's coverage and its drop shadow's (TextShadow), cached by (text, pixel
// size, face) so a label that does not change costs one upload; the colours are applied when
// drawing, so fades and tints reuse the same texture. Entries not used for a while are dropped.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/render/GlApi.h"

typedef struct _TTF_Font TTF_Font;

namespace ff {

class GlTextCache {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr long kFramesKept = 120;

    struct Line {
        GLuint texture = 0;
        // The text's own size, as it is laid out; the texture holds its shadow too, so it
        // reaches further right and down.
        int width = 0;
        int height = 0;
        int textureWidth = 0;
        int textureHeight = 0;
    };

    GlTextCache();
    ~GlTextCache();
    GlTextCache(const GlTextCache&) = delete;
    GlTextCache& operator=(const GlTextCache&) = delete;

    // False when the fonts could not be opened (text is then not drawn; the reason was logged).
    bool available() const { return _available; }
    const Line& Get(std::string_view text, int pixelSize, bool bold);
    float Width(std::string_view text, int pixelSize, bool bold);
    float LineHeight(int pixelSize, bool bold);
    // Drops what was not used in the last kFramesKept frames.
    void EndFrame();
    size_t size() const { return _lines.size(); }

private:
    struct Key {
        std::string text;
        int size;
        bool bold;
    };
    struct KeyView {
        std::string_view text;
        int size;
        bool bold;
    };
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::tie(a.size, a.bold, a.text) < std::tie(b.size, b.bold, b.text);
        }
        bool operator()(const Key& a, const KeyView& b) const {
            return std::make_tuple(a.size, a.bold, std::string_view(a.text)) <
                   std::make_tuple(b.size, b.bold, b.text);
        }
        bool operator()(const KeyView& a, const Key& b) const {
            return std::make_tuple(a.size, a.bold, a.text) <
                   std::make_tuple(b.size, b.bold, std::string_view(b.text));
        }
    };
    struct Entry {
        Line line;
        long lastUsed = 0;
    };
    TTF_Font* Font(int pixelSize, bool bold);

    bool _available = false;
    long _frame = 0;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    std::map<Key, Entry, Less> _lines;
    std::string _scratch;
    std::vector<std::uint8_t> _alpha;  // a new line's coverage, kept to spare allocations
};

}  // namespace ff

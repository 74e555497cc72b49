#pragma once
// Draws a UiDrawList: panels as rounded rectangles (outline and fill in the fragment shader)
// and labels as cached text lines with a soft drop shadow for legibility over the stage. A
// label's wrapping is kept between frames, so an unchanged label costs no layout work.
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/GlTextCache.h"
#include "platform/render/UiDrawList.h"

namespace ff {

class GlUiPainter {
public:
    GlUiPainter();
    ~GlUiPainter();
    GlUiPainter(const GlUiPainter&) = delete;
    GlUiPainter& operator=(const GlUiPainter&) = delete;

    void Draw(const std::vector<UiCommand>& commands, Vec2 screenSize);
    GlTextCache& text() { return _text; }

private:
    void DrawPanel(const UiCommand& c);
    void DrawLabel(const UiCommand& c);
    // Switches programs only when the kind of command changes.
    const GlProgram& Use(const GlProgram& program);
    void DrawQuad(const GlProgram& program, const Rect& rect) const;

    struct WrapKey {
        std::string text;
        int size;
        bool bold;
        int width;
    };
    struct WrapView {
        std::string_view text;
        int size;
        bool bold;
        int width;
    };
    struct WrapLess {
        using is_transparent = void;
        static auto Tie(const WrapKey& k) {
            return std::make_tuple(k.size, k.bold, k.width, std::string_view(k.text));
        }
        static auto Tie(const WrapView& k) { return std::make_tuple(k.size, k.bold, k.width, k.text); }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return Tie(a) < Tie(b);
        }
    };
    struct Wrapped {
        std::vector<std::string> lines;
        std::vector<float> widths;
        long lastUsed = 0;
    };
    const Wrapped& Wrap(const UiCommand& c, int size);

    GlProgram _panel;
    GlProgram _labels;
    const GlProgram* _using = nullptr;
    GlTextCache _text;
    GLuint _vao = 0, _vbo = 0;
    std::map<WrapKey, Wrapped, WrapLess> _wrapped;
    long _frame = 0;
};

}  // namespace ff

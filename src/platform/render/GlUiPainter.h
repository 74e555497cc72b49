#pragma once
// Draws a UiDrawList: panels as rounded rectangles built of coloured triangles (UiPanelMesh),
// every panel of the frame uploaded at once and each run of panels between labels one draw
// (a panel whose body fades from its edges inward is worked out per pixel over its rectangle),
// pictures as textured rectangles,
// and labels as cached text lines with a soft drop shadow for legibility over the stage. The
// commands are painted in an order that gathers panels and labels into as few runs as the
// picture allows (UiDrawOrder). A label's wrapping is kept between frames, so an unchanged label
// costs no layout work.
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/render/GlPictureCache.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlTextCache.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/UiDrawOrder.h"
#include "platform/render/UiPanelMesh.h"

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
    // A line of a label's text where it is drawn this frame, with its shadow.
    struct PlacedLine {
        GLuint texture = 0;
        Rect drawn;  // the text's rectangle and its shadow's together: the texture's, in pixels
    };
    // A command's lines in `_lines`, from first up to second.
    using LineRange = std::pair<std::uint32_t, std::uint32_t>;

    static UiDrawOrder::Kind KindOf(const UiCommand& c);
    // Every pixel the command may touch.
    Rect Footprint(const UiCommand& c, LineRange lines) const;
    // Lays out the labels' lines and works out `_order`, the order to paint the commands in.
    void Order(const std::vector<UiCommand>& commands);
    // Builds every panel's triangles in painting order and uploads them; `_panelRanges` then
    // holds each command's.
    void UploadPanels(const std::vector<UiCommand>& commands);
    // Draws the panels' triangles from index `first` up to `end`.
    void DrawPanels(std::uint32_t first, std::uint32_t end);
    void DrawLabel(const UiCommand& c, LineRange lines);
    // Appends the lines of the label's text, placed, to `_lines`.
    void PlaceLines(const UiCommand& c);
    // Panels whose body fades from the edges inward, unless plain rectangles, are worked out per
    // pixel instead.
    static bool Shaped(const UiCommand& c) { return c.edgeFade > 0 && !UiPanelMesh::EdgeFadeInMesh(c); }
    void DrawShapedPanel(const UiCommand& c);
    // A picture tinted by the command's colour; one that cannot be read draws as its flat colour.
    void DrawPicture(const UiCommand& c);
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
    GlProgram _shapedPanel;
    GlProgram _labels;
    GlProgram _pictures;
    GlPictureCache _pictureFiles;
    const GlProgram* _using = nullptr;
    GlTextCache _text;
    GLuint _vao = 0, _vbo = 0;
    UiPanelMesh _panels;
    UiDrawOrder _drawOrder;
    std::vector<UiDrawOrder::Item> _orderItems;  // of each command
    std::vector<std::uint32_t> _order;
    std::vector<PlacedLine> _lines;      // this frame's, kept to spare allocations
    std::vector<LineRange> _lineRanges;  // of each command
    // Where each command's triangles start and end in the index buffer (equal for labels).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> _panelRanges;
    GLuint _panelVao = 0, _panelVertices = 0, _panelIndices = 0;
    size_t _vertexCapacity = 0, _indexCapacity = 0;
    std::map<WrapKey, Wrapped, WrapLess> _wrapped;
    long _frame = 0;
};

}  // namespace ff

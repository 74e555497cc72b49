#pragma once
// The triangles of user-interface panels: rounded rectangles with an outline, a left-to-right
// fill, a gentle top-to-bottom sheen and a one-pixel soft edge, as coloured vertices. A plain
// colour program then draws them: a software rasteriser pays a fraction of what working the
// shape out per pixel costs, and the transparent corners around a round button are never drawn.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/UiDrawList.h"

namespace ff {

struct UiVertex {
    Vec2 pixel;  // screen pixels, as the command's rectangle
    Color color;
};

class UiPanelMesh {
public:
    // The sheen: the body's colour is scaled from the first at the rectangle's lower edge to the
    // second at its upper edge.
    static constexpr float kSheenLow = 0.88f;
    static constexpr float kSheenHigh = 1.1f;

    // Appends the panel's triangles; a panel nothing of which would show adds none. A panel
    // whose body fades from its edges inward must be a plain filled rectangle (EdgeFadeInMesh).
    void Append(const UiCommand& panel);
    // Whether the panel's edge fade can be carried by its triangles' colours: a filled rectangle
    // without rounding or outline, its fade sampled on a grid fine enough that it stays smooth.
    static bool EdgeFadeInMesh(const UiCommand& panel);
    // Grid cells of an edge-faded panel, at most this many pixels across, and at most this
    // fraction of the fade.
    static constexpr float kFadeCellPixels = 40;
    static constexpr float kFadeCellsPerFade = 0.6f;
    void Clear();

    const std::vector<UiVertex>& vertices() const { return _vertices; }
    // Three a triangle.
    const std::vector<std::uint32_t>& indices() const { return _indices; }

private:
    // A point of the panel before it is coloured: where it is, how opaque the soft edge leaves
    // it, and how much of it is body rather than outline.
    struct Point {
        Vec2 pixel;
        float inside;
        float body;
    };
    void BuildShape(const UiCommand& panel);
    void AppendEdgeFaded(const UiCommand& panel);
    void AddContour(const Rect& rect, float radius, float offset, float inside, float body);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void EmitWhole(const UiCommand& panel);
    void EmitClipped(const UiCommand& panel, float fillX);
    void EmitPolygon(const UiCommand& panel, const Point* points, int count, bool filled);
    UiVertex Colored(const UiCommand& panel, const Point& p, bool filled) const;

    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    // The shape of the panel being built: its points and triangles over them.
    std::vector<Point> _points;
    std::vector<std::uint32_t> _triangles;
    int _cornerSegments = 0;
};

}  // namespace ff

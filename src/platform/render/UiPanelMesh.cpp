#include "platform/render/UiPanelMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace ff {
namespace {

// Below half a step of an 8-bit colour channel, blending leaves every pixel as it was.
constexpr float kInvisibleAlpha = 0.5f / 255;

// Segments per quarter circle, enough that the polygon stays within three quarters of a pixel
// of the arc (the soft edge hides that much); every triangle more costs a software rasteriser
// more than the pixels it covers.
int CornerSegments(float radius) {
    if (radius < 1)
        return 0;
    const float perSegment = 2 * std::acos(1 - std::min(0.75f / radius, 1.0f));
    return std::clamp(static_cast<int>(std::ceil(std::numbers::pi_v<float> * 0.5f / perSegment)), 1, 16);
}

// How opaque the soft edge leaves a point `d` pixels outside the panel's outline (negative:
// inside): a one-pixel ramp centred on the outline.
float Inside(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// How much of a point is body rather than outline: a one-pixel ramp at the outline's inner edge.
float Body(float d, float outlineWidth) {
    return outlineWidth > 0 ? std::clamp(0.5f - (d + outlineWidth), 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void UiPanelMesh::Clear() {
    _vertices.clear();
    _indices.clear();
}

bool UiPanelMesh::EdgeFadeInMesh(const UiCommand& panel) {
    return panel.edgeFade > 0 && panel.cornerRadius <= 0 && panel.outlineWidth <= 0 && panel.fill >= 1;
}

void UiPanelMesh::Append(const UiCommand& panel) {
    const Vec2 size = panel.rect.size();
    if (size.x <= 0 || size.y <= 0 ||
        (panel.color.a <= 0 && (panel.outlineWidth <= 0 || panel.outlineColor.a <= 0)))
        return;
    if (panel.edgeFade > 0) {
        AppendEdgeFaded(panel);
        return;
    }
    BuildShape(panel);
    if (panel.fill >= 1)
        EmitWhole(panel);
    else if (panel.fill <= 0)
        // Nothing of the body, not even its soft edge left of the rectangle.
        EmitClipped(panel, std::numeric_limits<float>::lowest());
    else
        EmitClipped(panel, panel.rect.min.x + size.x * panel.fill);
}

// Contours of the rounded rectangle at the distances from its outline where the soft edge and
// the outline's ramps begin and end, joined into bands, and the innermost filled from the centre.
// Between those distances the colour changes linearly, so interpolating between them is exact.
void UiPanelMesh::BuildShape(const UiCommand& panel) {
    _points.clear();
    _triangles.clear();
    const Rect& rect = panel.rect;
    const float limit = std::min(rect.size().x, rect.size().y) * 0.5f;
    const float radius = std::clamp(panel.cornerRadius, 0.0f, limit);
    const float outline = std::max(panel.outlineWidth, 0.0f);
    _cornerSegments = CornerSegments(radius);
    std::array<float, 4> offsets{0.5f, -0.5f, 0.5f - outline, -0.5f - outline};
    const auto used = offsets.begin() + (outline > 0 ? 4 : 2);
    std::sort(offsets.begin(), used, std::greater<>());
    // Deeper than the centre there is nothing left to outline.
    const auto end = std::remove_if(offsets.begin(), std::unique(offsets.begin(), used),
                                    [&](float d) { return d <= -limit; });
    for (auto d = offsets.begin(); d != end; ++d) AddContour(rect, radius, *d, Inside(*d), Body(*d, outline));

    const auto n = static_cast<std::uint32_t>(4 * (_cornerSegments + 1));
    const auto contours = static_cast<std::uint32_t>(end - offsets.begin());
    for (std::uint32_t c = 0; c + 1 < contours; ++c)
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t j = (i + 1) % n;
            const std::uint32_t a = c * n + i, b = c * n + j, cc = (c + 1) * n + j, d = (c + 1) * n + i;
            AddTriangle(a, b, cc);
            AddTriangle(a, cc, d);
        }
    const auto centre = static_cast<std::uint32_t>(_points.size());
    _points.push_back({rect.center(), Inside(-limit), Body(-limit, outline)});
    const std::uint32_t last = (contours - 1) * n;
    for (std::uint32_t i = 0; i < n; ++i) AddTriangle(centre, last + i, last + (i + 1) % n);
}

// Where a side of the rectangle has no straight part (a round button, a pill) or a contour's
// corner has no radius left, neighbouring contour points fall on one spot; the triangles between
// them cover nothing, and a software rasteriser would still pay for setting each one up.
void UiPanelMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec2 &pa = _points[a].pixel, &pb = _points[b].pixel, &pc = _points[c].pixel;
    if (pa == pb || pb == pc || pc == pa)
        return;
    _triangles.insert(_triangles.end(), {a, b, c});
}

// The outline moved `offset` pixels outward (negative: inward): a rounded rectangle about the
// same corner centres, with sharp corners once the offset goes deeper than the corner radius.
void UiPanelMesh::AddContour(const Rect& rect, float radius, float offset, float inside, float body) {
    const Vec2 inset = glm::min(Vec2(std::max(radius, -offset)), rect.size() * 0.5f);
    const Vec2 lo = rect.min + inset, hi = rect.max - inset;
    const float round = std::max(radius + offset, 0.0f);
    const Vec2 centres[4] = {{hi.x, hi.y}, {lo.x, hi.y}, {lo.x, lo.y}, {hi.x, lo.y}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int k = 0; k <= _cornerSegments; ++k) {
            Vec2 out;
            if (_cornerSegments == 0) {
                // A square corner: its point sits diagonally out from the centre.
                out = Vec2(corner == 0 || corner == 3 ? 1 : -1, corner < 2 ? 1 : -1);
            } else {
                const float angle = std::numbers::pi_v<float> * 0.5f *
                                    (static_cast<float>(corner) + static_cast<float>(k) / _cornerSegments);
                out = Vec2(std::cos(angle), std::sin(angle));
            }
            _points.push_back({centres[corner] + out * round, inside, body});
        }
    }
}

UiVertex UiPanelMesh::Colored(const UiCommand& panel, const Point& p, bool filled) const {
    const float up = (p.pixel.y - panel.rect.min.y) / std::max(panel.rect.size().y, 1.0f);
    const float sheen = kSheenLow + (kSheenHigh - kSheenLow) * up;
    const Color& c = panel.color;
    const Color& o = panel.outlineColor;
    const float k = p.body;
    const float bodyAlpha = filled ? c.a : 0;
    return {p.pixel, Color{o.r + (c.r * sheen - o.r) * k, o.g + (c.g * sheen - o.g) * k,
                           o.b + (c.b * sheen - o.b) * k, (o.a + (bodyAlpha - o.a) * k) * p.inside}};
}

void UiPanelMesh::EmitWhole(const UiCommand& panel) {
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    for (const Point& p : _points) _vertices.push_back(Colored(panel, p, true));
    for (const std::uint32_t i : _triangles) _indices.push_back(base + i);
}

// The shown part of the body ends at `fillX`: every triangle is cut there, the left part drawn
// with the body, the right part with the outline alone.
void UiPanelMesh::EmitClipped(const UiCommand& panel, float fillX) {
    const auto lerp = [](const Point& a, const Point& b, float t) {
        return Point{a.pixel + (b.pixel - a.pixel) * t, a.inside + (b.inside - a.inside) * t,
                     a.body + (b.body - a.body) * t};
    };
    for (size_t t = 0; t < _triangles.size(); t += 3) {
        const Point corners[3] = {_points[_triangles[t]], _points[_triangles[t + 1]],
                                  _points[_triangles[t + 2]]};
        for (const float side : {1.0f, -1.0f}) {
            Point kept[4];
            int count = 0;
            for (int i = 0; i < 3; ++i) {
                const Point& a = corners[i];
                const Point& b = corners[(i + 1) % 3];
                const float da = side * (a.pixel.x - fillX), db = side * (b.pixel.x - fillX);
                if (da <= 0)
                    kept[count++] = a;
                if ((da < 0 && db > 0) || (da > 0 && db < 0))
                    kept[count++] = lerp(a, b, da / (da - db));
            }
            EmitPolygon(panel, kept, count, side > 0);
        }
    }
}

void UiPanelMesh::EmitPolygon(const UiCommand& panel, const Point* points, int count, bool filled) {
    if (count < 3)
        return;
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    bool visible = false;
    for (int i = 0; i < count; ++i) {
        _vertices.push_back(Colored(panel, points[i], filled));
        visible = visible || _vertices.back().color.a > 0;
    }
    if (!visible) {
        _vertices.resize(base);
        return;
    }
    for (std::uint32_t i = 1; i + 1 < static_cast<std::uint32_t>(count); ++i)
        _indices.insert(_indices.end(), {base, base + i, base + i + 1});
}

// Opacity full at the edges, falling to none `edgeFade` pixels in, by the depth from the nearest
// edges blended so the corners round off; sampled at the points of a grid whose middle lines are
// the panel's own, where that depth has its creases, and interpolated between them.
void UiPanelMesh::AppendEdgeFaded(const UiCommand& panel) {
    const Rect& rect = panel.rect;
    const Vec2 size = rect.size();
    // An even number of cells each way puts grid lines through the middle.
    // Cells a little over half the fade across follow its curve closely enough; at most
    // kFadeCellPixels, so a wide fade still bends smoothly.
    const float cell = std::min(kFadeCellPixels, kFadeCellsPerFade * panel.edgeFade);
    const auto cells = [cell](float length) {
        return 2 * std::max(1, static_cast<int>(std::ceil(length / (2 * cell))));
    };
    const int columns = cells(size.x), rows = cells(size.y);
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    const Color& c = panel.color;
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column) {
            const Vec2 at = rect.min + size * Vec2(static_cast<float>(column) / static_cast<float>(columns),
                                                   static_cast<float>(row) / static_cast<float>(rows));
            const Vec2 depth = glm::max(size * 0.5f - glm::abs(at - rect.center()), Vec2(1e-3f));
            const float inward = depth.x * depth.y / glm::length(depth);
            const float clear = std::clamp(inward / panel.edgeFade, 0.0f, 1.0f);
            _vertices.push_back({at, Color{c.r, c.g, c.b, c.a * (1 - clear) * (1 - clear)}});
        }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(rows); ++row)
        for (std::uint32_t column = 0; column < static_cast<std::uint32_t>(columns); ++column) {
            const std::uint32_t a = base + row * stride + column, b = a + 1, d = a + stride, e = d + 1;
            // Cells too faint to change a pixel are left out.
            if (_vertices[a].color.a < kInvisibleAlpha && _vertices[b].color.a < kInvisibleAlpha &&
                _vertices[e].color.a < kInvisibleAlpha && _vertices[d].color.a < kInvisibleAlpha)
                continue;
            // Near a corner the depth creases along the diagonal from the corner toward the
            // middle; each cell is split along the diagonal that runs the same way.
            const Vec2 middle = (_vertices[a].pixel + _vertices[e].pixel) * 0.5f;
            if ((middle.x < rect.center().x) == (middle.y < rect.center().y))
                _indices.insert(_indices.end(), {a, b, e, a, e, d});
            else
                _indices.insert(_indices.end(), {a, b, d, b, e, d});
        }
}

}  // namespace ff

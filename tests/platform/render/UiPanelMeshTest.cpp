#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/render/UiPanelMesh.h"

namespace ff {
namespace {

UiCommand Panel(Rect rect, float cornerRadius, float outlineWidth = 0, float fill = 1) {
    UiCommand c;
    c.rect = rect;
    c.color = Color{0.2f, 0.4f, 0.8f, 1};
    c.cornerRadius = cornerRadius;
    c.outlineWidth = outlineWidth;
    c.outlineColor = Color{1, 0, 0, 1};
    c.fill = fill;
    return c;
}

// The panel's opacity summed over its area, in square pixels: opacity is linear across each
// triangle, so a triangle adds its area times the mean of its corners' opacity.
double CoveredArea(const UiPanelMesh& mesh) {
    double area = 0;
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    for (size_t t = 0; t < i.size(); t += 3) {
        const UiVertex &a = v[i[t]], &b = v[i[t + 1]], &c = v[i[t + 2]];
        const Vec2 ab = b.pixel - a.pixel, ac = c.pixel - a.pixel;
        const double triangle = 0.5 * std::abs(ab.x * ac.y - ab.y * ac.x);
        area += triangle * (a.color.a + b.color.a + c.color.a) / 3.0;
    }
    return area;
}

double RoundedRectArea(Vec2 size, float radius) {
    return size.x * size.y - (4 - std::numbers::pi) * radius * radius;
}

TEST(UiPanelMeshTest, CoversTheRoundedRectanglesAreaWithItsSoftEdge) {
    struct Case {
        const char* name;
        Rect rect;
        float radius;
        float outline;
    };
    const Case cases[] = {{"a square-cornered bar", {{10, 20}, {330, 44}}, 0, 0},
                          {"a round button", {{700, 100}, {826, 226}}, 63, 3},
                          {"a rounded panel", {{0, 0}, {400, 200}}, 20, 4},
                          {"a radius larger than the panel allows", {{0, 0}, {60, 40}}, 50, 0},
                          {"a pill", {{0, 0}, {200, 60}}, 30, 3},
                          {"an outline deeper than its corners", {{0, 0}, {200, 100}}, 2, 6},
                          {"the whole screen", {{0, 0}, {1280, 720}}, 0, 0}};
    for (const Case& c : cases) {
        UiPanelMesh mesh;
        mesh.Append(Panel(c.rect, c.radius, c.outline));
        const float radius = std::min({c.radius, c.rect.size().x * 0.5f, c.rect.size().y * 0.5f});
        const double expected = RoundedRectArea(c.rect.size(), radius);
        // The corners are polygons on the arcs, at most three quarters of a pixel inside them
        // (half a pixel on average) around the four quarter circles.
        const double cornerGap = 2 * std::numbers::pi * radius * 0.5;
        EXPECT_NEAR(CoveredArea(mesh), expected, cornerGap + expected * 0.002) << c.name;
        ASSERT_FALSE(mesh.indices().empty()) << c.name;
        // Triangles that cover nothing are left out (a rasteriser pays for each one set up).
        const auto& i = mesh.indices();
        for (size_t t = 0; t < i.size(); t += 3) {
            const Vec2 a = mesh.vertices()[i[t]].pixel, b = mesh.vertices()[i[t + 1]].pixel,
                       d = mesh.vertices()[i[t + 2]].pixel;
            EXPECT_TRUE(a != b && b != d && d != a) << c.name << ": triangle " << t / 3;
        }
        for (const UiVertex& v : mesh.vertices()) {
            EXPECT_GE(v.pixel.x, c.rect.min.x - 0.5f - 1e-3f) << c.name;
            EXPECT_LE(v.pixel.x, c.rect.max.x + 0.5f + 1e-3f) << c.name;
            EXPECT_GE(v.pixel.y, c.rect.min.y - 0.5f - 1e-3f) << c.name;
            EXPECT_LE(v.pixel.y, c.rect.max.y + 0.5f + 1e-3f) << c.name;
        }
    }
}

TEST(UiPanelMeshTest, TheFillShowsTheBodyOnlyLeftOfItsEndAndTheOutlineAllRound) {
    const Rect rect{{100, 100}, {300, 140}};
    for (const float fill : {0.0f, 0.25f, 0.6f}) {
        const float end = 100 + 200 * fill;
        UiPanelMesh plain;
        plain.Append(Panel(rect, 0, 0, fill));
        EXPECT_NEAR(CoveredArea(plain), 200 * fill * 40, 40 * 0.51) << "fill " << fill;
        for (const UiVertex& v : plain.vertices()) {
            if (v.color.a > 0) {
                EXPECT_LE(v.pixel.x, end + 1e-3f) << "fill " << fill;
            }
        }

        UiPanelMesh outlined;
        outlined.Append(Panel(rect, 8, 3, fill));
        bool outlineRightOfEnd = false;
        for (const UiVertex& v : outlined.vertices()) {
            if (v.pixel.x > end + 1 && v.color.a > 0.99f) {
                EXPECT_FLOAT_EQ(v.color.r, 1) << "right of the fill only the outline shows";
                outlineRightOfEnd = true;
            }
        }
        EXPECT_TRUE(outlineRightOfEnd) << "fill " << fill;
    }
}

TEST(UiPanelMeshTest, OutlineOnTheRimBodyWithItsSheenInside) {
    const Rect rect{{0, 0}, {100, 100}};
    UiPanelMesh mesh;
    mesh.Append(Panel(rect, 10, 4));
    const Color body = Panel(rect, 10, 4).color;
    bool sawRim = false, sawTop = false, sawBottom = false;
    for (const UiVertex& v : mesh.vertices()) {
        // Half a pixel inside the outline's outer edge (the straight part of the lower edge):
        // outline, fully opaque.
        const bool alongBottom = v.pixel.x > 10 - 1e-3f && v.pixel.x < 90 + 1e-3f;
        const bool onRim = alongBottom && std::abs(v.pixel.y - 0.5f) < 1e-3f;
        if (onRim) {
            EXPECT_FLOAT_EQ(v.color.r, 1);
            EXPECT_FLOAT_EQ(v.color.a, 1);
            sawRim = true;
        }
        // Past the outline's inner ramp: body, brightened toward the top and darkened toward the bottom.
        if (alongBottom && std::abs(v.pixel.y - 95.5f) < 1e-3f) {
            const float sheen =
                UiPanelMesh::kSheenLow + (UiPanelMesh::kSheenHigh - UiPanelMesh::kSheenLow) * 0.955f;
            EXPECT_NEAR(v.color.b, body.b * sheen, 1e-4f);
            sawTop = true;
        }
        if (alongBottom && std::abs(v.pixel.y - 4.5f) < 1e-3f) {
            const float sheen =
                UiPanelMesh::kSheenLow + (UiPanelMesh::kSheenHigh - UiPanelMesh::kSheenLow) * 0.045f;
            EXPECT_NEAR(v.color.b, body.b * sheen, 1e-4f);
            sawBottom = true;
        }
    }
    EXPECT_TRUE(sawRim && sawTop && sawBottom);
}

TEST(UiPanelMeshTest, AnEdgeFadedRectangleIsOpaqueAtItsEdgesAndClearDeepInside) {
    UiCommand vignette = Panel({{0, 0}, {1280, 720}}, 0);
    vignette.color = Color{1, 0, 0, 0.8f};
    vignette.edgeFade = 200;
    ASSERT_TRUE(UiPanelMesh::EdgeFadeInMesh(vignette));
    UiPanelMesh mesh;
    mesh.Append(vignette);
    ASSERT_FALSE(mesh.indices().empty());
    bool sawEdge = false, sawMiddleLine = false;
    for (const UiVertex& v : mesh.vertices()) {
        const Vec2 depth = glm::max(Vec2(640, 360) - glm::abs(v.pixel - Vec2(640, 360)), Vec2(1e-3f));
        const float inward = depth.x * depth.y / glm::length(depth);
        const float clear = std::min(inward / 200, 1.0f);
        EXPECT_NEAR(v.color.a, 0.8f * (1 - clear) * (1 - clear), 1e-4f);
        EXPECT_FLOAT_EQ(v.color.r, 1) << "the fade has no sheen";
        sawEdge = sawEdge || (v.pixel.x == 0 && v.color.a > 0.79f);
        sawMiddleLine = sawMiddleLine || v.pixel.x == 640;
    }
    EXPECT_TRUE(sawEdge);
    EXPECT_TRUE(sawMiddleLine) << "the depth has a crease through the middle; a grid line must follow it";
    // Deep inside, the fade is clear and its cells are not drawn.
    const double covered = CoveredArea(mesh);
    EXPECT_LT(covered, 0.6 * 1280 * 720 * 0.8);
    UiCommand rounded = vignette;
    rounded.cornerRadius = 10;
    EXPECT_FALSE(UiPanelMesh::EdgeFadeInMesh(rounded))
        << "only plain rectangles carry the fade in their triangles";
}

// The edge fade's opacity at a point, as the panel defines it.
float FadeAlpha(const UiCommand& panel, Vec2 at) {
    const Vec2 size = panel.rect.size();
    const Vec2 depth = glm::max(size * 0.5f - glm::abs(at - panel.rect.center()), Vec2(1e-3f));
    const float clear = std::min(depth.x * depth.y / glm::length(depth) / panel.edgeFade, 1.0f);
    return panel.color.a * (1 - clear) * (1 - clear);
}

// The mesh's opacity at a point: interpolated across the triangle holding it, or none.
std::optional<float> MeshAlpha(const UiPanelMesh& mesh, Vec2 p) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    for (size_t t = 0; t < i.size(); t += 3) {
        const UiVertex &a = v[i[t]], &b = v[i[t + 1]], &c = v[i[t + 2]];
        const float area = (b.pixel.x - a.pixel.x) * (c.pixel.y - a.pixel.y) -
                           (b.pixel.y - a.pixel.y) * (c.pixel.x - a.pixel.x);
        const float wb =
            ((p.x - a.pixel.x) * (c.pixel.y - a.pixel.y) - (p.y - a.pixel.y) * (c.pixel.x - a.pixel.x)) /
            area;
        const float wc =
            ((b.pixel.x - a.pixel.x) * (p.y - a.pixel.y) - (b.pixel.y - a.pixel.y) * (p.x - a.pixel.x)) /
            area;
        if (wb >= -1e-4f && wc >= -1e-4f && wb + wc <= 1 + 1e-4f)
            return a.color.a * (1 - wb - wc) + b.color.a * wb + c.color.a * wc;
    }
    return std::nullopt;
}

TEST(UiPanelMeshTest, AnEdgeFadedPanelFollowsItsFadeEverywhereItShows) {
    struct Case {
        const char* name;
        Rect rect;
        float fade;
    };
    const Case cases[] = {{"a damage flash's thin rim", {{0, 0}, {1280, 720}}, 67},
                          {"a vignette reaching far in", {{0, 0}, {1280, 720}}, 300},
                          {"a flash on a small window", {{0, 0}, {640, 360}}, 33}};
    for (const Case& c : cases) {
        UiCommand panel = Panel(c.rect, 0);
        panel.color = Color{0.9f, 0.1f, 0.1f, 0.85f};
        panel.edgeFade = c.fade;
        UiPanelMesh mesh;
        mesh.Append(panel);
        // The worst difference from the fade, in levels of 255, along the edges and near the
        // corners, where the depth from the edges bends round.
        float alongEdges = 0, nearCorners = 0;
        const Vec2 size = c.rect.size();
        for (float y = 0.5f; y < size.y; y += 3)
            for (float x = 0.5f; x < size.x; x += 5) {
                const Vec2 at = c.rect.min + Vec2(x, y);
                const float off = 255 * std::abs(MeshAlpha(mesh, at).value_or(0) - FadeAlpha(panel, at));
                const Vec2 depth = size * 0.5f - glm::abs(at - c.rect.center());
                float& worst = std::max(depth.x, depth.y) < 2.5f * c.fade ? nearCorners : alongEdges;
                worst = std::max(worst, off);
            }
        // The grid's cells bound the error of following the fade's curve by straight lines; at
        // the corners the crease must be followed by the cells' diagonals, or the error there
        // grows to a third of the fade's full opacity.
        EXPECT_LT(alongEdges, 24) << c.name;
        EXPECT_LT(nearCorners, 32) << c.name;
    }
}

TEST(UiPanelMeshTest, PanelsThatWouldNotShowAddNothing) {
    UiCommand clear = Panel({{0, 0}, {100, 100}}, 10);
    clear.color.a = 0;
    UiCommand clearOutline = Panel({{0, 0}, {100, 100}}, 10, 2);
    clearOutline.color.a = 0;
    clearOutline.outlineColor.a = 0;
    const UiCommand empty = Panel({{50, 50}, {50, 80}}, 0);
    const UiCommand unfilled = Panel({{0, 0}, {100, 20}}, 0, 0, 0);
    for (const UiCommand& c : {clear, clearOutline, empty, unfilled}) {
        UiPanelMesh mesh;
        mesh.Append(c);
        EXPECT_TRUE(mesh.indices().empty());
    }
}

}  // namespace
}  // namespace ff

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/render/SkyOcclusion.h"
#include "platform/render/ViewSource.h"

namespace ff {
namespace {

constexpr int kColumns = 16;
constexpr int kRows = 12;
constexpr float kAspect = 16.0f / 9;

DrawItem Solid(MeshShape shape, Vec3 centre, Vec3 size, float yawDegrees = 0, bool scenery = true) {
    DrawItem item;
    item.shape = shape;
    item.scenery = scenery;
    item.instance.model = glm::translate(Mat4(1), centre) *
                          glm::rotate(Mat4(1), glm::radians(yawDegrees), Vec3(0, 1, 0)) *
                          glm::scale(Mat4(1), size);
    return item;
}

// A street like the levels': a floor, two long side walls and a wall at each end.
std::vector<DrawItem> Street() {
    return {
        Solid(MeshShape::Box, {0, -0.1f, 19}, {18, 0.2f, 46}),
        Solid(MeshShape::Box, {-9.5f, 2, 19}, {1, 4, 46}), Solid(MeshShape::Box, {9.5f, 2, 19}, {1, 4, 46}),
        Solid(MeshShape::Box, {0, 2, -4.5f}, {20, 4, 1}), Solid(MeshShape::Box, {0, 2, 42.5f}, {20, 4, 1})};
}

SkyOcclusion Compute(const ViewSource& view, const std::vector<DrawItem>& items) {
    SkyOcclusion occlusion;
    occlusion.Compute(view.projection * view.view, view.position, items, kColumns, kRows);
    return occlusion;
}

TEST(SkyOcclusionTest, CoversTheCellsOnlyScenerySolidlyInViewHides) {
    struct Case {
        const char* name;
        ViewSource view;
        std::vector<DrawItem> items;
        size_t covered;  // cells, of 16 x 12
    };
    const ViewSource facingWall = ViewSource::LookAt({0, 1.7f, -5}, {0, 1.7f, 10}, 50, kAspect, 0.1f, 200);
    const Case cases[] = {
        {"a wall filling the view", facingWall, {Solid(MeshShape::Box, {0, 0, 10}, {200, 200, 1})}, 192},
        {"the same wall beyond the far plane",
         facingWall,
         {Solid(MeshShape::Box, {0, 0, 300}, {2000, 2000, 1})},
         0},
        {"the same wall, not scenery",
         facingWall,
         {Solid(MeshShape::Box, {0, 0, 10}, {200, 200, 1}, 0, false)},
         0},
        {"a round solid", facingWall, {Solid(MeshShape::Sphere, {0, 0, 10}, {200, 200, 200})}, 0},
        {"from inside a box, whose faces turn away",
         facingWall,
         {Solid(MeshShape::Box, {0, 0, 0}, {50, 50, 50})},
         0},
        {"a ceiling plane seen from below",
         ViewSource::LookAt({0, 0, 0}, {0, 10, 0.01f}, 50, kAspect),
         {Solid(MeshShape::Plane, {0, 5, 0}, {500, 1, 500})},
         192},
        {"the open sky above a street", ViewSource::LookAt({0, 1.7f, 5}, {0, 30, 6}, 50, kAspect), Street(),
         0},
    };
    for (const Case& c : cases) {
        const SkyOcclusion occlusion = Compute(c.view, c.items);
        EXPECT_EQ(occlusion.coveredCount(), c.covered) << c.name;
    }
}

TEST(SkyOcclusionTest, LookingAtTheHorizonTheFloorHidesTheLowerRowsAndNotTheUpper) {
    // Over a floor reaching far out, level with the eye's line of sight halfway up the screen.
    const ViewSource view = ViewSource::LookAt({0, 1.7f, 0}, {0, 1.7f, 10}, 50, kAspect, 0.1f, 1000);
    const SkyOcclusion occlusion = Compute(view, {Solid(MeshShape::Box, {0, -0.5f, 0}, {1500, 1, 1500})});
    for (int column = 0; column < kColumns; ++column) {
        EXPECT_TRUE(occlusion.Covered(column, 0)) << column;
        EXPECT_TRUE(occlusion.Covered(column, kRows / 2 - 2)) << column;
        EXPECT_FALSE(occlusion.Covered(column, kRows / 2)) << column;
        EXPECT_FALSE(occlusion.Covered(column, kRows - 1)) << column;
    }
}

TEST(SkyOcclusionTest, ManySmallSceneryPiecesBesideTheEyeDoNotCrowdOutTheFloorAndWalls) {
    // Racking down both sides of a hall: far more uprights than the occluders tested, all nearer
    // the eye than the middle of the floor, walls and ceiling, and listed before them.
    std::vector<DrawItem> hall;
    for (size_t i = 0; i < 3 * SkyOcclusion::kMaxOccluders; ++i) {
        const float side = i % 2 == 0 ? -8.4f : 8.4f, z = -2.9f + 0.5f * static_cast<float>(i / 2);
        hall.push_back(Solid(MeshShape::Box, {side, 2.2f, z}, {1.2f, 4.4f, 0.12f}));
    }
    for (const DrawItem& item : Street()) hall.push_back(item);
    hall.push_back(Solid(MeshShape::Box, {0, 6.25f, 19}, {21, 0.5f, 46}));
    const ViewSource view = ViewSource::LookAt({0, 4, -3}, {0, 1, 8}, 50, kAspect, 0.1f, 80);
    const SkyOcclusion occlusion = Compute(view, hall);
    // Floor, side walls, ceiling and the far wall fill the view of an indoor hall.
    EXPECT_GT(occlusion.coveredCount(), size_t{kColumns * kRows / 2});
}

// A ray from the eye through a screen point reaches scenery drawn in front of the far plane.
bool ReachesScenery(const ViewSource& view, Vec2 ndc, const std::vector<DrawItem>& items) {
    const Mat4 viewProjection = view.projection * view.view;
    const Vec4 far = glm::inverse(viewProjection) * Vec4(ndc, 1, 1);
    const Vec3 direction = glm::normalize(Vec3(far) / far.w - view.position);
    for (const DrawItem& item : items) {
        // Each of the box's six faces on its own: the nearest face the ray crosses inside its edges.
        const Mat4 toLocal = glm::inverse(item.instance.model);
        const Vec3 o(toLocal * Vec4(view.position, 1)), d(toLocal * Vec4(direction, 0));
        float nearest = -1;
        for (int axis = 0; axis < 3; ++axis)
            for (const float side : {-0.5f, 0.5f}) {
                if (d[axis] == 0)
                    continue;
                const float t = (side - o[axis]) / d[axis];
                const Vec3 at = o + d * t;
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                if (t > 0 && std::abs(at[u]) <= 0.5f && std::abs(at[v]) <= 0.5f &&
                    (nearest < 0 || t < nearest))
                    nearest = t;
            }
        if (nearest < 0)
            continue;
        const Vec4 clip = viewProjection * Vec4(view.position + direction * nearest, 1);
        if (clip.z > -clip.w && clip.z < clip.w)
            return true;
    }
    return false;
}

TEST(SkyOcclusionTest, NoPixelOfACoveredCellCanShowTheSkyFromAnyViewOfTheStreet) {
    const std::vector<DrawItem> street = Street();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-8, 8), along(-3, 41), height(0.5f, 6), angle(0, 6.2831853f),
        pitch(-1.2f, 0.6f);
    size_t covered = 0, cells = 0;
    for (int i = 0; i < 12; ++i) {
        const Vec3 eye(across(random), height(random), along(random));
        const float yaw = angle(random), tilt = pitch(random);
        const Vec3 forward(std::sin(yaw) * std::cos(tilt), std::sin(tilt), std::cos(yaw) * std::cos(tilt));
        const ViewSource view = ViewSource::LookAt(eye, eye + forward, 50, kAspect, 0.1f, 60);
        const SkyOcclusion occlusion = Compute(view, street);
        cells += kColumns * kRows;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                if (!occlusion.Covered(column, row))
                    continue;
                ++covered;
                // The cell's corners and a point inside, a little in from the edges.
                for (const Vec2 at : {Vec2(0.02f, 0.02f), Vec2(0.98f, 0.02f), Vec2(0.02f, 0.98f),
                                      Vec2(0.98f, 0.98f), Vec2(0.5f, 0.5f)}) {
                    const Vec2 ndc(-1 + 2 * (static_cast<float>(column) + at.x) / kColumns,
                                   -1 + 2 * (static_cast<float>(row) + at.y) / kRows);
                    ASSERT_TRUE(ReachesScenery(view, ndc, street))
                        << "view " << i << " cell " << column << "," << row;
                }
            }
    }
    // Inside a walled street most of what a camera sees is floor and walls.
    EXPECT_GT(covered, cells / 2);
}

}  // namespace
}  // namespace ff

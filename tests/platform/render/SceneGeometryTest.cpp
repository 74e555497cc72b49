/*
 * Checks the geometry behind a frame without opening a window: the unit solids, the view matrices,
 * the culling of spheres, blob shadows, the draw list and the sky hidden by large solids. Most
 * scene tests register a scene in an Engine, load it, build a ViewSource and a Frustum from
 * projection * view, and pass the scene's root to SceneDrawList::Collect. They then read the
 * visible items, shadow casters and occluders from the list. Expected values come from distances
 * and sizes chosen in each test, so moving an object or the eye changes what the test expects.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Frustum.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/ShapeMesh.h"
#include "platform/render/SkyOccluder.h"
#include "platform/render/SkyOcclusion.h"
#include "platform/render/ViewSource.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

// Builds every shape at every detail and checks the vertices first (bounds and normal lengths),
// then the triangles. Each triangle's facing comes from the cross product of two edges, so the
// order of its three indices matters as well as their positions.
TEST(ShapeMeshTest, UnitSolidsHaveTheirExtentsUnitNormalsAndOutwardTriangles) {
    struct Case {
        MeshShape shape;
        Vec3 extent;  // half-size on each axis
    };
    // A capsule has radius 0.5 but is 2 units tall, so its half-size on y is 1. A plane has no
    // thickness, which gives it 0 there.
    const Case cases[] = {{MeshShape::Box, {0.5f, 0.5f, 0.5f}},     {MeshShape::Sphere, {0.5f, 0.5f, 0.5f}},
                          {MeshShape::Capsule, {0.5f, 1.0f, 0.5f}}, {MeshShape::Cylinder, {0.5f, 0.5f, 0.5f}},
                          {MeshShape::Plane, {0.5f, 0.0f, 0.5f}},   {MeshShape::Cone, {0.5f, 0.5f, 0.5f}}};
    for (const Case& c : cases)
        for (const MeshDetail detail :
             {MeshDetail::Lowest, MeshDetail::Low, MeshDetail::Medium, MeshDetail::High}) {
            const ShapeMesh mesh = ShapeMesh::Build(c.shape, detail);
            const std::string name =
                std::string(EnumName(c.shape)) + " at detail " + std::to_string(static_cast<int>(detail));
            ASSERT_FALSE(mesh.indices.empty()) << name;
            ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
            // Starts inside out, so the first vertex replaces both bounds.
            Vec3 lo(1e9f), hi(-1e9f);
            for (const ShapeVertex& v : mesh.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
                EXPECT_NEAR(glm::length(v.normal), 1, 1e-4) << name;
            }
            EXPECT_LT(glm::length(hi - c.extent), 1e-4) << name;
            // The solids are centred on the origin, so the low corner is the negated extent and
            // the sum is close to zero.
            EXPECT_LT(glm::length(lo + c.extent), 1e-4) << name;
            // Every solid is convex about its centre, so each triangle must face away from it.
            for (size_t i = 0; i < mesh.indices.size(); i += 3) {
                const Vec3 a = mesh.vertices[mesh.indices[i]].position,
                           b = mesh.vertices[mesh.indices[i + 1]].position,
                           cc = mesh.vertices[mesh.indices[i + 2]].position;
                const Vec3 face = glm::cross(b - a, cc - a);
                // The length is twice the triangle's area. A triangle without area faces nowhere,
                // so the dot product below would say nothing about it.
                ASSERT_GT(glm::length(face), 1e-7f) << name << " has a degenerate triangle at " << i;
                // For a solid, the triangle's centroid seen from the origin points outward. A
                // plane passes through the origin, so its centroids lie in the plane itself and up
                // is used instead.
                const Vec3 out = c.shape == MeshShape::Plane ? math::Up : (a + b + cc) / 3.0f;
                EXPECT_GT(glm::dot(face, out), 0) << name << " triangle " << i << " faces inward";
            }
        }
}

TEST(ShapeMeshTest, CurvedSolidsHaveFewerTrianglesAtLowerDetailAndBoxesStayTheSame) {
    for (const MeshShape shape :
         {MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder, MeshShape::Cone}) {
        // Each triangle takes three indices, so comparing index counts compares triangle counts.
        const size_t lowest = ShapeMesh::Build(shape, MeshDetail::Lowest).indices.size();
        const size_t low = ShapeMesh::Build(shape, MeshDetail::Low).indices.size();
        const size_t medium = ShapeMesh::Build(shape, MeshDetail::Medium).indices.size();
        const size_t high = ShapeMesh::Build(shape, MeshDetail::High).indices.size();
        // The lowest detail differs only in the rings of round caps.
        const bool capped = shape == MeshShape::Sphere || shape == MeshShape::Capsule;
        // For cylinders and cones this demands that lowest is not below low. Together with the
        // next check, that makes the two counts equal.
        EXPECT_EQ(lowest < low, capped) << EnumName(shape);
        EXPECT_LE(lowest, low) << EnumName(shape);
        EXPECT_LT(low, medium) << EnumName(shape);
        EXPECT_LT(medium, high) << EnumName(shape);
    }
    for (const MeshShape shape : {MeshShape::Box, MeshShape::Plane})
        EXPECT_EQ(ShapeMesh::Build(shape, MeshDetail::Lowest).indices,
                  ShapeMesh::Build(shape, MeshDetail::High).indices)
            << EnumName(shape);
}

TEST(ViewSourceTest, LooksAlongTheGameAxesWithRightOnTheRight) {
    // From behind the origin looking along +Z: +X must land right of centre, +Y above it.
    const ViewSource view = ViewSource::LookAt({0, 0, -10}, {0, 0, 0}, 60, 16.0f / 9);
    const auto ndc = [&](Vec3 p) {
        // The projection is applied after the view, and dividing by w gives the position on
        // screen. The points used here lie in front of the eye, where w is not zero.
        const Vec4 clip = view.projection * view.view * Vec4(p, 1);
        return Vec3(clip) / clip.w;
    };
    EXPECT_NEAR(ndc({0, 0, 0}).x, 0, 1e-5);
    EXPECT_GT(ndc({1, 0, 0}).x, 0.05f);
    EXPECT_GT(ndc({0, 1, 0}).y, 0.05f);
    EXPECT_LT(ndc({0, 0, 0}).z, ndc({0, 0, 10}).z) << "farther points have greater depth";

    // An object at the same place with its default rotation must give the same view as LookAt, so
    // an unrotated transform looks along +Z. The object exists only once the scene has been
    // loaded.
    Engine engine;
    engine.scenes().RegisterScene("eye", [](Scene& scene) {
        scene.CreateObject("Eye").transform().SetPosition({0, 0, -10});
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("eye"));
    const ViewSource fromTransform =
        ViewSource::FromTransform(engine.scenes().FindObject("/Eye")->transform(), 60, 16.0f / 9);
    // The point is off centre by a different amount on each axis, so a swapped or mirrored axis
    // would show. Clip coordinates are compared before the division, which also covers w.
    const Vec4 a = view.projection * view.view * Vec4(1, 2, 3, 1);
    const Vec4 b = fromTransform.projection * fromTransform.view * Vec4(1, 2, 3, 1);
    EXPECT_LT(glm::length(a - b), 1e-4);
}

TEST(FrustumTest, KeepsSpheresThatTouchTheViewAndDropsTheRest) {
    // The eye is at z = -10 and the view reaches 100 ahead, which puts the far plane at z = 90.
    const ViewSource view = ViewSource::LookAt({0, 0, -10}, {0, 0, 0}, 60, 1, 0.1f, 100);
    const Frustum frustum(view.projection * view.view);
    struct Case {
        Vec3 centre;
        float radius;
        bool visible;
    };
    // At z = 89.5 a radius of 1 reaches back across the far plane; at 91.5 it ends at 90.5, just
    // outside. With a 60 degree view the point at x = 40 lies about 40 * 0.866 - 10 * 0.5 = 29.6
    // from the side plane, so a radius of 40 reaches in and a radius of 1 does not.
    const Case cases[] = {
        {{0, 0, 0}, 0.5f, true},  {{0, 0, -20}, 1, false},    // behind the eye
        {{0, 0, 89.5f}, 1, true}, {{0, 0, 91.5f}, 1, false},  // the far plane is at z = 90
        {{40, 0, 0}, 1, false},   {{40, 0, 0}, 40, true},  // off to the side, unless large enough to reach in
        {{0, -30, 0}, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frustum.Intersects(c.centre, c.radius), c.visible)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius;
}

TEST(BlobShadowTest, ShrinksAndFadesWithHeightAndVanishesAtTheFadeHeight) {
    BlobShadow blob;
    blob.radius = 1;
    blob.opacity = 0.8f;
    blob.fadeHeight = 2;
    EXPECT_FLOAT_EQ(blob.At(0).radius, 1);
    EXPECT_FLOAT_EQ(blob.At(0).opacity, 0.8f);
    EXPECT_FLOAT_EQ(blob.At(-1).opacity, 0.8f) << "below the ground counts as on it";
    EXPECT_LT(blob.At(1).radius, 1);
    // Height 1 is half the fade height of 2, so half of the opacity 0.8 is left.
    EXPECT_NEAR(blob.At(1).opacity, 0.4f, 1e-5);
    EXPECT_EQ(blob.At(2).radius, 0);
    // Above the fade height the radius stays at zero and must not turn negative.
    EXPECT_EQ(blob.At(5).radius, 0);
}

// A few solids in code: what is drawn, in what order, and what casts shadows.
class SceneDrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("solids", [](Scene& scene) {
            // Returns the new renderer by reference, so the calls below can change one setting on
            // the object they add.
            auto add = [&](std::string name, MeshShape shape, Vec3 at) -> MeshRenderer& {
                SceneObject& o = scene.CreateObject(std::move(name));
                o.transform().SetPosition(at);
                auto& r = o.AddComponent<MeshRenderer>();
                r.shape = shape;
                return r;
            };
            add("FarBox", MeshShape::Box, {0, 0, 20});
            add("NearBox", MeshShape::Box, {0, 0, 2});
            add("Ball", MeshShape::Sphere, {1, 0, 5}).castShadows = false;
            add("Behind", MeshShape::Box, {0, 0, -30});
            // This switches off the renderer alone, while the next line switches off the whole
            // object. The draw list must skip both.
            add("Disabled", MeshShape::Box, {0, 0, 3}).SetEnabled(false);
            add("Hidden", MeshShape::Box, {0, 0, 4}).object().SetActive(false);
            SceneObject& parent = scene.CreateObject("Rig");
            parent.transform().SetPosition({0, 0, 10});
            parent.transform().SetLocalScale({2, 2, 2});
            // The parent's scale also applies to the child's offset: local (1, 0, 0) under scale 2
            // at z = 10 ends up at (2, 0, 10) in the world.
            SceneObject& arm = parent.CreateChild("Arm");
            arm.transform().SetLocalPosition({1, 0, 0});
            arm.AddComponent<MeshRenderer>().shape = MeshShape::Capsule;
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("solids"));
    }
    // Tells items apart by the world z in the matrix's translation column, so each expected solid
    // needs its own z. Exact comparison works because these are small whole numbers. The solids
    // that should be left out come back as a question mark, which makes the name lists differ.
    std::vector<std::string> Names(const std::vector<DrawItem>& items) const {
        std::vector<std::string> names;
        for (const DrawItem& item : items) {
            const Vec3 at(item.instance.model[3]);
            names.push_back(at.z == 20   ? "FarBox"
                            : at.z == 2  ? "NearBox"
                            : at.z == 5  ? "Ball"
                            : at.z == 10 ? "Arm"
                                         : "?");
        }
        return names;
    }
    Engine engine;
    SceneDrawList list;
};

TEST_F(SceneDrawListTest, DrawsActiveEnabledSolidsInViewByShapeThenNearestFirst) {
    const ViewSource view = ViewSource::LookAt({0, 0, -5}, {0, 0, 0}, 60, 1);
    const Frustum frustum(view.projection * view.view);
    list.Collect({&engine.scenes().active()->root()}, view.position, frustum, frustum, 1000);
    // Shape comes before distance: FarBox at z = 20 is listed ahead of the nearer Ball at z = 5
    // because it is a box like NearBox. Behind is out of view and appears in neither list.
    EXPECT_EQ(Names(list.visible()), (std::vector<std::string>{"NearBox", "FarBox", "Ball", "Arm"}));
    EXPECT_EQ(Names(list.shadowCasters()), (std::vector<std::string>{"NearBox", "FarBox", "Arm"}));
    // The five are FarBox, NearBox, Ball, Behind and Arm. Behind counts because it is considered
    // before the view rules it out.
    EXPECT_EQ(list.considered(), 5u) << "the inactive and the disabled renderer are not looked at";
    // A child takes its parent's transform: scaled by 2, one local unit to the right.
    const DrawItem& arm = list.visible().back();
    EXPECT_FLOAT_EQ(arm.instance.model[3].x, 2);
    // The length of the matrix's first column is the world scale along the object's x axis.
    EXPECT_FLOAT_EQ(glm::length(Vec3(arm.instance.model[0])), 2);
}

TEST_F(SceneDrawListTest, LargeSceneryIsDrawnAfterEverythingElse) {
    // Added to the fixture's loaded scene before Collect, so the list sees the floor together with
    // the four solids.
    SceneObject& floor = engine.scenes().active()->CreateObject("Floor");
    floor.transform().SetPosition({0, -1, 12});
    floor.transform().SetLocalScale({20, 0.2f, 40});
    floor.AddComponent<MeshRenderer>().shape = MeshShape::Box;
    const ViewSource view = ViewSource::LookAt({0, 0, -5}, {0, 0, 0}, 60, 1);
    const Frustum frustum(view.projection * view.view);
    list.Collect({&engine.scenes().active()->root()}, view.position, frustum, frustum, 1000);
    const std::vector<DrawItem>& items = list.visible();
    ASSERT_GT(items.size(), 5u);
    // Only the first four items are named, because the floor's pieces have centres of their own
    // that Names does not know.
    EXPECT_EQ(Names({items.begin(), items.begin() + 4}),
              (std::vector<std::string>{"NearBox", "FarBox", "Ball", "Arm"}))
        << "the floor's centre is nearer than the far box, yet it is drawn last";
    for (auto piece = items.begin() + 4; piece != items.end(); ++piece) EXPECT_TRUE(piece->scenery);
    ASSERT_EQ(list.occluders().size(), 1u) << "the sky is tested against the floor whole";
    EXPECT_FLOAT_EQ(list.occluders()[0].instance.model[3].z, 12);
}

// The axis of the whole's own space that a piece's side (a column of its matrix, taken into
// that space) runs along.
int AxisOf(Vec3 side) {
    // Absolute values are taken because a side may run in either direction along its axis; (0.1,
    // -0.9, 0.2) gives axis 1. On a tie the lower axis wins.
    const Vec3 a = glm::abs(side);
    return a.x >= a.y && a.x >= a.z ? 0 : a.y >= a.z ? 1 : 2;
}

// Each piece is taken into the space of the whole solid, assigned to a face there, and its area
// added to that face's total. The totals must come to about 1 on every face turned to the eye, and
// no other face may have pieces.
TEST(SceneDrawListPiecesTest, SceneryIsDrawnAsPiecesThatTileEachFaceTurnedToTheEye) {
    struct Case {
        const char* name;
        MeshShape shape;
        Vec3 scale;
        float yaw;
        Vec3 eye;
    };
    const Vec3 above(0, 60, -150), below(0, -40, -100);
    // The cases cover a turn, a flat shape, a side so long that the limit on pieces per axis can
    // matter, and an eye below the solid, where the underside is the face to draw.
    const Case cases[] = {{"a long floor", MeshShape::Box, {18, 0.2f, 46}, 0, above},
                          {"a turned wall", MeshShape::Box, {1, 4, 30}, 30, above},
                          {"a ground plane", MeshShape::Plane, {40, 1, 40}, 0, above},
                          {"a slab too big to cut finely", MeshShape::Box, {200, 1, 9}, 0, above},
                          {"a ceiling seen from under it", MeshShape::Box, {20, 0.3f, 20}, 0, below}};
    for (const Case& c : cases) {
        Engine scene;
        scene.scenes().RegisterScene("stage", [&c](Scene& s) {
            SceneObject& o = s.CreateObject("Stage");
            o.transform().SetPosition({0, -2, 60});
            o.transform().SetRotation(math::Euler({0, c.yaw, 0}));
            o.transform().SetLocalScale(c.scale);
            o.AddComponent<MeshRenderer>().shape = c.shape;
        });
        ASSERT_TRUE(scene.scenes().LoadSceneNow("stage"));
        // From far enough back that every piece is in view.
        const ViewSource view = ViewSource::LookAt(c.eye, {0, 0, 60}, 60, 1, 0.1f, 1000);
        const Frustum frustum(view.projection * view.view);
        SceneDrawList pieces;
        pieces.Collect({&scene.scenes().active()->root()}, view.position, frustum, frustum, 1000);
        ASSERT_EQ(pieces.occluders().size(), 1u) << c.name;
        const Mat4& whole = pieces.occluders()[0].instance.model;
        // In the whole's own space the solid is a unit one, with its faces at 0.5 either side of
        // the centre and an area of 1 each. The scale and yaw of the case drop out of the checks
        // that follow.
        const Mat4 toWhole = glm::inverse(whole);
        const Vec3 eye(toWhole * Vec4(c.eye, 1));
        // The area of each face of the unit solid that the pieces cover, by axis and side.
        std::map<std::pair<int, int>, double> covered;
        for (const DrawItem& piece : pieces.visible()) {
            ASSERT_EQ(piece.shape, MeshShape::Plane) << c.name << ": every piece is flat";
            // A piece is a unit plane lying in x and z, so columns 0 and 2 of its matrix are its
            // sides, column 1 is its normal and column 3 its centre.
            const Mat4 local = toWhole * piece.instance.model;
            const int normal = AxisOf(Vec3(local[1]));
            // A plane has a single face through its centre, recorded as side 0. For a box, the
            // sign of the normal tells the two faces on an axis apart.
            const int side = c.shape == MeshShape::Plane ? 0 : local[1][normal] > 0 ? 1 : -1;
            const Vec3 centre(local[3]);
            EXPECT_NEAR(centre[normal], 0.5f * static_cast<float>(side), 1e-4) << c.name << ": on a face";
            double area = 1;
            for (const int column : {0, 2}) {
                const int axis = AxisOf(Vec3(local[column]));
                const float size = std::abs(local[column][axis]);
                // A piece may stick out past the edge of the face, but only by the overlap.
                EXPECT_LE(std::abs(centre[axis]) + size * 0.5f, 0.5f + SceneDrawList::kPieceOverlap)
                    << c.name;
                // Pieces are limited to kPieceMetres, except on sides so long that this would take
                // more than kMostPiecesPerAxis of them; there the side's length divided by that
                // count is the limit. The column length is the solid's size in metres along the
                // axis.
                const float longest =
                    std::max(SceneDrawList::kPieceMetres,
                             glm::length(Vec3(whole[axis])) / SceneDrawList::kMostPiecesPerAxis);
                EXPECT_LE(glm::length(Vec3(piece.instance.model[column])),
                          longest * (1 + SceneDrawList::kPieceOverlap) + 1e-3f)
                    << c.name << " along axis " << axis;
                area *= size;
            }
            covered[{normal, side}] += area;
        }
        // A face is turned to the eye when the eye lies beyond that face's plane. For the long
        // floor the eye's own-space y is (60 + 2) / 0.2 = 310 and its z is (-150 - 60) / 46, about
        // -4.6, while x is 0. That leaves two faces: the top and the near end.
        std::map<std::pair<int, int>, double> turnedToEye;
        if (c.shape == MeshShape::Plane)
            turnedToEye[{1, 0}] = 1;
        else
            for (int axis = 0; axis < 3; ++axis)
                for (const int side : {-1, 1})
                    if (eye[axis] * static_cast<float>(side) > 0.5f)
                        turnedToEye[{axis, side}] = 1;
        // Equal counts, along with the membership check in the loop, make the two sets of faces
        // the same.
        ASSERT_EQ(covered.size(), turnedToEye.size()) << c.name << ": only the faces turned to the eye";
        for (const auto& [face, area] : covered) {
            EXPECT_TRUE(turnedToEye.count(face)) << c.name << ": face " << face.first << "," << face.second;
            EXPECT_NEAR(area, 1.0, 4 * SceneDrawList::kPieceOverlap)
                << c.name << ": the pieces fill the face, overlapping by no more than a hair";
        }
        // More pieces than faces means that at least one face was split.
        EXPECT_GT(pieces.visible().size(), turnedToEye.size()) << c.name << ": the faces are cut";
    }
}

// A floor drawn whole, and one whose top only a SkyOccluder of its size stands for (its
// surface drawn by what lies on it): the second draws nothing of its own, yet hides the same sky.
TEST(SkyOccluderTest, HidesTheSkyAsTheDrawnFloorWouldWithoutBeingDrawn) {
    struct Case {
        const char* name;
        bool drawn, occluder, enabled;
        size_t occluders;
    };
    // The drawn floor has to stay first, because the later cases are compared with the count it
    // records.
    const Case cases[] = {{"a drawn floor", true, false, true, 1},
                          {"a floor only hiding the sky", false, true, true, 1},
                          {"a disabled sky occluder", false, true, false, 0}};
    std::optional<size_t> coveredByDrawnFloor;
    for (const Case& c : cases) {
        Engine scene;
        scene.scenes().RegisterScene("floor", [&c](Scene& s) {
            SceneObject& floor = s.CreateObject("Floor");
            floor.transform().SetPosition({0, -0.1f, 20});
            floor.transform().SetLocalScale({18, 0.2f, 60});
            // The floor gets a renderer or a sky occluder on the same transform, so both stand for
            // a box of one size and place.
            if (c.drawn)
                floor.AddComponent<MeshRenderer>().shape = MeshShape::Box;
            if (c.occluder)
                floor.AddComponent<SkyOccluder>().SetEnabled(c.enabled);
        });
        ASSERT_TRUE(scene.scenes().LoadSceneNow("floor"));
        const ViewSource view = ViewSource::LookAt({0, 5, -6}, {0, 0, 6}, 50, 16.0f / 9);
        const Mat4 viewProjection = view.projection * view.view;
        const Frustum frustum(viewProjection);
        SceneDrawList list;
        list.Collect({&scene.scenes().active()->root()}, view.position, frustum, frustum, 1000);
        EXPECT_EQ(list.occluders().size(), c.occluders) << c.name;
        // The occluder alone must leave the visible list empty, as it hides sky without adding
        // anything to draw.
        EXPECT_EQ(list.visible().empty(), !c.drawn) << c.name;
        SkyOcclusion sky;
        sky.Compute(viewProjection, view.position, list.occluders(), 16, 12);
        if (c.drawn) {
            coveredByDrawnFloor = sky.coveredCount();
            // The count must be above zero, or the comparison for the undrawn floor could pass
            // with nothing covered at all.
            EXPECT_GT(*coveredByDrawnFloor, 0u) << c.name;
        } else {
            ASSERT_TRUE(coveredByDrawnFloor);
            // A disabled occluder covers nothing, as if the floor had no component.
            EXPECT_EQ(sky.coveredCount(), c.enabled ? *coveredByDrawnFloor : 0u) << c.name;
        }
    }
}

TEST_F(SceneDrawListTest, CurvedSolidsSmallOnScreenAreDrawnAtLowerDetail) {
    const ViewSource view = ViewSource::LookAt({0, 0, -5}, {0, 0, 0}, 60, 1);
    const Frustum frustum(view.projection * view.view);
    // The ball (radius 0.5 m) is 10 m from the eye; the rig's arm (a capsule of radius 1 m)
    // about 15 m, which capsules take at a quarter less detail than spheres (30 px: Low, not Medium).
    struct Case {
        float pixelsPerMetre;
        MeshDetail ball, arm;
    };
    // The size on screen is about radius * pixels per metre / distance. At 450 the ball has 0.5 *
    // 450 / 10, about 22 pixels, and the arm 1 * 450 / 15 = 30, which the capsule's quarter less
    // brings near the ball's. That is why both columns change at the same steps.
    const Case cases[] = {{100, MeshDetail::Lowest, MeshDetail::Lowest},
                          {300, MeshDetail::Low, MeshDetail::Low},
                          {450, MeshDetail::Low, MeshDetail::Low},
                          {1000, MeshDetail::Medium, MeshDetail::Medium},
                          {2000, MeshDetail::High, MeshDetail::High}};
    for (const Case& c : cases) {
        // The same list is collected into again for each case, so Collect has to replace the
        // earlier items and not add to them.
        list.Collect({&engine.scenes().active()->root()}, view.position, frustum, frustum, c.pixelsPerMetre);
        const std::vector<DrawItem>& items = list.visible();
        // The indices used below rely on this order, so a mismatch stops the test here.
        ASSERT_EQ(Names(items), (std::vector<std::string>{"NearBox", "FarBox", "Ball", "Arm"}));
        EXPECT_EQ(items[0].detail, MeshDetail::High) << "boxes have one detail";
        EXPECT_EQ(items[2].detail, c.ball) << c.pixelsPerMetre << " pixels a metre";
        EXPECT_EQ(items[3].detail, c.arm) << c.pixelsPerMetre << " pixels a metre";
    }
}

TEST(SceneDrawListSplitTest, CountsTheItemsThatHoldAShareOfTheTriangles) {
    // Triangles per item: a box, two spheres, a capsule (by shape, as the draw list orders them).
    std::vector<DrawItem> items(4);
    items[0].shape = MeshShape::Box;
    items[1].shape = items[2].shape = MeshShape::Sphere;
    items[3].shape = MeshShape::Capsule;
    const auto triangles = [](const DrawItem& item) -> size_t {
        return item.shape == MeshShape::Box ? 12 : item.shape == MeshShape::Sphere ? 24 : 60;
    };
    struct Case {
        double share;
        size_t items;
    };
    // 120 triangles in all: 12, 36, 60 and 120 held after one, two, three and four items.
    const Case cases[] = {{0, 0},         {0.1, 1}, {0.1001, 2}, {0.25, 2},
                          {1.0 / 3.0, 3}, {0.5, 3}, {0.51, 4},   {1, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(ItemsHoldingShare(items, c.share, triangles), c.items) << "share " << c.share;
    // With no items there is nothing to count, whatever the share asked for.
    EXPECT_EQ(ItemsHoldingShare({}, 0.5, triangles), 0u);
}

TEST(SceneDrawListDetailTest, PicksTheDetailByRadiusOnScreen) {
    struct Case {
        float pixels;
        MeshDetail detail;
    };
    // Each limit belongs to the finer detail: exactly kLowDetailPixels gives Medium, and 0.1 below
    // it still gives Low. The three limits must rise in this order, and above the last one the
    // detail stays High.
    const Case cases[] = {{0, MeshDetail::Lowest},
                          {SceneDrawList::kLowestDetailPixels - 0.1f, MeshDetail::Lowest},
                          {SceneDrawList::kLowestDetailPixels, MeshDetail::Low},
                          {SceneDrawList::kLowDetailPixels - 0.1f, MeshDetail::Low},
                          {SceneDrawList::kLowDetailPixels, MeshDetail::Medium},
                          {SceneDrawList::kMediumDetailPixels - 0.1f, MeshDetail::Medium},
                          {SceneDrawList::kMediumDetailPixels, MeshDetail::High},
                          {5000, MeshDetail::High}};
    for (const Case& c : cases) EXPECT_EQ(SceneDrawList::DetailFor(c.pixels), c.detail) << c.pixels;
}

}  // namespace
}  // namespace ff

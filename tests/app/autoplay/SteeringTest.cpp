// Getting somewhere as a player: the wanted direction on the ground turned into camera-relative
// move axes that the fighter's locomotion walks the right way, and paths over the navigation
// mesh that lead round a wall rather than into it.
#include <gtest/gtest.h>

#include <ostream>

#include "app/autoplay/MoveAxes.h"
#include "app/autoplay/NavSteering.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/melee/ThirdPersonController.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

// Checks the way from a wanted world direction to a fighter's movement in three layers: the
// conversion to move axes against a table of cameras, the same axes sent through scripted input
// and the fighter's locomotion, and steering over a navigation mesh built from a walled floor. The
// middle layer works the axes out anew each frame, runs the engine so that they reach the input
// facade, and only then moves the body. The steering walks feed each returned direction back in as
// a new position, with one NavSteering used from call to call.
struct AxesCase {
    const char* what;
    Vec3 cameraForward;
    Vec3 wanted;
    Vec2 axes;
};

void PrintTo(const AxesCase& c, std::ostream* os) {
    *os << c.what;
}

class MoveAxesTest : public ::testing::TestWithParam<AxesCase> {};

TEST_P(MoveAxesTest, TheWantedDirectionBecomesAxesRelativeToTheCamera) {
    const AxesCase c = GetParam();
    // The x axis measures the wanted direction along the camera's flat right, y along its flat
    // forward. For a camera along (0.7071, 0, 0.7071) the right is (0.7071, 0, -0.7071), so going
    // +x gives 0.7071 on both axes.
    const Vec2 axes = CameraRelativeAxes(c.wanted, c.cameraForward);
    EXPECT_NEAR(axes.x, c.axes.x, 1e-4f) << c.what;
    EXPECT_NEAR(axes.y, c.axes.y, 1e-4f) << c.what;
}

const float kHalf = std::sqrt(0.5f);

// The camera's forward is flattened and stretched back to length one: (0, -0.8, 0.6) counts as (0,
// 0, 1), so the axis reads 1 and not 0.6. The wanted direction keeps its length, which is how half
// a push stays half.
INSTANTIATE_TEST_SUITE_P(
    Cameras, MoveAxesTest,
    ::testing::Values(
        AxesCase{"camera along +z, go +z", {0, 0, 1}, {0, 0, 1}, {0, 1}},
        AxesCase{"camera along +z, go +x", {0, 0, 1}, {1, 0, 0}, {1, 0}},
        AxesCase{"camera along +x, go +z: to its left", {1, 0, 0}, {0, 0, 1}, {-1, 0}},
        AxesCase{"camera along -z, go +z: backwards", {0, 0, -1}, {0, 0, 1}, {0, -1}},
        AxesCase{"a camera looking down counts flat", {0, -0.8f, 0.6f}, {0, 0, 1}, {0, 1}},
        AxesCase{"a camera looking straight down falls back to world forward", {0, -1, 0}, {1, 0, 0}, {1, 0}},
        AxesCase{"height of the wanted direction is ignored", {0, 0, 1}, {0, 5, 0}, {0, 0}},
        AxesCase{"a half push stays half", {0, 0, 1}, {0.5f, 0, 0}, {0.5f, 0}},
        AxesCase{"camera half right, go +x", {kHalf, 0, kHalf}, {1, 0, 0}, {kHalf, kHalf}}));

// A fighter walked by its locomotion from the axes that reach it through the Input facade, as the
// player's combat input does, with the camera turned a quarter to the right.
struct Direction {
    const char* name;
    Vec3 wanted;
};

void PrintTo(const Direction& d, std::ostream* os) {
    *os << d.name;
}

class AxesThroughLocomotionTest : public ::testing::TestWithParam<Direction> {
protected:
    // The camera faces +x, tipped by 20 degrees, so a world direction passed on unconverted would
    // send the fighter a quarter turn wrong.
    void SetUp() override {
        input.AddSource(hands);
        engine.scenes().RegisterScene("walk", [](Scene& scene) {
            scene.CreateObject("Player").AddComponent<ThirdPersonController>();
            scene.CreateObject("Camera").transform().SetRotation(math::Euler({20, 90, 0}));
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("walk"));
    }
    // Declared ahead of input, whose initializer adds a system to this engine and keeps the
    // reference.
    Engine engine;
    Input& input = engine.AddSystem<Input>();
    ScriptedInput hands;
};

TEST_P(AxesThroughLocomotionTest, TheFighterGoesWhereTheBrainWanted) {
    const Vec3 wanted = GetParam().wanted;
    SceneObject& player = *engine.scenes().FindObject("/Player");
    const Transform& camera = engine.scenes().FindObject("/Camera")->transform();
    auto& body = *player.GetComponent<ThirdPersonController>();
    for (int frame = 0; frame < 30; ++frame) {
        // Set before the frame, so that the frame can carry the axes from the scripted source to
        // the facade the body reads next.
        hands.SetMove(CameraRelativeAxes(wanted, camera.forward()));
        engine.Frame(1.0 / 60);
        body.Move(Input::Current()->moveAxis(), &camera, 1.0f / 60);
    }
    const Vec3 moved = player.transform().position();
    EXPECT_NEAR(moved.y, 0, 1e-4f);
    EXPECT_GT(glm::length(moved), 1.5f) << "half a second of running";
    // A dot product above 0.999 keeps the path within about 2.6 degrees of the wanted direction.
    EXPECT_GT(glm::dot(glm::normalize(moved), wanted), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Directions, AxesThroughLocomotionTest,
                         ::testing::Values(Direction{"forward", Vec3(0, 0, 1)},
                                           Direction{"right", Vec3(1, 0, 0)},
                                           Direction{"back left", Vec3(-kHalf, 0, -kHalf)}));

// A floor 20 x 20 with a wall across its middle that leaves a gap at the right end.
std::unique_ptr<NavMesh> WalledFloor() {
    NavMeshGeometry geometry;
    // Boxes are given as centre and half extents. The floor's top lies at y 0; the wall below
    // covers x -10 to 6 and z -0.5 to 0.5, so the gap runs from x 6 to 10.
    geometry.AddBox(Mat4(1), Vec3(0, -0.1f, 0), Vec3(10, 0.1f, 10));
    geometry.AddBox(Mat4(1), Vec3(-2, 1, 0), Vec3(8, 1, 0.5f));
    Result<std::unique_ptr<NavMesh>> mesh = NavMesh::Build(geometry, NavMeshBuildSettings{});
    EXPECT_TRUE(mesh) << mesh.error();
    // A failed build is reported above and comes back as null, so callers assert on the mesh
    // before using it.
    return mesh ? std::move(mesh).value() : nullptr;
}

// Walks from `from` toward `to` at 4 units a second; the positions it passed.
std::vector<Vec3> Walk(NavSteering& steering, const NavMesh* mesh, Vec3 from, Vec3 to, int frames = 60 * 20) {
    std::vector<Vec3> trail{from};
    // Arrival counts on the ground only. The default cap of 1200 frames, twenty seconds, makes a
    // walk that never arrives fail its test instead of hanging it.
    for (int frame = 0; frame < frames && glm::length(Vec3(from.x - to.x, 0, from.z - to.z)) > 0.2f;
         ++frame) {
        from += steering.Steer(mesh, from, to, frame / 60.0) * (4.0f / 60);
        trail.push_back(from);
    }
    return trail;
}

TEST(NavSteeringTest, LeadsRoundAWallThroughItsGap) {
    auto mesh = WalledFloor();
    ASSERT_TRUE(mesh);
    NavSteering steering;
    const Vec3 start(-5, 0, -5), goal(-5, 0, 5);
    const auto trail = Walk(steering, mesh.get(), start, goal);
    EXPECT_LT(glm::length(trail.back() - goal), 0.25f) << "arrives";
    for (const Vec3& p : trail)
        ASSERT_FALSE(p.x < 6 && std::abs(p.z) < 0.5f) << "walked into the wall at " << p.x << ", " << p.z;
    float farthestRight = -10;
    for (const Vec3& p : trail) farthestRight = std::max(farthestRight, p.x);
    EXPECT_GT(farthestRight, 6) << "went through the gap";
}

TEST(NavSteeringTest, WithoutAMeshHeadsStraightForTheTarget) {
    NavSteering steering;
    // The offset (3, 2, 4) loses its height and is divided by its ground length 5, giving (0.6, 0,
    // 0.8).
    const Vec3 direction = steering.Steer(nullptr, Vec3(0, 0, 0), Vec3(3, 2, 4), 0);
    EXPECT_NEAR(direction.x, 0.6f, 1e-4f);
    EXPECT_NEAR(direction.y, 0, 1e-6f) << "on the ground";
    EXPECT_NEAR(direction.z, 0.8f, 1e-4f);
    // A target straight overhead leaves a ground offset of zero, which must give no direction at
    // all.
    EXPECT_EQ(glm::length(steering.Steer(nullptr, Vec3(1, 0, 1), Vec3(1, 3, 1), 0)), 0) << "already there";
}

TEST(NavSteeringTest, PlansAgainWhenTheTargetMoves) {
    auto mesh = WalledFloor();
    ASSERT_TRUE(mesh);
    NavSteering steering;
    steering.Steer(mesh.get(), Vec3(-5, 0, -5), Vec3(-5, 0, 5), 0);
    ASSERT_EQ(steering.path().status, NavPathStatus::Complete);
    const size_t roundTheWall = steering.path().corners.size();
    EXPECT_GE(roundTheWall, 3u) << "the path turns at the gap";
    // The target moves to this side of the wall: a straight path now.
    const Vec3 direction = steering.Steer(mesh.get(), Vec3(-5, 0, -5), Vec3(-5, 0, -8), 0.1);
    EXPECT_EQ(steering.path().corners.size(), 2u);
    EXPECT_LT(direction.z, -0.99f);
}

}  // namespace
}  // namespace ff

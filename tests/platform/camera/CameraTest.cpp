/*
 * Checks the camera's matrices, screen points and rays against one another and against values
 * worked out by hand, and checks which camera counts as the main one. Each test sets the pose, the
 * field of view or the active state and then asks the camera again. The fixture is built anew for
 * each test, with its own engine and a one-camera scene, so such changes don't carry over.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

constexpr Vec2 kScreen{1600, 900};

// The tolerance limits the straight-line distance between the points, not each component. The
// comparison is strict, so a tolerance of 0 would fail even for equal points.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance, const std::string& what) {
    EXPECT_LT(glm::distance(a, b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z
                                              << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("view",
                                      [](Scene& scene) { scene.CreateObject("Eye").AddComponent<Camera>(); });
        // A fatal failure here makes gtest skip the test body, so no test runs with the two
        // pointers still null.
        ASSERT_TRUE(engine.scenes().LoadSceneNow("view"));
        eye = engine.scenes().FindObject("/Eye");
        camera = eye->GetComponent<Camera>();
    }
    Engine engine;
    SceneObject* eye = nullptr;
    Camera* camera = nullptr;
};

struct Pose {
    Vec3 position;
    Vec3 euler;
};
// The identity pose comes first; the other two add a move and a turn, which show up a wrong order
// of rotation and translation.
const Pose kPoses[] = {{{0, 0, 0}, {0, 0, 0}}, {{3, 2, -5}, {20, 45, 0}}, {{-1, 7, 4}, {60, -130, 10}}};

TEST_F(CameraTest, TheViewLooksAlongPlusZWithRightAndUpKept) {
    eye->transform().SetPosition({1, 2, 3});
    const Mat4 view = camera->ViewMatrix();
    // OpenGL's eye space looks down -Z: a point ahead of the camera has negative eye z.
    const Vec4 ahead = view * Vec4(1, 2, 8, 1);
    // Minus the eye at (1, 2, 3) this is (1, 0, 0). Only z changes sign in the view, so the matrix
    // holds a mirroring as well as the eye's inverse pose.
    const Vec4 right = view * Vec4(2, 2, 3, 1);
    const Vec4 above = view * Vec4(1, 3, 3, 1);
    ExpectNear(Vec3(ahead), {0, 0, -5}, 1e-5f, "ahead");
    ExpectNear(Vec3(right), {1, 0, 0}, 1e-5f, "right");
    ExpectNear(Vec3(above), {0, 1, 0}, 1e-5f, "above");
    // A point straight ahead lands in the middle of the clip space, inside the depth range.
    const Vec4 clip = camera->ProjectionMatrix(16.0f / 9) * ahead;
    EXPECT_NEAR(clip.x / clip.w, 0, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 0, 1e-5f);
    EXPECT_GT(clip.z / clip.w, -1);
    EXPECT_LT(clip.z / clip.w, 1);
}

TEST_F(CameraTest, ScreenPointsAgreeWithTheViewAndProjectionMatrices) {
    const Vec3 points[] = {{0, 0, 10}, {2, -1, 6}, {-4, 3, 20}, {10, 5, 40}};
    for (const Pose& pose : kPoses) {
        eye->transform().SetPositionAndRotation(pose.position, math::Euler(pose.euler));
        const Mat4 viewProjection = camera->ProjectionMatrix(kScreen.x / kScreen.y) * camera->ViewMatrix();
        for (const Vec3& local : points) {
            // Starting from local points makes the expected depth known in any pose: it is
            // local.z.
            const Vec3 world = eye->transform().TransformPoint(local);
            const Vec4 clip = viewProjection * Vec4(world, 1);
            // Dividing by w gives -1 to 1 on both axes, which is scaled to pixels with y counted
            // upwards: (0, 0) becomes (800, 450).
            const Vec2 pixel = (Vec2(clip) / clip.w + 1.0f) * 0.5f * kScreen;
            const Vec3 screen = camera->WorldToScreenPoint(world, kScreen);
            EXPECT_NEAR(screen.x, pixel.x, 0.05f);
            EXPECT_NEAR(screen.y, pixel.y, 0.05f);
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << "depth is the distance along forward";
            ExpectNear(camera->ScreenToWorldPoint(screen, kScreen), world, 1e-3f, "round trip");
        }
    }
}

TEST_F(CameraTest, ARayThroughAPixelStartsAtTheNearPlaneAndPassesWhatThePixelShows) {
    for (const Pose& pose : kPoses) {
        eye->transform().SetPositionAndRotation(pose.position, math::Euler(pose.euler));
        const CameraRay centre = camera->ScreenPointToRay(kScreen * 0.5f, kScreen);
        ExpectNear(centre.direction, camera->forward(), 1e-5f, "centre direction");
        ExpectNear(centre.origin, pose.position + camera->forward() * camera->nearClipPlane, 1e-4f,
                   "centre origin");
        const Vec3 target = eye->transform().TransformPoint({3, -2, 12});
        const CameraRay ray =
            camera->ScreenPointToRay(Vec2(camera->WorldToScreenPoint(target, kScreen)), kScreen);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        // The ray starts on the near plane, not at the eye, but the eye, that start and the target
        // lie on one line, so the direction is the same.
        ExpectNear(glm::normalize(target - ray.origin), ray.direction, 1e-4f, "through the target");
    }
}

TEST_F(CameraTest, TheFieldOfViewIsVertical) {
    camera->fieldOfView = 90;
    // At 90 degrees the top edge of the screen is as far up as it is ahead.
    const Vec3 top = camera->ScreenToWorldPoint({kScreen.x / 2, kScreen.y, 10}, kScreen);
    ExpectNear(top, {0, 10, 10}, 1e-3f, "top edge");
    // Half the height at depth 10 is 10 * tan(45) = 10, and half the width is that times 16/9,
    // about 17.78. Pixel y = 0 is the bottom edge, hence -10.
    const Vec3 corner = camera->ScreenToWorldPoint({kScreen.x, 0, 10}, kScreen);
    ExpectNear(corner, {10 * kScreen.x / kScreen.y, -10, 10}, 1e-3f, "bottom-right corner");
}

TEST_F(CameraTest, TheMainCameraIsTheFirstActiveOneTaggedSoOrElseTheFirstActive) {
    EXPECT_EQ(Camera::main(), camera);
    Scene& scene = *engine.scenes().active();
    SceneObject& tagged = scene.CreateObject("Tagged");
    tagged.SetTag("MainCamera");
    // This camera is added after the fixture's and still wins, so the tag outranks creation order.
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &main);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::main(), camera);
    // With the tagged object inactive and this component disabled, no candidate is left and the
    // result is null.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged.SetActive(true);
    EXPECT_EQ(Camera::main(), &main);
    // The references tagged and main must not be used after this call.
    engine.DestroyImmediate(tagged);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace ff

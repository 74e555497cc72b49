// A camera that avoids obstacles: it shows its own place when the view is clear, its mirror place
// across its parent's forward axis when only that is clear, and otherwise the view from just in
// front of the nearer obstacle; its transform keeps the authored place throughout.
#include <gtest/gtest.h>

#include "../physics/PhysicsScene.h"
#include "platform/camera/VirtualCamera.h"

namespace ff {
namespace {

// A rig facing +z at the origin with its camera 3 units to the right, looking at a point 1 ahead.
class VirtualCameraObstacleTest : public test::PhysicsScene {
protected:
    struct Walls {
        bool right = false;
        bool left = false;
    };
    void Build(Walls walls) {
        Load([walls](Scene& scene) {
            SceneObject& rig = scene.CreateObject("Rig");
            SceneObject& cam = rig.CreateChild("Camera");
            cam.transform().SetLocalPosition(kLocal);
            auto& vc = cam.AddComponent<VirtualCamera>();
            vc.avoidObstacles = true;
            vc.obstacleMargin = 0.25f;
            SceneObject& look = scene.CreateObject("Look");
            look.transform().SetPosition(kLook);
            vc.lookAt = &look;
            // Walls a unit thick, their near faces 2 units to each side of the look-at point.
            if (walls.right)
                Box(scene, "RightWall", {2.5f, 1, 1}, {1, 4, 8});
            if (walls.left)
                Box(scene, "LeftWall", {-2.5f, 1, 1}, {1, 4, 8});
        });
        Frames(1);
        camera = Find("/Rig/Camera").GetComponent<VirtualCamera>();
    }
    static constexpr Vec3 kLocal{3, 1, 1};
    static constexpr Vec3 kLook{0, 1, 1};
    VirtualCamera* camera = nullptr;
};

TEST_F(VirtualCameraObstacleTest, ShowsTheClearestViewAndKeepsItsAuthoredPlace) {
    struct Case {
        const char* name;
        Walls walls;
        Vec3 expected;
    };
    const Case cases[] = {
        {"clear", {false, false}, {3, 1, 1}},
        {"wall on its side: the mirror side", {true, false}, {-3, 1, 1}},
        {"walls both sides: in front of the wall", {true, true}, {1.75f, 1, 1}},
    };
    for (const Case& c : cases) {
        Build(c.walls);
        const CameraPose pose = camera->UpdatePose();
        EXPECT_NEAR(glm::distance(pose.position, c.expected), 0, 1e-3f) << c.name;
        const Vec3 forward = pose.rotation * math::Forward;
        EXPECT_GT(glm::dot(forward, glm::normalize(kLook - pose.position)), 0.999f)
            << c.name << ": looks at it";
        EXPECT_NEAR(glm::distance(camera->transform().localPosition(), kLocal), 0, 1e-5f)
            << c.name << ": the next placing starts from the authored framing";
    }
}

TEST_F(VirtualCameraObstacleTest, AFighterBetweenCameraAndTargetIsSteppedRound) {
    Load([](Scene& scene) {
        SceneObject& rig = scene.CreateObject("Rig");
        SceneObject& cam = rig.CreateChild("Camera");
        cam.transform().SetLocalPosition(kLocal);
        auto& vc = cam.AddComponent<VirtualCamera>();
        vc.avoidObstacles = true;
        SceneObject& look = scene.CreateObject("Look");
        look.transform().SetPosition(kLook);
        vc.lookAt = &look;
        Fighter(scene, "Bystander", {1.8f, 0, 1});
    });
    Frames(1);
    const CameraPose pose = Find("/Rig/Camera").GetComponent<VirtualCamera>()->UpdatePose();
    EXPECT_NEAR(glm::distance(pose.position, Vec3(-3, 1, 1)), 0, 1e-3f) << "the far side is clear";
}

}  // namespace
}  // namespace ff

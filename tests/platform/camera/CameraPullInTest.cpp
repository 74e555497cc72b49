// The follow camera's pull-in: it may never stand inside or behind scenery, comes in at once when
// a wall cuts the view, eases back out when the way clears, and only static scenery stops it
// (fighters and triggers are looked past).
#include <gtest/gtest.h>

#include "../physics/PhysicsScene.h"
#include "platform/camera/CameraPullIn.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

TEST(CameraPullInStepTest, ComesInAtOnceAndEasesOutWithoutOvershooting) {
    struct Case {
        const char* name;
        float held, free, easeOut, deltaTime, expected;
    };
    const Case cases[] = {
        {"first placing takes the free distance", -1, 3, 3, 0.1f, 3},
        {"a nearer wall is taken at once", 5, 2, 3, 0.1f, 2},
        {"a clearing way is regained in part", 2, 5, 3, 0.1f, 2.9f},
        {"a long frame reaches it but never passes it", 2, 5, 3, 2, 5},
        {"no time, no change outward", 2, 5, 3, 0, 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CameraPullIn::Next(c.held, c.free, c.easeOut, c.deltaTime), c.expected, 1e-4f) << c.name;
}

class CameraPullInTest : public test::PhysicsScene {
protected:
    static constexpr Vec3 kWatched{0, 1.5f, 0};
    static constexpr Vec3 kWanted{0, 1.5f, -6};
    static constexpr float kRadius = 0.3f;
};

TEST_F(CameraPullInTest, OnlyStaticSceneryShortensTheWay) {
    struct Case {
        const char* name;
        bool wall, fighter, trigger;
        float expected;
    };
    // The wall's near face is 3 units behind the watched point; the ball's centre stops a radius short.
    const Case cases[] = {
        {"clear", false, false, false, 6},
        {"a wall", true, false, false, 3 - kRadius},
        {"a fighter is looked past", false, true, false, 6},
        {"a trigger is looked past", false, false, true, 6},
    };
    for (const Case& c : cases) {
        Load([c](Scene& scene) {
            if (c.wall)
                Box(scene, "Wall", {0, 2, -3.5f}, {10, 4, 1});
            if (c.trigger)
                Box(scene, "Zone", {0, 2, -3.5f}, {10, 4, 1}, true);
            if (c.fighter)
                Fighter(scene, "Bystander", {0, 0, -3});
        });
        Frames(1);
        EXPECT_NEAR(CameraPullIn::FreeDistance(kWatched, kWanted, kRadius), c.expected, 0.02f) << c.name;
    }
}

// A fighter walks backwards into a wall with its follow camera behind it, then walks away again.
class FollowCameraAtWallTest : public CameraPullInTest {
protected:
    void SetUp() override {
        Load([](Scene& scene) {
            // The near face of the back wall stands at z = -4.
            Box(scene, "BackWall", {0, 2, -4.5f}, {20, 4, 1});
            SceneObject& fighter = scene.CreateObject("Fighter");
            SceneObject& head = fighter.CreateChild("Head");
            head.transform().SetLocalPosition({0, 1.6f, 0});
            SceneObject& rig = scene.CreateObject("FollowCamera");
            auto& vc = rig.AddComponent<VirtualCamera>();
            vc.follow = &fighter;
            vc.lookAt = &head;
            vc.followOffset = {0, 3.4f, -3.8f};
            vc.followSpace = FollowSpace::Heading;
            vc.pullIn = true;
            vc.pullInRadius = kRadius;
        });
        Frames(1);
        fighter = &Find("/Fighter");
        camera = Find("/FollowCamera").GetComponent<VirtualCamera>();
    }
    CameraPose Step(float z) {
        fighter->transform().SetPosition({0, 0, z});
        return camera->UpdatePose(1.0f / 60);
    }
    SceneObject* fighter = nullptr;
    VirtualCamera* camera = nullptr;
};

TEST_F(FollowCameraAtWallTest, NeverStandsInsideTheWallAndEasesBackOut) {
    constexpr float kFace = -4;
    for (float z = 4; z > -3.2f; z -= 0.05f) {
        const CameraPose pose = Step(z);
        EXPECT_GE(pose.position.z, kFace + kRadius - 0.02f) << "fighter at z " << z;
    }
    const float pulled = glm::distance(Step(-3.2f).position, Vec3(0, 1.6f, -3.2f));
    EXPECT_LT(pulled, 1.5f) << "right at the wall the camera has come close";
    // The fighter steps well clear: the camera does not jump back out but regains distance over frames.
    const float next = glm::distance(Step(3).position, Vec3(0, 1.6f, 3));
    EXPECT_LT(next, pulled + 1) << "one frame regains only part of the way";
    float distance = next;
    for (int frame = 0; frame < 120; ++frame) distance = glm::distance(Step(3).position, Vec3(0, 1.6f, 3));
    const float whole = glm::distance(Vec3(0, 3.4f, -3.8f), Vec3(0, 1.6f, 0));
    EXPECT_NEAR(distance, whole, 0.01f) << "two seconds later it is back at its full distance";
}

TEST_F(FollowCameraAtWallTest, HeadingStaysWhenTheFighterTurnsToWalkTowardIt) {
    Step(0);
    EXPECT_NEAR(camera->heading(), 0, 1e-3f);
    fighter->transform().SetRotation(math::AngleAxis(180, math::Up));
    for (int frame = 0; frame < 60; ++frame) camera->UpdatePose(1.0f / 60);
    EXPECT_NEAR(camera->heading(), 0, 1e-3f) << "facing the camera does not swing it round";
    fighter->transform().SetRotation(math::AngleAxis(90, math::Up));
    for (int frame = 0; frame < 60; ++frame) camera->UpdatePose(1.0f / 60);
    EXPECT_NEAR(camera->heading(), 0, 1e-3f) << "a sidestep does not turn it either";
    fighter->transform().SetRotation(math::AngleAxis(45, math::Up));
    for (int frame = 0; frame < 240; ++frame) camera->UpdatePose(1.0f / 60);
    EXPECT_NEAR(camera->heading(), 45, 1) << "running on at a slant is followed";
    camera->holdHeading = true;
    camera->TurnHeading(-30);
    fighter->transform().SetRotation(math::AngleAxis(0, math::Up));
    for (int frame = 0; frame < 60; ++frame) camera->UpdatePose(1.0f / 60);
    EXPECT_NEAR(camera->heading(), 15, 1) << "held: only the player's turn moves it";
}

}  // namespace
}  // namespace ff

namespace ff {
namespace {

// The player's own turn of the view: the right stick held, or the mouse moved while the window
// holds it.
class LookSource : public InputSource {
public:
    void Poll(InputFrame& frame) override {
        frame.lookStick += stick;
        frame.lookMouse += mouse;
        mouse = Vec2(0);
    }
    Vec2 stick{0};
    Vec2 mouse{0};
};

TEST(FollowCameraTurnTest, TheRightStickAndTheMouseTurnTheHeading) {
    Engine engine;
    Input& input = engine.AddSystem<Input>();
    LookSource look;
    input.AddSource(look);
    engine.scenes().RegisterScene("yard", [](Scene& scene) {
        SceneObject& fighter = scene.CreateObject("Fighter");
        auto& vc = scene.CreateObject("FollowCamera").AddComponent<VirtualCamera>();
        vc.follow = &fighter;
        vc.followOffset = {0, 3, -4};
        vc.followSpace = FollowSpace::Heading;
        vc.stickTurnRate = 120;
        vc.mouseTurn = 0.25f;
        vc.holdHeading = true;  // the fighter's own facing moves nothing here
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("yard"));
    auto* camera = engine.scenes().FindObject("/FollowCamera")->GetComponent<VirtualCamera>();
    engine.Frame();
    camera->UpdatePose(1.0f / 60);
    look.stick = {0.5f, 0};
    for (int frame = 0; frame < 60; ++frame) {
        engine.Frame();
        camera->UpdatePose(1.0f / 60);
    }
    EXPECT_NEAR(camera->heading(), 60, 0.5f) << "half tilt for a second at 120 degrees a second";
    look.stick = Vec2(0);
    look.mouse = {-100, 0};
    engine.Frame();
    camera->UpdatePose(1.0f / 60);
    EXPECT_NEAR(camera->heading(), 35, 0.5f) << "100 pixels left at a quarter degree each";
    const Vec3 place = engine.scenes().FindObject("/FollowCamera")->transform().position();
    EXPECT_NEAR(glm::length(Vec2(place.x, place.z)), 4, 1e-3f)
        << "it turns about the fighter, at its distance";
}

}  // namespace
}  // namespace ff

namespace ff {
namespace {

// The fighter turns round and walks toward its camera until the camera is pressed against the
// back wall: the camera swings round behind the fighter, into the open, instead of staying
// squeezed between the wall and the fighter's face.
TEST_F(FollowCameraAtWallTest, PressedAgainstAWallTheCameraSwingsRoundBehindTheFighter) {
    Step(6);
    fighter->transform().SetRotation(math::AngleAxis(180, math::Up));  // facing the camera and the wall
    for (float z = 6; z > 3; z -= 0.05f) Step(z);
    EXPECT_EQ(camera->heading(), 0) << "walking toward the camera in the open does not swing it";
    for (float z = 3; z > -3.3f; z -= 0.05f) Step(z);
    for (int frame = 0; frame < 120; ++frame) Step(-3.3f);
    EXPECT_NEAR(std::abs(camera->heading()), 180, 5) << "behind the fighter, which faces the wall";
    const CameraPose pose = Step(-3.3f);
    EXPECT_GT(pose.position.z, -3.3f + 2) << "out in the open, at a good distance";
}

}  // namespace
}  // namespace ff

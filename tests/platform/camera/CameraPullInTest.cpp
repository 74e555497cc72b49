// The follow camera's pull-in: it may never stand inside or behind scenery, comes in at once when
// a wall cuts the view, eases back out when the way clears, and only static scenery stops it
// (fighters and triggers are looked past).
#include <gtest/gtest.h>

#include <cmath>

#include "../physics/PhysicsScene.h"
#include "platform/camera/CameraPullIn.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

// The player's hands: the move axis (the fighter steered), and the view's own turn, the right
// stick held or the mouse moved while the window holds it.
class PlayerSource : public InputSource {
public:
    void Poll(InputFrame& frame) override {
        frame.move += move;
        frame.lookStick += stick;
        frame.lookMouse += mouse;
        mouse = Vec2(0);
    }
    Vec2 move{0};
    Vec2 stick{0};
    Vec2 mouse{0};
};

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

// A fighter pressed against a wall, or knocked back into it, can bring its head within the ball's
// radius of the face: the sweep starts touching the wall and must still stop at it, not pass
// through into whatever stands behind (a goods wagon behind the yard's wall).
TEST_F(CameraPullInTest, AWallTheBallStartsAgainstStillStopsIt) {
    struct Case {
        const char* name;
        float gap;  // from the watched point to the wall's near face
    };
    const Case cases[] = {
        {"just inside the radius", 0.25f},
        {"close against it", 0.1f},
        {"right at the face", 0.0f},
    };
    Load([](Scene& scene) {
        Box(scene, "Wall", {0, 2, -4.5f}, {10, 4, 1});
        Box(scene, "Wagon", {0, 1.5f, -6.5f}, {10, 3, 2.6f});
    });
    Frames(1);
    for (const Case& c : cases) {
        const Vec3 watched{0, 1.5f, -4 + c.gap};
        const float free = CameraPullIn::FreeDistance(watched, watched + Vec3(0, 0, -6), kRadius);
        EXPECT_LE(free, c.gap + 1e-3f) << c.name << ": the camera would stand inside the wall";
    }
}

// A fighter walks backwards into a wall with its follow camera behind it, then walks away again.
// The player steers him all the while.
class FollowCameraAtWallTest : public CameraPullInTest {
protected:
    void SetUp() override {
        hands.move = {0, 1};
        engine.AddSystem<Input>().AddSource(hands);
        Load([this](Scene& scene) {
            // The near face of the back wall stands at z = -4.
            Box(scene, "BackWall", {0, 2, -4.5f}, {20, 4, 1});
            // A dead end: side walls 1.8 apart from the back wall to z = -1.
            if (deadEnd) {
                Box(scene, "LeftWall", {-1.4f, 2, -2.5f}, {1, 4, 3});
                Box(scene, "RightWall", {1.4f, 2, -2.5f}, {1, 4, 3});
            }
            // A corner: a side wall whose face stands at x = -1, meeting the back wall.
            if (corner)
                Box(scene, "SideWall", {-1.5f, 2, 0}, {1, 4, 8});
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
    PlayerSource hands;
    SceneObject* fighter = nullptr;
    VirtualCamera* camera = nullptr;
    bool deadEnd = false;
    bool corner = false;
    static constexpr float kFace = -4;
    static constexpr Vec3 kAuthored{0, 3.4f, -3.8f};
    static constexpr Vec3 kHeadFromFeet{0, 1.6f, 0};
    static float Whole() { return glm::distance(kAuthored, kHeadFromFeet); }
};

class FollowCameraInADeadEndTest : public FollowCameraAtWallTest {
protected:
    FollowCameraInADeadEndTest() { deadEnd = true; }
};

class FollowCameraInACornerTest : public FollowCameraAtWallTest {
protected:
    FollowCameraInACornerTest() { corner = true; }
};

// A fighter knocked down with its back to a wall falls with its head past the wall's face, into
// the goods wagon that stands behind the yard's wall. The camera must stay on the open side.
class FollowCameraOverAFallenFighterTest : public CameraPullInTest {
protected:
    // The wall's open face is at x = -9; the wagon behind it reaches from x = -9.6 to -12.2.
    static constexpr float kWallFace = -9;

    void Build(bool walls, const Vec3& headFromFeet, bool shelfAlongside = false) {
        Load([walls, headFromFeet, shelfAlongside](Scene& scene) {
            Box(scene, "Floor", {0, -0.1f, 0}, {40, 0.2f, 40});
            // A shelf at waist height, its edge a fifth of a metre from the fighter's middle:
            // within the ball's width of the way up from the feet, clear of it at the head.
            if (shelfAlongside)
                Box(scene, "Shelf", {-8.6f, 1, 0.7f}, {1, 0.2f, 1});
            if (walls) {
                Box(scene, "Wall", {-9.5f, 2, 0}, {1, 4, 40});
                Box(scene, "Wagon", {-10.9f, 1.5f, 0}, {2.6f, 3, 9});
            }
            SceneObject& fighter = scene.CreateObject("Fighter");
            fighter.transform().SetPosition({-8.6f, 0, 0});
            fighter.transform().SetRotation(math::AngleAxis(90, math::Up));  // its back to the wall
            fighter.CreateChild("Head").transform().SetLocalPosition(headFromFeet);
            auto& vc = scene.CreateObject("FollowCamera").AddComponent<VirtualCamera>();
            vc.follow = &fighter;
            vc.lookAt = fighter.Find("Head");
            vc.followOffset = {0, 3.4f, -3.8f};
            vc.followSpace = FollowSpace::Heading;
            vc.pullIn = true;
            vc.pullInRadius = kRadius;
        });
        Frames(1);
        camera = Find("/FollowCamera").GetComponent<VirtualCamera>();
    }
    Vec3 Settle() {
        CameraPose pose{};
        for (int frame = 0; frame < 90; ++frame) pose = camera->UpdatePose(1.0f / 60);
        return pose.position;
    }
    VirtualCamera* camera = nullptr;
};

TEST_F(FollowCameraOverAFallenFighterTest, TheCameraStaysOutOfTheWallTheHeadFellInto) {
    struct Case {
        const char* name;
        Vec3 headFromFeet;
    };
    const Case cases[] = {
        {"standing", {0, 1.6f, 0}},
        {"rocked back against the wall", {0, 1.4f, -0.5f}},
        {"lying with the head in the wagon", {0, 0.23f, -1.5f}},
    };
    for (const Case& c : cases) {
        Build(true, c.headFromFeet);
        const Vec3 at = Settle();
        EXPECT_GE(at.x, kWallFace + kRadius - 0.02f)
            << c.name << ": the camera is in the wall or the wagon at " << at.x << ", " << at.y << ", "
            << at.z;
    }
}

TEST_F(FollowCameraOverAFallenFighterTest, AFighterStandingBesideAShelfIsWatchedAsInTheOpen) {
    Build(false, {0, 1.6f, 0});
    const Vec3 open = Settle();
    Build(false, {0, 1.6f, 0}, true);
    const Vec3 beside = Settle();
    EXPECT_NEAR(glm::distance(beside, open), 0, 0.01f) << "the shelf beside the fighter moved the camera to "
                                                       << beside.x << ", " << beside.y << ", " << beside.z;
}

TEST_F(FollowCameraOverAFallenFighterTest, AFighterLyingInTheOpenIsWatchedFromAbove) {
    Build(false, {0, 0.23f, -1.5f});
    const Vec3 at = Settle();
    EXPECT_GT(at.y, 1.5f) << "the floor under the head does not pull the camera down onto it";
}

// Backed up to the wall, the fighter leaves no room behind: the camera rises over the fighter at
// its distance, looking down along the heading, rather than ending at the back of the head.
TEST_F(FollowCameraAtWallTest, BackingIntoAWallTheCameraNeverEntersItAndRisesOverTheFighter) {
    for (float z = 4; z > -3.2f; z -= 0.05f) {
        const CameraPose pose = Step(z);
        EXPECT_GE(pose.position.z, kFace + kRadius - 0.02f) << "fighter at z " << z;
    }
    const Vec3 head = Vec3(0, 0, -3.2f) + kHeadFromFeet;
    const CameraPose atWall = Step(-3.2f);
    EXPECT_NEAR(glm::distance(atWall.position, head), Whole(), 0.05f)
        << "it keeps its distance from the head";
    EXPECT_GT(atWall.position.y, head.y + 0.8f * Whole()) << "by looking down from above";
}

// Held there, it swings round to look along the wall, where it has room, and comes back down to
// its height: the fighter seen from the side, with what it faces in view.
TEST_F(FollowCameraAtWallTest, HeldAgainstAWallTheCameraSwingsAlongItAndComesDown) {
    for (float z = 4; z > -3.2f; z -= 0.05f) Step(z);
    CameraPose pose{};
    for (int frame = 0; frame < 150; ++frame) {
        pose = Step(-3.2f);
        ASSERT_GE(pose.position.z, kFace + kRadius - 0.02f) << "frame " << frame;
    }
    EXPECT_NEAR(std::abs(camera->heading()), 90, 10) << "a side view along the wall";
    EXPECT_NEAR(pose.position.y, kAuthored.y, 0.3f) << "back at its height";
    EXPECT_NEAR(glm::distance(pose.position, Vec3(0, 0, -3.2f) + kHeadFromFeet), Whole(), 0.05f);
}

// In a dead end no way round has room: the camera stays risen, and comes back down over frames,
// not at once, when the fighter steps out.
TEST_F(FollowCameraInADeadEndTest, TheCameraStaysAboveAndEasesDownWhenTheFighterStepsOut) {
    for (float z = 4; z > -3.2f; z -= 0.05f) Step(z);
    CameraPose pose{};
    for (int frame = 0; frame < 150; ++frame) pose = Step(-3.2f);
    EXPECT_GT(pose.position.y, kHeadFromFeet.y + 0.8f * Whole()) << "still above the fighter";
    EXPECT_LT(std::abs(pose.position.x), 0.9f - kRadius + 0.02f) << "between the side walls";
    const CameraPose next = Step(3);
    EXPECT_GT(next.position.y, kAuthored.y + 1) << "one frame regains only part of the way back";
    for (int frame = 0; frame < 120; ++frame) pose = Step(3);
    const Vec3 place = Vec3(0, 0, 3) + math::AngleAxis(camera->heading(), math::Up) * kAuthored;
    EXPECT_NEAR(glm::distance(pose.position, place), 0, 0.05f) << "two seconds later it is back at its place";
}

// Driven into a corner and facing out of it, the fighter has walls behind it and to both sides
// of behind: the camera goes round to the open side, three quarters of the way, rather than stay
// over the fighter's head.
TEST_F(FollowCameraInACornerTest, TheCameraGoesRoundToTheRoomInsteadOfStayingOverhead) {
    const Vec3 feet{-0.6f, 0, -3.6f};
    fighter->transform().SetPosition(feet);
    fighter->transform().SetRotation(math::AngleAxis(45, math::Up));  // out of the corner
    CameraPose pose{};
    for (int frame = 0; frame < 180; ++frame) {
        pose = camera->UpdatePose(1.0f / 60);
        ASSERT_GE(pose.position.z, kFace + kRadius - 0.02f) << "frame " << frame;
        ASSERT_GE(pose.position.x, -1 + kRadius - 0.02f) << "frame " << frame;
    }
    EXPECT_NEAR(std::abs(std::remainder(camera->heading() - 45, 360.0f)), 135, 10);
    const Vec3 head = feet + kHeadFromFeet;
    EXPECT_NEAR(glm::distance(pose.position, head), Whole(), 0.05f) << "at its distance";
    EXPECT_NEAR(pose.position.y, kAuthored.y, 0.3f) << "and back at its height";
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

// A fighter in the open, facing +Z, and its follow camera 4 m behind and 3 m up.
VirtualCamera& FighterAndFollowCamera(Scene& scene) {
    SceneObject& fighter = scene.CreateObject("Fighter");
    auto& vc = scene.CreateObject("FollowCamera").AddComponent<VirtualCamera>();
    vc.follow = &fighter;
    vc.followOffset = {0, 3, -4};
    vc.followSpace = FollowSpace::Heading;
    return vc;
}

// With movement relative to the camera, following a fighter who sidesteps or walks toward it
// would run him in circles; once the player has let the fighter stand a while turned round to
// fight something behind him, nothing moves relative to the camera, and it comes round until he
// and what he fights are seen side by side, rather than watching his face. A fighter turned
// sideways is left seen from the side. Each case gives how far the fighter ends up turned from
// the camera's heading.
TEST(FollowCameraHeadingTest, AFighterLeftToStandFacingTheCameraIsFollowedRound) {
    struct Case {
        const char* name;
        float facing;
        Vec2 move;
        float seconds;
        float turnedFromCamera;
        float tolerance;
    };
    const Case cases[] = {
        {"turned round, left to stand", 180, {0, 0}, 6, VirtualCamera::kFacingTheCamera, 2},
        {"turned round, left only a moment", 180, {0, 0}, 1, 180, 1e-3f},
        {"turned a quarter, left to stand", 90, {0, 0}, 6, 90, 1e-3f},
        {"walking toward the camera", 180, {0, -1}, 6, 180, 1e-3f},
        {"sidestepping", 90, {1, 0}, 6, 90, 1e-3f},
    };
    for (const Case& c : cases) {
        Engine engine;
        PlayerSource hands;
        engine.AddSystem<Input>().AddSource(hands);
        engine.scenes().RegisterScene("street", [](Scene& scene) { FighterAndFollowCamera(scene); });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("street"));
        auto* camera = engine.scenes().FindObject("/FollowCamera")->GetComponent<VirtualCamera>();
        engine.Frame();
        camera->UpdatePose(1.0f / 60);
        engine.scenes().FindObject("/Fighter")->transform().SetRotation(math::AngleAxis(c.facing, math::Up));
        hands.move = c.move;
        for (int frame = 0; frame < static_cast<int>(c.seconds * 60); ++frame) {
            engine.Frame();
            camera->UpdatePose(1.0f / 60);
        }
        EXPECT_NEAR(std::abs(std::remainder(c.facing - camera->heading(), 360.0f)), c.turnedFromCamera,
                    c.tolerance)
            << c.name;
    }
}

TEST(FollowCameraTurnTest, TheRightStickAndTheMouseTurnTheHeading) {
    Engine engine;
    Input& input = engine.AddSystem<Input>();
    PlayerSource look;
    input.AddSource(look);
    engine.scenes().RegisterScene("yard", [](Scene& scene) {
        VirtualCamera& vc = FighterAndFollowCamera(scene);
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

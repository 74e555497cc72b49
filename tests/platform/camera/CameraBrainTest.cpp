/*
 * Runs a small stage frame by frame and checks which virtual camera the brain shows, how it blends
 * from one to the next, and how impulses shake the result. The fixture loads the stage; a test
 * then switches objects on or off or changes fields, calls Frames(), and reads back the transform
 * of the object that carries the Camera. Changes are read back only after a frame has run, and the
 * first frame after a switch starts the blend without moving it. The last two tests use
 * CameraShake directly, with explicit times and no engine.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

constexpr float kFrame = 1.0f / 60;
const Vec3 kWidePosition{0, 5, -10};
const Vec3 kClosePosition{0, 2, -3};

// The easing curve the blend is expected to follow: 0 at 0, 0.5 at 0.5 and 1 at 1, flat at both
// ends. At a quarter of the time it has covered only about 0.16 of the way.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

// A camera with a brain blending over 0.5 s, a wide virtual camera that is live, and a close
// one of higher priority that starts inactive.
class CameraBrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("stage", [](Scene& scene) {
            SceneObject& main = scene.CreateObject("Main");
            main.SetTag("MainCamera");
            main.AddComponent<Camera>();
            main.AddComponent<CameraBrain>().defaultBlend = 0.5f;
            SceneObject& wide = scene.CreateObject("Wide");
            wide.transform().SetPosition(kWidePosition);
            wide.AddComponent<VirtualCamera>().priority = 10;
            SceneObject& close = scene.CreateObject("Close");
            close.transform().SetPosition(kClosePosition);
            close.transform().SetEulerAngles({0, 90, 0});
            auto& closeCamera = close.AddComponent<VirtualCamera>();
            closeCamera.priority = 20;
            closeCamera.fieldOfView = 40;
            // Switched off while the scene is being built, so that the first frame finds only the
            // wide camera, in spite of the higher priority here.
            close.SetActive(false);
            scene.CreateObject("Target").transform().SetPosition({0, 1, 0});
            scene.CreateObject("Hitter").AddComponent<CameraImpulseSource>();
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("stage"));
        main = Find("/Main");
        brain = main->GetComponent<CameraBrain>();
        camera = main->GetComponent<Camera>();
    }
    // Finds inactive objects as well, which the tests need to switch the close camera on. Callers
    // use the result unchecked, so the path has to exist in the stage.
    SceneObject* Find(const char* path) { return engine.scenes().FindObject(path); }
    VirtualCamera* Virtual(const char* path) { return Find(path)->GetComponent<VirtualCamera>(); }
    // The tests count on a sixtieth of a second per frame, so 30 frames make up the 0.5 s blend.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // Read from the transform, so it includes any shake; the brain's own pose() does not.
    Vec3 Position() const { return main->transform().position(); }

    Engine engine;
    // These three point into the loaded scene, which the engine owns.
    SceneObject* main = nullptr;
    CameraBrain* brain = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraBrainTest, TheFirstLiveCameraIsACut) {
    Frames(1);
    EXPECT_EQ(brain->liveCamera(), Virtual("/Wide"));
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(Position(), kWidePosition);
}

TEST_F(CameraBrainTest, AHigherPriorityCameraTakesOverWithAnEasedBlend) {
    Frames(1);
    Find("/Close")->SetActive(true);
    // This frame notices the new camera and starts the blend at time zero. The live camera changes
    // at once, while the position has not moved yet.
    Frames(1);
    EXPECT_EQ(brain->liveCamera(), Virtual("/Close"));
    EXPECT_TRUE(brain->isBlending());
    EXPECT_EQ(Position(), kWidePosition) << "the blend starts where the camera was";
    const Quat wideRotation(1, 0, 0, 0);
    const Quat closeRotation = math::Euler({0, 90, 0});
    // At frame 15 the eased t is 0.5: the position is (0, 3.5, -6.5) and the field of view 50. The
    // wide camera keeps the default of 60.
    for (int frame = 1; frame <= 30; ++frame) {
        Frames(1);
        const float t = Smooth(static_cast<float>(frame) / 30);
        const Vec3 expected = glm::mix(kWidePosition, kClosePosition, t);
        EXPECT_LT(glm::distance(Position(), expected), 1e-3f) << "frame " << frame;
        EXPECT_NEAR(math::Angle(main->transform().forward(),
                                math::Slerp(wideRotation, closeRotation, t) * math::Forward),
                    0, 0.1f)
            << "frame " << frame;
        EXPECT_NEAR(camera->fieldOfView, 60 + (40 - 60) * t, 1e-3f) << "frame " << frame;
    }
    EXPECT_FALSE(brain->isBlending());
    // Compared exactly: once finished, the camera stands on the target pose and not merely close
    // to it.
    EXPECT_EQ(Position(), kClosePosition);
}

TEST_F(CameraBrainTest, DeactivatingTheLiveCameraBlendsBackToTheNextBest) {
    // Activated before any frame has run, so the close camera is the first live one and there is
    // nothing to blend from.
    Find("/Close")->SetActive(true);
    Frames(2);
    ASSERT_EQ(Position(), kClosePosition) << "the first camera is a cut";
    Find("/Close")->SetActive(false);
    // One frame to start the blend and 15 to advance it by 0.25 s, where the easing curve is at
    // exactly one half.
    Frames(16);
    EXPECT_EQ(brain->liveCamera(), Virtual("/Wide"));
    EXPECT_LT(glm::distance(Position(), (kWidePosition + kClosePosition) * 0.5f), 1e-3f)
        << "half way at 0.25 s";
    Frames(15);
    EXPECT_EQ(Position(), kWidePosition);
}

TEST_F(CameraBrainTest, AmongEqualPrioritiesTheLatestActivatedIsShown) {
    SceneObject& other = engine.scenes().active()->CreateObject("Other");
    other.transform().SetPosition({7, 7, 7});
    other.AddComponent<VirtualCamera>().priority = 10;
    // Without a blend each switch is a cut, so a single frame is enough to see the result.
    brain->defaultBlend = 0;
    Frames(1);
    EXPECT_EQ(brain->liveCamera(), other.GetComponent<VirtualCamera>());
    EXPECT_EQ(Position(), Vec3(7, 7, 7));
    // Off and on again with no frame between: the order of activation has to be recorded as it
    // happens, since checking once a frame would miss this.
    Find("/Wide")->SetActive(false);
    Find("/Wide")->SetActive(true);
    Frames(1);
    EXPECT_EQ(brain->liveCamera(), Virtual("/Wide"));
    // Disabling the component counts as leaving, enabling it again as a new activation.
    other.GetComponent<VirtualCamera>()->SetEnabled(false);
    other.GetComponent<VirtualCamera>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->liveCamera(), other.GetComponent<VirtualCamera>());
    // The brain must let go of a live camera that is destroyed and fall back to the next best. The
    // reference "other" must not be used after this.
    engine.DestroyImmediate(other);
    Frames(1);
    EXPECT_EQ(brain->liveCamera(), Virtual("/Wide"));
    EXPECT_EQ(Position(), kWidePosition);
}

TEST_F(CameraBrainTest, ASwitchDuringABlendStartsFromWhereTheCameraIs) {
    Frames(1);
    Find("/Close")->SetActive(true);
    // One frame starts the blend and nine advance it, so the camera is about 0.22 of the way when
    // the switch back comes.
    Frames(10);
    const Vec3 before = Position();
    Find("/Close")->SetActive(false);
    // The new blend starts from the pose now shown, and its first frame is at time zero, so the
    // position must not change here.
    Frames(1);
    EXPECT_LT(glm::distance(Position(), before), 1e-4f) << "no jump back to the wide camera";
    Frames(30);
    EXPECT_EQ(Position(), kWidePosition);
}

TEST_F(CameraBrainTest, ABlendPausesWithGameTimeUnlessToldToIgnoreIt) {
    Frames(1);
    engine.clock().SetTimeScale(0);
    Find("/Close")->SetActive(true);
    // The switch is noticed with game time stopped, but the blend stays at its start.
    Frames(10);
    EXPECT_EQ(Position(), kWidePosition);
    brain->ignoreTimeScale = true;
    // The blend has already begun, so 30 frames complete it with none spent on starting.
    Frames(30);
    EXPECT_EQ(Position(), kClosePosition);
}

TEST_F(CameraBrainTest, AVirtualCameraFollowsAndLooksAtItsTargets) {
    SceneObject* target = Find("/Target");
    VirtualCamera* close = Virtual("/Close");
    close->follow = target;
    close->followOffset = {0, 2, -5};
    close->lookAt = target;
    brain->defaultBlend = 0;
    Find("/Close")->SetActive(true);
    // By default the offset turns with the target: (0, 2, -5) becomes (-5, 2, 0), and added to the
    // target at (0, 1, 0) gives (-5, 3, 0).
    target->transform().SetEulerAngles({0, 90, 0});
    Frames(1);
    // Turned a quarter right, the offset behind the target points along -X.
    EXPECT_LT(glm::distance(Position(), Vec3(-5, 3, 0)), 1e-4f);
    EXPECT_NEAR(math::Angle(main->transform().forward(), Vec3(0, 1, 0) - Position()), 0, 0.05f);

    // In world space the target's rotation, still a quarter turn, no longer matters: (10, 1, 0) +
    // (0, 2, -5) = (10, 3, -5).
    close->followSpace = FollowSpace::World;
    target->transform().SetPosition({10, 1, 0});
    Frames(1);
    EXPECT_LT(glm::distance(Position(), Vec3(10, 3, -5)), 1e-4f);
    EXPECT_NEAR(math::Angle(main->transform().forward(), Vec3(10, 1, 0) - Position()), 0, 0.05f);

    // A target that is destroyed leaves the camera where it was.
    engine.DestroyImmediate(*target);
    Frames(1);
    EXPECT_LT(glm::distance(Position(), Vec3(10, 3, -5)), 1e-4f);
}

TEST_F(CameraBrainTest, AnImpulseShakesTheCameraAndDiesAwayOverItsDecayTime) {
    Frames(1);
    auto* source = Find("/Hitter")->GetComponent<CameraImpulseSource>();
    source->decayTime = 0.5f;
    source->amplitudeGain = 0.25f;
    source->GenerateImpulse({1, 1, 1});
    // Taken before another frame runs, so it is the clock time at which the impulse was made and
    // ages are measured from there.
    const double start = engine.clock().time();
    float firstHalf = 0, secondHalf = 0;
    int frames = 0;
    // The small margin keeps rounding in the summed time from adding a frame.
    while (engine.clock().time() < start + 0.5 - 1e-6) {
        Frames(1);
        ++frames;
        const float age = static_cast<float>(engine.clock().time() - start);
        const float offset = glm::distance(Position(), kWidePosition);
        const float remaining = std::max(0.0f, 1 - age / 0.5f);
        // The gain times the velocity's length, 0.25 * sqrt(3), is about 0.43, and it fades with
        // the square of the time left. At 0.25 s the limit is a quarter of that, about 0.11.
        EXPECT_LE(offset, 0.25f * std::sqrt(3.0f) * remaining * remaining + 1e-4f) << "at " << age << " s";
        (age < 0.25f ? firstHalf : secondHalf) = std::max(age < 0.25f ? firstHalf : secondHalf, offset);
    }
    EXPECT_GT(firstHalf, 0.05f) << "the camera shook";
    EXPECT_LT(secondHalf, firstHalf * 0.5f) << "and the shake died away";
    Frames(1);
    EXPECT_EQ(Position(), kWidePosition) << "after " << frames << " frames the shake is over";
    EXPECT_EQ(brain->pose().position, kWidePosition) << "the shake never moves the pose itself";
}

TEST_F(CameraBrainTest, WithoutAVirtualCameraTheCameraStaysWhereItWasPutAndStillShakes) {
    Find("/Wide")->SetActive(false);
    main->transform().SetPosition({4, 4, 4});
    Frames(1);
    EXPECT_EQ(Position(), Vec3(4, 4, 4));
    Find("/Hitter")->GetComponent<CameraImpulseSource>()->GenerateImpulse({2, 0, 0});
    Frames(5);
    EXPECT_NE(Position(), Vec3(4, 4, 4));
    Frames(60);
    // The shake is an offset from where the camera was put. If each frame added to the last shaken
    // position, the camera would end up somewhere else.
    EXPECT_LT(glm::distance(Position(), Vec3(4, 4, 4)), 1e-5f);
}

TEST(CameraShakeTest, AShakeIsZeroBeforeItsStartAndFromItsEndAndBoundedByItsEnvelope) {
    CameraImpulse impulse;
    impulse.amplitude = {1, 2, 0};
    impulse.start = 10;
    impulse.decayTime = 0.4f;
    struct Case {
        double time;
        bool zero;
    };
    // The start itself still gives zero. The end is at 10.4, so 10.401 lies just past it.
    const Case cases[] = {{9.9, true}, {10, true}, {10.05, false}, {10.2, false}, {10.401, true}, {11, true}};
    for (const auto& c : cases) {
        const Vec3 offset = CameraShake::OffsetOf(impulse, c.time);
        if (c.zero)
            EXPECT_EQ(offset, Vec3(0)) << c.time;
        else
            EXPECT_GT(glm::length(offset), 0) << c.time;
        // At 10.2 half the time is left, so the limit is 0.25 of the amplitude: 0.25 in x and 0.5
        // in y. The clamp keeps it in range before the start and after the end.
        const float remaining = static_cast<float>(std::clamp(1 - (c.time - 10) / 0.4, 0.0, 1.0));
        EXPECT_LE(std::abs(offset.x), remaining * remaining + 1e-6f) << c.time;
        EXPECT_LE(std::abs(offset.y), 2 * remaining * remaining + 1e-6f) << c.time;
        EXPECT_EQ(offset.z, 0) << c.time;
    }
}

TEST(CameraShakeTest, ShakesAddUpAndTheFullListDropsTheOneNearestItsEnd) {
    CameraShake shake;
    CameraImpulse a;
    a.amplitude = {1, 1, 1};
    a.decayTime = 1;
    shake.Add(a);
    CameraImpulse b = a;
    b.amplitude = {0, 0, 3};
    shake.Add(b);
    const Vec3 sum = CameraShake::OffsetOf(a, 0.1) + CameraShake::OffsetOf(b, 0.1);
    EXPECT_LT(glm::distance(shake.OffsetAt(0.1), sum), 1e-6f);

    CameraShake full;
    CameraImpulse shortOne = a;
    shortOne.decayTime = 0.2f;
    full.Add(shortOne);
    // The loop starts at 1 because shortOne already holds one place; the list is now exactly full.
    for (int i = 1; i < CameraShake::kMaxImpulses; ++i) full.Add(a);
    CameraImpulse late = a;
    late.start = 0.05;
    // One too many: shortOne has to go, as it decays in 0.2 s and the others in 1 s.
    full.Add(late);
    EXPECT_TRUE(full.AnyAt(0.5));
    // At 0.1 s shortOne would still be shaking, so the sum shows which impulse was dropped: all
    // copies of a remain, plus the late one.
    const Vec3 expected = CameraShake::OffsetOf(a, 0.1) * static_cast<float>(CameraShake::kMaxImpulses - 1) +
                          CameraShake::OffsetOf(late, 0.1);
    EXPECT_LT(glm::distance(full.OffsetAt(0.1), expected), 1e-4f);
    EXPECT_FALSE(full.AnyAt(1.1));
}

}  // namespace
}  // namespace ff

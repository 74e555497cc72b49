#include <gtest/gtest.h>

#include <cmath>

#include "app/EngineSystems.h"
#include "combat/SlenderExample.h"
#include "platform/anim/Animator.h"
#include "platform/anim/BlendShapes.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

constexpr float kHeadHeight = 1.6f;
constexpr float kFrame = 1.0f / 60;

// A character facing +z with its head at 1.6, a face with one shape, and a target to its right,
// below head height.
class SlenderExampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddEngineSystems(engine);
        engine.scenes().RegisterScene("stage", [](Scene& scene) {
            SceneObject& target = scene.CreateObject("Target");
            target.transform().SetPosition({5, 0.2f, 0});
            SceneObject& character = scene.CreateObject("Character");
            SceneObject& head = character.CreateChild("Head");
            head.transform().SetLocalPosition({0, kHeadHeight, 0});
            auto& face = character.CreateChild("Face").AddComponent<BlendShapes>();
            face.shapeNames = {"Smile"};
            character.AddComponent<Animator>();
            character.AddComponent<AudioSource>().playOnAwake = false;
            auto& slender = character.AddComponent<SlenderExample>();
            slender.body = &face;
            slender.target = &target;
            slender.head = &head;
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("stage"));
        slender = engine.scenes().FindObject("/Character")->GetComponent<SlenderExample>();
        face = engine.scenes().FindObject("/Character/Face")->GetComponent<BlendShapes>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // Degrees around the up axis from the character's forward to where it looks.
    float GazeYaw() const {
        const Vec3 gaze = slender->lookAtPosition - Vec3(0, kHeadHeight, 0);
        return glm::degrees(std::atan2(gaze.x, gaze.z));
    }
    AudioSource& Sound() const { return *slender->music; }

    Engine engine;
    SlenderExample* slender = nullptr;
    BlendShapes* face = nullptr;
};

TEST_F(SlenderExampleTest, TheGazeTurnsAtItsRateAndStaysAtHeadHeight) {
    Frames(1);
    ASSERT_TRUE(slender->anim);
    const float perFrame = glm::degrees(slender->towards * kFrame);
    EXPECT_NEAR(GazeYaw(), perFrame, 0.05f) << "one frame turns by towards x dt";
    for (int i = 0; i < 40; ++i) {
        const float before = GazeYaw();
        Frames(1);
        EXPECT_LE(GazeYaw() - before, perFrame + 0.05f);
        EXPECT_NEAR(slender->lookAtPosition.y, kHeadHeight, 1e-4f) << "never looks down at the target";
    }
    // The target point is the target pushed one unit along the character's forward.
    EXPECT_NEAR(GazeYaw(), glm::degrees(std::atan2(5.0f, 1.0f)), 0.05f);
}

TEST_F(SlenderExampleTest, WithHeightSyncTheGazeFollowsTheTargetDown) {
    slender->yTargetHeadSynk = true;
    Frames(120);
    const Vec3 gaze = glm::normalize(slender->lookAtPosition - Vec3(0, kHeadHeight, 0));
    const Vec3 wanted = glm::normalize(Vec3(5, 0.2f, 1) - Vec3(0, kHeadHeight, 0));
    EXPECT_GT(glm::dot(gaze, wanted), 0.9999f);
}

TEST_F(SlenderExampleTest, TheLookAtFadesInOverBlendTime) {
    struct Case {
        int frames;
        float weight;
    };
    // 0.4 s to fade in: 12 frames are half of it.
    const Case cases[] = {{6, 0.25f}, {6, 0.5f}, {12, 1}, {30, 1}};
    for (const Case& c : cases) {
        Frames(c.frames);
        EXPECT_NEAR(slender->lookAtWeight, c.weight, 1e-4f);
    }
}

TEST_F(SlenderExampleTest, TheFaceRestsUntilItsTimeThenSwellsAndFadesWithItsSound) {
    Frames(590);
    EXPECT_EQ(face->GetBlendShapeWeight(0), 0) << "the first face animation waits 10 s";
    slender->timeFace = static_cast<float>(engine.clock().time());
    struct Case {
        int frames;
        float weight;
    };
    // 80 weight units per second up to 100, then back down.
    const Case cases[] = {{3, 4}, {27, 40}, {45, 100}, {30, 60}};
    for (const Case& c : cases) {
        Frames(c.frames);
        EXPECT_NEAR(face->GetBlendShapeWeight(0), c.weight, 0.01f);
        EXPECT_NEAR(Sound().volume, std::fmin(c.weight * 0.1f, 1.0f), 1e-3f);
    }
    // The cycle ends 2.5 s after it began: the face is back at 0 and the next one waits 3 to 6 s.
    Frames(46);
    const float now = static_cast<float>(engine.clock().time());
    EXPECT_LT(slender->timeFaceCh, 2.0f);
    EXPECT_GE(slender->timeFace, now + 3 - 0.1f);
    EXPECT_LE(slender->timeFace, now + 6);
    EXPECT_GE(Sound().pitch, 0.8f);
    EXPECT_LE(Sound().pitch, 1.0f);
    const float rest = slender->timeFace;
    Frames(static_cast<int>((rest - now) * 60) - 2);
    EXPECT_EQ(face->GetBlendShapeWeight(0), 0) << "the face rests until the next time";
}

}  // namespace
}  // namespace ff

/*
 * Tests the music service across scene loads and during a level. Each scene builder adds its own
 * copy, but the first one persists, so the tests reach the music through SoundManager::Instance
 * rather than through the loaded scene. In a level the volume moves a little each frame, down
 * toward 0.1 or back up to the stored music setting, depending on GameManager's isGame.
 */
#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "menus/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

void AddSoundService(Scene& scene) {
    SceneObject& sound = scene.CreateObject("Sound");
    auto& music = sound.AddComponent<AudioSource>();
    music.playOnAwake = false;
    auto& manager = sound.AddComponent<SoundManager>();
    manager.audioSource = &music;
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("1_MainMenu", [](Scene& scene) { AddSoundService(scene); });
        engine.scenes().RegisterScene("5_Levels", [](Scene& scene) {
            AddSoundService(scene);
            scene.CreateObject("GameManager").AddComponent<GameManager>();
        });
    }
    AudioSource& Music() { return *SoundManager::Instance->audioSource; }
    void Open(const char* scene) {
        ASSERT_TRUE(engine.scenes().LoadSceneNow(scene));
        engine.Frame();
    }
    Engine engine;
};

TEST_F(SoundManagerTest, TheFirstServicePersistsAndALaterCopyRemovesItself) {
    Open("1_MainMenu");
    SoundManager* first = SoundManager::Instance;
    Open("5_Levels");
    EXPECT_EQ(SoundManager::Instance, first);
    // The second scene built its own Sound object; after one frame it must be gone, leaving the
    // first service as the only one.
    EXPECT_EQ(engine.scenes().active()->Find("/Sound"), nullptr);
}

TEST_F(SoundManagerTest, MusicFallsTowardATenthWhileAMatchWaitsAndClimbsBackWhenItRuns) {
    engine.prefs().SetFloat("music", 0.8f);
    Open("1_MainMenu");
    Music().volume = 0.8f;
    Open("5_Levels");
    const float dt = 1.0f / 60.0f;
    // Read after Open, whose own frame may already have moved the volume from 0.8.
    float expected = Music().volume;
    for (int i = 0; i < 3; ++i) {
        engine.Frame();
        // Each frame closes one sixtieth of the remaining gap: from 0.8 the next value would be
        // 0.8 - 0.7/60, about 0.788. The approach slows as it nears the target and does not
        // overshoot.
        expected = expected + (0.1f - expected) * dt;
        EXPECT_NEAR(Music().volume, expected, 1e-5f);
    }
    for (int i = 0; i < 600; ++i) engine.Frame();
    EXPECT_LT(Music().volume, 0.5f);
    EXPECT_GE(Music().volume, 0.1f);

    GameManager::Instance->isGame = true;
    const float before = Music().volume;
    engine.Frame();
    EXPECT_NEAR(Music().volume, before + (0.8f - before) * dt, 1e-5f);
    // A hundred seconds of frames, enough for the shrinking steps to come within 0.01 of the
    // setting.
    for (int i = 0; i < 6000; ++i) engine.Frame();
    EXPECT_LE(Music().volume, 0.8f);
    EXPECT_GT(Music().volume, 0.79f);
}

TEST_F(SoundManagerTest, AMusicSettingBelowATenthIsNeverRaisedInALevel) {
    engine.prefs().SetFloat("music", 0.05f);
    Open("5_Levels");
    // Already under the 0.1 that a waiting match fades toward, so easing toward that target would
    // make the music louder.
    Music().volume = 0.05f;
    for (int i = 0; i < 120; ++i) engine.Frame();
    EXPECT_FLOAT_EQ(Music().volume, 0.05f);
}

}  // namespace
}  // namespace ff

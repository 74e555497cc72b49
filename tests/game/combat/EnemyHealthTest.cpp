#include <gtest/gtest.h>

#include "app/EngineSystems.h"
#include "combat/EnemyHealth.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

// A level with the shared enemy bar and two of the game's thugs that can die.
class EnemyHealthTest : public ::testing::Test {
protected:
    EnemyHealthTest() { AddEngineSystems(engine); }

    void SetUp() override {
        engine.scenes().RegisterScene("5_Levels", [](Scene& scene) {
            auto& match = scene.CreateObject("GameManager").AddComponent<GameManager>();
            SceneObject& hud = scene.CreateObject("Hud");
            match.enemyHealthImage = &hud.CreateChild("EnemyBar").AddComponent<Image>();
            match.enemyHealthPercentageTxt = &hud.CreateChild("EnemyPercent").AddComponent<Text>();
            match.enemyNameTxt = &hud.CreateChild("EnemyName").AddComponent<Text>();
            match.arrow = &scene.CreateObject("Arrow");
            match.arrow->SetActive(false);
            SceneObject& level = scene.CreateObject("Level");
            level.AddComponent<LevelData>().passes = 2;
            const auto thug = Engine::Current().content().LoadTemplate("templates/enemies/thug.json");
            float x = -1;
            for (const char* name : {"Brute", "Runner"}) {
                SceneObject* enemy = Spawn(*thug, Vec3(x, 0, 0), Quat(1, 0, 0, 0), &level);
                x += 2;
                enemy->SetName(name);
                enemy->GetComponent<EnemyHealth>()->name = name;
            }
        });
        ASSERT_FALSE(engine.scenes().LoadSceneNow("5_Levels"));
        engine.Frame();
    }
    EnemyHealth& Health(const char* name) {
        return *engine.scenes().FindObject(std::string("/Level/") + name)->GetComponent<EnemyHealth>();
    }
    std::string Label(const char* path) {
        return engine.scenes().FindObject(path)->GetComponent<Text>()->text;
    }
    Engine engine;
};

TEST_F(EnemyHealthTest, BlowsRedrawTheSharedBarAndNameTheEnemyStruck) {
    EXPECT_EQ(Label("/Hud/EnemyName"), "Runner") << "the most recently started enemy";
    Health("Brute").ApplyDamage(10);
    EXPECT_EQ(Label("/Hud/EnemyName"), "Brute");
    EXPECT_EQ(Label("/Hud/EnemyPercent"), "90%");
    EXPECT_FLOAT_EQ(engine.scenes().FindObject("/Hud/EnemyBar")->GetComponent<Image>()->fillAmount, 0.9f);
}

TEST_F(EnemyHealthTest, AnEnemyDiesOnceAndItsBodyGoesThreeSecondsLater) {
    ASSERT_EQ(LevelData::Instance->EnemyCount(), 2);
    Health("Brute").health = 5;
    Health("Brute").ApplyDamage(5);
    EXPECT_TRUE(Health("Brute").dead());
    EXPECT_EQ(LevelData::Instance->EnemyCount(), 1);
    Health("Brute").ApplyDamage(100);
    Health("Brute").ApplyDamage(10);
    EXPECT_EQ(LevelData::Instance->EnemyCount(), 1) << "a further lethal hit changes nothing";
    for (int i = 0; i < 170; ++i) engine.Frame();
    EXPECT_NE(engine.scenes().FindObject("/Level/Brute"), nullptr);
    for (int i = 0; i < 20; ++i) engine.Frame();
    EXPECT_EQ(engine.scenes().FindObject("/Level/Brute"), nullptr);
}

TEST_F(EnemyHealthTest, TheLastDeathOfAGroupHandsTheFightOn) {
    Health("Brute").ApplyDamage(100);
    EXPECT_EQ(GameManager::Instance->pass, 0);
    Health("Runner").ApplyDamage(100);
    EXPECT_EQ(GameManager::Instance->pass, 0) << "the fight moves on once the body is down";
    for (int i = 0; i < 150; ++i) engine.Frame();
    EXPECT_EQ(GameManager::Instance->pass, 1);
}

}  // namespace
}  // namespace ff

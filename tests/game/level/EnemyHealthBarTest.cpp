#include <gtest/gtest.h>

#include "app/EngineSystems.h"
#include "combat/EnemyHealth.h"
#include "level/EnemyHealthBar.h"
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

// The heads-up display's enemy bar over a group of two of the game's thugs.
class EnemyHealthBarTest : public ::testing::Test {
protected:
    EnemyHealthBarTest() { AddEngineSystems(engine); }

    void SetUp() override {
        engine.scenes().RegisterScene("5_Levels", [](Scene& scene) {
            auto& match = scene.CreateObject("GameManager").AddComponent<GameManager>();
            SceneObject& hud = scene.CreateObject("Hud");
            match.enemyHealthImage = &hud.CreateChild("EnemyBar").AddComponent<Image>();
            match.enemyHealthPercentageTxt = &hud.CreateChild("EnemyPercent").AddComponent<Text>();
            match.enemyNameTxt = &hud.CreateChild("EnemyName").AddComponent<Text>();
            auto& bar = hud.AddComponent<EnemyHealthBar>();
            for (size_t i = 0; i < hud.childCount(); ++i) bar.parts.emplace_back(hud.child(i));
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
    // Every part of the bar is shown, or every part hidden: a half-drawn bar is a fault too.
    bool Shown() {
        int shown = 0, parts = 0;
        for (const char* path : {"/Hud/EnemyBar", "/Hud/EnemyPercent", "/Hud/EnemyName"}) {
            ++parts;
            shown += engine.scenes().FindObject(path)->activeSelf() ? 1 : 0;
        }
        EXPECT_TRUE(shown == 0 || shown == parts) << shown << " of " << parts << " parts shown";
        return shown == parts;
    }
    void Fight(bool on) {
        GameManager::Instance->isGameStarted = on;
        engine.Frame();
    }
    Engine engine;
};

TEST_F(EnemyHealthBarTest, HiddenBeforeTheFightShownOnceItStarts) {
    EXPECT_FALSE(Shown()) << "no full bar of an enemy not yet met";
    Fight(true);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label("/Hud/EnemyPercent"), "100%");
}

TEST_F(EnemyHealthBarTest, FollowsTheEnemyStruckLast) {
    Fight(true);
    Health("Runner").ApplyDamage(30);
    Health("Brute").ApplyDamage(10);
    engine.Frame();
    EXPECT_EQ(Label("/Hud/EnemyName"), "Brute");
    EXPECT_EQ(Label("/Hud/EnemyPercent"), "90%");
    Health("Runner").ApplyDamage(10);
    engine.Frame();
    EXPECT_EQ(Label("/Hud/EnemyName"), "Runner");
    EXPECT_EQ(Label("/Hud/EnemyPercent"), "60%");
    EXPECT_FLOAT_EQ(engine.scenes().FindObject("/Hud/EnemyBar")->GetComponent<Image>()->fillAmount, 0.6f);
}

TEST_F(EnemyHealthBarTest, AKnockOutPassesTheBarToTheNextLivingEnemy) {
    Fight(true);
    Health("Runner").ApplyDamage(40);
    Health("Brute").ApplyDamage(100);
    engine.Frame();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label("/Hud/EnemyName"), "Runner") << "never a stale 0% of the body on the floor";
    EXPECT_EQ(Label("/Hud/EnemyPercent"), "60%");
}

TEST_F(EnemyHealthBarTest, HiddenOnceTheGroupIsDownAndBetweenGroups) {
    Fight(true);
    Health("Brute").ApplyDamage(100);
    Health("Runner").ApplyDamage(100);
    engine.Frame();
    EXPECT_FALSE(Shown()) << "no 0% bar after the last knock-out";
    Fight(false);
    EXPECT_FALSE(Shown());
}

TEST_F(EnemyHealthBarTest, APauseInTheFightHidesItAndTheFightBringsItBack) {
    Fight(true);
    Health("Brute").ApplyDamage(20);
    Fight(false);
    EXPECT_FALSE(Shown());
    Fight(true);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label("/Hud/EnemyName"), "Brute");
    EXPECT_EQ(Label("/Hud/EnemyPercent"), "80%");
}

}  // namespace
}  // namespace ff

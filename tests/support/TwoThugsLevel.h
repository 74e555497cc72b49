/*
 * Registers a builder for the scene 5_Levels, loads that scene and steps one frame, so a test body
 * starts with the level already built. The builder points the GameManager's fields at the objects
 * it creates. Tests then reach the thugs and labels by scene path, which relies on the names given
 * here.
 */
#pragma once
// A level scene made in code: the heads-up display's shared enemy bar (bar, percentage, name)
// and a group of two of the game's thugs, "Brute" and "Runner", that can die. With `withBar`
// the bar's parts are driven by an EnemyHealthBar, as in the shipped level.
#include <gtest/gtest.h>

#include <string>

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

namespace ff::testing {

class TwoThugsLevel : public ::testing::Test {
protected:
    explicit TwoThugsLevel(bool withBar = false) : _withBar(withBar) { AddEngineSystems(engine); }

    void SetUp() override {
        engine.scenes().RegisterScene("5_Levels", [this](Scene& scene) {
            auto& match = scene.CreateObject("GameManager").AddComponent<GameManager>();
            SceneObject& hud = scene.CreateObject("Hud");
            match.enemyHealthImage = &hud.CreateChild("EnemyBar").AddComponent<Image>();
            match.enemyHealthPercentageTxt = &hud.CreateChild("EnemyPercent").AddComponent<Text>();
            match.enemyNameTxt = &hud.CreateChild("EnemyName").AddComponent<Text>();
            if (_withBar) {
                auto& bar = hud.AddComponent<EnemyHealthBar>();
                // The parts are the children the hud has at this point, so the three above must be
                // created first.
                for (size_t i = 0; i < hud.childCount(); ++i) bar.parts.emplace_back(hud.child(i));
            }
            match.arrow = &scene.CreateObject("Arrow");
            match.arrow->SetActive(false);
            SceneObject& level = scene.CreateObject("Level");
            level.AddComponent<LevelData>().passes = 2;
            const auto thug = Engine::Current().content().LoadTemplate("templates/enemies/thug.json");
            // Brute is spawned with x = -1, Runner with x = 1.
            float x = -1;
            for (const char* name : {"Brute", "Runner"}) {
                SceneObject* enemy = Spawn(*thug, Vec3(x, 0, 0), Quat(1, 0, 0, 0), &level);
                x += 2;
                // The object's name forms the path that Health looks up; the component's name is a
                // separate field.
                enemy->SetName(name);
                enemy->GetComponent<EnemyHealth>()->name = name;
            }
        });
        // A failed load ends SetUp here, and GoogleTest then skips the test body.
        ASSERT_TRUE(engine.scenes().LoadSceneNow("5_Levels"));
        engine.Frame();
    }
    // Takes the bare name, so "Brute" becomes /Level/Brute; the object and its EnemyHealth must
    // exist.
    EnemyHealth& Health(const char* name) {
        return *engine.scenes().FindObject(std::string("/Level/") + name)->GetComponent<EnemyHealth>();
    }
    // Unlike Health, this takes the whole path, such as /Hud/EnemyName.
    std::string Label(const char* path) {
        return engine.scenes().FindObject(path)->GetComponent<Text>()->text;
    }

    Engine engine;

private:
    bool _withBar;
};

}  // namespace ff::testing

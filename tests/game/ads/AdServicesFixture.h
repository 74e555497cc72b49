/*
 * Gives the ad tests a running engine whose scene, clock and ad outcomes they control. A test
 * adjusts the configure hooks, then calls Open or OpenLoaded, which loads a scene through the
 * builder registered in the constructor and stores pointers to the two controllers. From there
 * time moves as the test runs frames, through Seconds or engine.Frame, and what happened is read
 * back from the log, the overlay and the match's failed panel. Hooks are read while the scene is
 * built, so changing one after Open affects just the next load.
 */
#pragma once
// An engine with the stand-in phone services and a small level scene: the ad manager and both
// network controllers, a match controller whose failed panel shows a lost level, and the chest.
// Loads answer after 0.1 s; fill is on unless a test turns it off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/PrimaryAdController.h"
#include "ads/VexaAds.h"
#include "level/GameManager.h"
#include "menus/Chest.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/PrimaryAdService.h"
#include "platform/services/SecondaryAdService.h"
#include "platform/services/Services.h"

namespace ff::testing {

inline ServiceSettings QuickServiceSettings() {
    ServiceSettings settings;
    settings.loadLatencySeconds = 0.1;
    settings.interstitialSeconds = 1;
    settings.rewardedSeconds = 2;
    settings.appOpenSeconds = 1;
    // Slot i becomes "test/i", so format 0 gets "test/0" and a test can tell from the text which
    // slot a unit came from.
    for (int i = 0; i < kAdFormatCount; ++i)
        settings.primaryTestUnits[static_cast<size_t>(i)] = "test/" + std::to_string(i);
    return settings;
}

class AdServicesTest : public ::testing::Test {
public:
    explicit AdServicesTest(ServiceSettings settings = QuickServiceSettings())
        : services(engine.AddSystem<Services>(engine, std::move(settings))) {
        // The pause state is static and outlives the engine, so it is cleared here and again in
        // the destructor; otherwise a test that ends with an ad on screen would leave the next one
        // paused.
        Application::SetPaused(false);
        services.SetDeterministic(true);
        services.SetFillAll(true);
        for (const char* name : {"5_Levels", "1_MainMenu"})
            engine.scenes().RegisterScene(name, [this](Scene& scene) { Build(scene); });
    }
    ~AdServicesTest() override { Application::SetPaused(false); }

    // Every field of the primary controller is set before it starts; `configure` may change them.
    std::function<void(PrimaryAdController&)> configure = [](PrimaryAdController&) {};
    bool vexaDebug = true;
    std::function<void(VexaAds&)> configureVexa = [](VexaAds&) {};

    void Build(Scene& scene) {
        SceneObject& ads = scene.CreateObject("Ads");
        ads.AddComponent<AdManager>();
        auto& primary = ads.AddComponent<PrimaryAdController>();
        primary.appId = "app~1";
        primary.bannerId = "unit/banner";
        primary.interstitialId = "unit/interstitial";
        primary.rewardedId = "unit/rewarded";
        primary.rewardedInterstitialId = "unit/rewarded-interstitial";
        primary.appOpenId = "unit/app-open";
        primary.debug = true;
        // Runs after the defaults above, so a hook states only what differs from a full set of
        // units.
        configure(primary);
        auto& vexa = ads.AddComponent<VexaAds>();
        vexa.appId = "4711";
        vexa.debug = vexaDebug;
        configureVexa(vexa);
        SceneObject& match = scene.CreateObject("Match");
        SceneObject& failed = match.CreateChild("Failed");
        failed.SetActive(false);
        match.AddComponent<GameManager>().levelFailedPanel = failed;
        scene.CreateObject("Chest").AddComponent<Chest>();
    }
    // The pointers are fetched again on each call because a second load builds new controllers.
    void Open(const char* scene = "5_Levels") {
        Status loaded = engine.scenes().LoadSceneNow(scene);
        ASSERT_TRUE(loaded) << loaded.error();
        engine.Frame();
        primary = PrimaryAdController::instance;
        vexa = VexaAds::Instance;
        ASSERT_NE(primary, nullptr);
        ASSERT_NE(vexa, nullptr);
    }
    // Counts 60 frames to the second and rounds to the nearest frame: 0.1 s gives 6 frames, 0.2 s
    // gives 12.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Frame();
    }
    // Opens the scene and lets every first load answer.
    void OpenLoaded(const char* scene = "5_Levels") {
        Open(scene);
        Seconds(0.5);
        log.Take();
    }
    bool LevelFailed() { return GameManager::Instance->levelFailedPanel->activeSelf(); }
    // Matches a whole line, not a part of one.
    bool Contains(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Declaration order matters: engine must exist before services, which the constructor obtains
    // from it.
    BufferSink log;
    Engine engine;
    Services& services;
    PrimaryAdController* primary = nullptr;
    VexaAds* vexa = nullptr;
};

}  // namespace ff::testing

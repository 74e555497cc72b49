/*
 * Checks what the player meets in a level: the guidance point, the key pickup, the chest, the
 * revive countdown and the outcome of rewarded ads. The scene is built in code around a
 * GameManager, and its parts reach each other through that match, Chest::Instance and the
 * preferences. Pickup tests move the player into a trigger and let the physics world report the
 * contact, while others call a component directly. SetUp loads the scene and sets isGame itself,
 * so no briefing has to be dismissed first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/RewardRouting.h"
#include "ads/SecondaryAdNetwork.h"
#include "level/AddKeys.h"
#include "level/GameManager.h"
#include "level/LastObject.h"
#include "level/LevelData.h"
#include "level/Point.h"
#include "level/TimeScript.h"
#include "menus/Chest.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

// An enemy stand-in that only records being woken from its idle pose.
class SleepyEnemy : public Component {
    FF_TYPE(SleepyEnemy, Component)
public:
    static void Describe(TypeBuilder<SleepyEnemy>& t) {
        // Game code cannot know this test type, so the point wakes it by the operation's name; the
        // string has to match the one used there.
        t.Operation("DisableIdleAnimation", &SleepyEnemy::Wake);
    }
    void Wake() { awake = true; }
    bool awake = false;
};
FF_REGISTER_TYPE(SleepyEnemy)

struct RewardedVideo : SecondaryAdNetwork {
    bool ready = false;
    // Counts the requests to show a rewarded video, so a test can tell a refused click from one
    // that started an ad.
    int shows = 0;
    bool IsLoadedRewardedVideo() const override { return ready; }
    void ShowVideoAd() override {}
    void ShowRewardedVideoAd() override { ++shows; }
};

// A level scene with a player, a guidance point, a key pickup, a chest and a revive panel.
class PickupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SecondaryAdNetwork::SetCurrent(&video);
        engine.AddSystem<PhysicsWorld>();
        engine.scenes().RegisterScene("5_Levels", [](Scene& scene) {
            auto& match = scene.CreateObject("GameManager").AddComponent<GameManager>();
            scene.CreateObject("Ads").AddComponent<AdManager>();
            SceneObject& level = scene.CreateObject("Level");
            auto& data = level.AddComponent<LevelData>();
            SceneObject& points = level.CreateChild("Points");
            data.pointsParent = points;
            SceneObject& point = points.CreateChild("Point0");
            point.transform().SetPosition({0, 0, 10});
            point.AddComponent<BoxCollider>().isTrigger = true;
            point.AddComponent<Point>();
            SceneObject& enemy = level.CreateChild("Enemy");
            enemy.AddComponent<SleepyEnemy>();
            // Put straight into the list, so the point finds an enemy to wake without any
            // registering itself.
            data.currentEnemies.emplace_back(enemy);
            SceneObject& key = level.CreateChild("Key");
            key.transform().SetPosition({10, 0, 0});
            key.AddComponent<BoxCollider>().isTrigger = true;
            key.AddComponent<AddKeys>();
            SceneObject& player = scene.CreateObject("Player");
            player.SetTag("Player");
            player.AddComponent<CapsuleCollider>();
            auto& body = player.AddComponent<Rigidbody>();
            // Kinematic and without gravity, the player stays where a test puts it instead of
            // falling or being pushed.
            body.isKinematic = true;
            body.useGravity = false;
            match.player = player;
            SceneObject& arrow = scene.CreateObject("Arrow");
            match.arrow = arrow;
            SceneObject& hud = scene.CreateObject("Hud");
            SceneObject& chestObject = hud.CreateChild("Chest");
            auto& chest = chestObject.AddComponent<Chest>();
            for (int i = 0; i < 3; ++i) {
                SceneObject& icon = hud.CreateChild("Key" + std::to_string(i));
                icon.SetActive(false);
                chest.gamePlayKeys.emplace_back(icon);
            }
            SceneObject& panel = hud.CreateChild("ChestPanel");
            panel.SetActive(false);
            chest.chestPanel = panel;
            SceneObject& revive = hud.CreateChild("Revive");
            // Switched off before TimeScript is added below, so the countdown starts when a test
            // activates the panel, and by then its text has been set.
            revive.SetActive(false);
            match.rewardedAdPanel = revive;
            SceneObject& failed = hud.CreateChild("Failed");
            failed.SetActive(false);
            match.levelFailedPanel = failed;
            auto& countdown = revive.AddComponent<TimeScript>();
            countdown.text = &revive.AddComponent<Text>();
        });
        engine.prefs().SetInt("level", 1);
        ASSERT_TRUE(engine.scenes().LoadSceneNow("5_Levels"));
        engine.Frame();
        match = GameManager::Instance;
        match->isGame = true;
    }
    void TearDown() override { SecondaryAdNetwork::SetCurrent(nullptr); }
    SceneObject* Object(const std::string& path) { return engine.scenes().FindObject(path); }
    // Places the player at the target in one jump, with no path in between. The frames after it
    // let the physics world see the new overlap and the trigger's effects take place.
    void WalkPlayerTo(Vec3 position) {
        Object("/Player")->transform().SetPosition(position);
        for (int i = 0; i < 3; ++i) engine.Frame();
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Frame();
    }

    Engine engine;
    RewardedVideo video;
    GameManager* match = nullptr;
};

// The player starts at the origin and the point lies ten units away. One contact starts the fight,
// hides the arrow, wakes the enemy and removes the point, so the last lookup finds nothing.
TEST_F(PickupsTest, WalkingIntoTheGuidancePointStartsTheFightAndRemovesThePoint) {
    EXPECT_FALSE(match->isGameStarted);
    WalkPlayerTo({0, 0, 10});
    EXPECT_TRUE(match->isGameStarted);
    EXPECT_FALSE(Object("/Arrow")->activeSelf());
    EXPECT_TRUE(Object("/Level/Enemy")->GetComponent<SleepyEnemy>()->awake);
    EXPECT_EQ(Object("/Level/Points/Point0"), nullptr);
}

TEST_F(PickupsTest, OnlyThePlayerTriggersAPoint) {
    auto* point = Object("/Level/Points/Point0")->GetComponent<Point>();
    SceneObject& stranger = engine.scenes().active()->CreateObject("Stranger");
    stranger.SetTag("Enemy");
    auto& collider = stranger.AddComponent<BoxCollider>();
    // Called directly, without the physics world, so that the tag of the other object is what
    // decides.
    point->OnTriggerEnter(collider);
    EXPECT_FALSE(point->reached());
    EXPECT_FALSE(match->isGameStarted);
}

// The third key opens the panel and stops play. With 3 already held a further key leaves the
// number at 3 but still opens the panel, so the count stays within three.
TEST_F(PickupsTest, KeyPickupsCountUpToThreeAndTheThirdOpensTheChestPanel) {
    struct Step {
        int keysBefore;
        int keysAfter;
        bool panelOpens;
    };
    for (const Step step : {Step{0, 1, false}, Step{1, 2, false}, Step{2, 3, true}, Step{3, 3, true}}) {
        engine.prefs().SetInt("collectedkeys", step.keysBefore);
        Object("/Hud/ChestPanel")->SetActive(false);
        // The pickup that opens the panel clears isGame, so the flag is set again for the next
        // step.
        match->isGame = true;
        Object("/Level/Key")->SetActive(true);
        // The player still stands on the key from the step before. Walking away first makes the
        // return a new contact.
        WalkPlayerTo({0, 0, -5});
        WalkPlayerTo({10, 0, 0});
        EXPECT_EQ(engine.prefs().GetInt("collectedkeys"), step.keysAfter);
        EXPECT_FALSE(Object("/Level/Key")->activeSelf()) << "a pickup is taken once";
        EXPECT_EQ(Object("/Hud/ChestPanel")->activeSelf(), step.panelOpens);
        EXPECT_EQ(match->isGame, !step.panelOpens);
    }
}

TEST_F(PickupsTest, TheChestShowsTheKeysCarriedOverFromEarlierLevels) {
    // SetUp has already loaded the scene without keys, so the number is stored and the scene
    // loaded again for the chest to read it.
    engine.prefs().SetInt("collectedkeys", 2);
    ASSERT_TRUE(engine.scenes().LoadSceneNow("5_Levels"));
    engine.Frame();
    EXPECT_TRUE(Object("/Hud/Key0")->activeSelf());
    EXPECT_TRUE(Object("/Hud/Key1")->activeSelf());
    EXPECT_FALSE(Object("/Hud/Key2")->activeSelf());
    // With two keys held this is the icon at index 1, the last one lit.
    EXPECT_EQ(Chest::Instance->GetGamePlayKey(), Object("/Hud/Key1"));
}

TEST_F(PickupsTest, TheReviveCountdownRunsEightRealSecondsThenFailsTheLevel) {
    // Game time stands still, so the countdown has to run on real time to move at all.
    engine.clock().SetTimeScale(0);
    Object("/Hud/Revive")->SetActive(true);
    auto* label = Object("/Hud/Revive")->GetComponent<Text>();
    // The first entry is the text right after activation, before any frame, and seven more follow
    // at one-second steps.
    std::vector<std::string> shown{label->text};
    for (int second = 0; second < 7; ++second) {
        Seconds(1);
        shown.push_back(label->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00 : 06", "00 : 05", "00 : 04", "00 : 03", "00 : 02",
                                               "00 : 01", "00 : 00", "00 : 00"}));
    EXPECT_FALSE(Object("/Hud/Failed")->activeSelf());
    // Zero is shown twice because the level does not fail when the label gets there. After 420
    // frames it is still undecided; these 63 take it past the eighth second, at frame 480.
    Seconds(1.05);
    EXPECT_TRUE(Object("/Hud/Failed")->activeSelf());
}

TEST_F(PickupsTest, TheReviveButtonStopsTheCountdownOnlyWhenAnAdIsReady) {
    Object("/Hud/Revive")->SetActive(true);
    auto* countdown = Object("/Hud/Revive")->GetComponent<TimeScript>();
    Seconds(2);
    // With no ad ready the click shows no video.
    countdown->OnButtonClick();
    EXPECT_EQ(video.shows, 0);
    video.ready = true;
    Seconds(1);
    countdown->OnButtonClick();
    EXPECT_EQ(video.shows, 1);
    EXPECT_FALSE(match->isGame);
    // Three seconds had passed at the click, and ten more would run well beyond the eight of the
    // countdown, so a quiet failed panel means that it has stopped.
    Seconds(10);
    EXPECT_FALSE(Object("/Hud/Failed")->activeSelf()) << "the ad's outcome decides now";
}

// RouteRewardedAdOutcome takes true for a watched ad and false for a skipped one, and rewardType
// picks the receiver. For the chest a watched ad fills the keys from 0 to 3; for the player it
// revives, and a skip fails the level.
TEST_F(PickupsTest, RewardedOutcomesGoToTheRightReceiver) {
    Object("/Hud/Revive")->SetActive(true);
    match->rewardType = GameManager::RewardType::Chest;
    engine.prefs().SetInt("collectedkeys", 0);
    RouteRewardedAdOutcome(true);
    EXPECT_EQ(engine.prefs().GetInt("collectedkeys"), 3) << "the chest refill";
    EXPECT_FALSE(match->isGameStarted);
    RouteRewardedAdOutcome(false);
    EXPECT_FALSE(Object("/Hud/Failed")->activeSelf()) << "a skipped chest ad changes nothing";
    match->rewardType = GameManager::RewardType::Player;
    RouteRewardedAdOutcome(true);
    // The player of this scene has no PlayerHealth, so the revive is read from the match's flag.
    EXPECT_TRUE(match->isGameStarted) << "the revive";
    RouteRewardedAdOutcome(false);
    EXPECT_TRUE(Object("/Hud/Failed")->activeSelf());
}

TEST_F(PickupsTest, TheFinalGroupsMarkerTellsTheMatchOnActivation) {
    SceneObject& group = engine.scenes().active()->CreateObject("FinalGroup");
    // Inactive before LastObject is added, so the report to the match can be tied to the
    // activation that follows.
    group.SetActive(false);
    group.AddComponent<LastObject>();
    EXPECT_FALSE(match->isLastObject);
    group.SetActive(true);
    EXPECT_TRUE(match->isLastObject);
}

}  // namespace
}  // namespace ff

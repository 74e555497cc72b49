// Plays the shipped level scene through the automation driver, the way a player's session goes:
// the briefing, the guidance points, the enemy groups, the end of a level either way, and every
// panel button.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/EngineSystems.h"
#include "combat/EnemyAI.h"
#include "combat/EnemyHealth.h"
#include "level/AddKeys.h"
#include "level/LastObject.h"
#include "level/LevelData.h"
#include "level/Point.h"
#include "menus/Loading.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/ExternalLink.h"
#include "support/DriverCalls.h"

namespace ff {
namespace {

// The game's own content and engine systems, driven one command at a time.
class LevelFlowTest : public ::testing::Test, protected testing::DriverCalls {
protected:
    // The comma expression adds the systems to the engine before the driver is built on it. The
    // base class is initialised first, when `driver` is not yet constructed, so it can only bind
    // to it at that point.
    LevelFlowTest() : DriverCalls(driver), driver((AddEngineSystems(engine), engine)) {}

    void SetUp() override {
        // The menu scenes are another part of the game; here it is enough that they are reached.
        for (const char* name : {"4_Loading", "1_MainMenu", "3_LevelSelection"})
            engine.scenes().RegisterScene(name, [](Scene&) {});
        // Links are recorded instead of opened, and the opener reports success. The lambda holds
        // this fixture's `this`, so it must not outlive the test.
        ExternalLink::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Removes the opener that points into this fixture before the fixture is destroyed.
    void TearDown() override { ExternalLink::SetOpener(nullptr); }

    // Opens the level scene on a stored level; the spawned fighter starts on the next frame.
    void Open(int level) {
        // The level has to be stored before the scene loads, because the scene picks its level
        // from this preference.
        Ok("prefs set level int " + std::to_string(level));
        Ok("scene 5_Levels");
        Ok("step");
        // The fighter is spawned anew with the scene, so its path is asked for again on every
        // opening; a test that loops over levels must not keep an older one.
        playerPath = Get("@GameManager", "player")["path"].get<std::string>();
    }
    void MovePlayerTo(const std::string& position) {
        // Places the fighter directly instead of walking it, then runs five frames so that
        // triggers at the new position can answer.
        Ok("set @GameManager player.transform.position " + position);
        Ok("step 5");
    }
    // The JSON text of the position is in the form that the driver's `set` command takes, so the
    // result can be passed straight to MovePlayerTo.
    std::string PositionOf(const std::string& path) { return Get(path, "transform.position").dump(); }
    // A knock-out blow; the fight moves on once the death clip has the body down.
    void KnockOut(const std::string& enemy) {
        // 100 damage finishes an enemy in one call. The following wait matters because the match
        // does not count the group as beaten at the blow itself.
        Ok("call " + enemy + ":EnemyHealth ApplyDamage 100");
        Ok("wait 1.5");
    }

    // Declared before the driver, which is constructed from it and, being destroyed in reverse
    // order, goes first.
    Engine engine;
    Driver driver;
    std::string playerPath;
    std::vector<std::string> opened;
};

TEST_F(LevelFlowTest, BriefingShowsTheStoredLevelAndStartRunsTheClock) {
    // Stored before the scene opens, so the coin label can be checked against a balance that is
    // not the default.
    Ok("prefs set cash int 250");
    Open(1);
    EXPECT_TRUE(Active("/Level01"));
    EXPECT_FALSE(Active("/Level02"));
    EXPECT_EQ(Label("/Canvas/Intro/Title"), "Back Alley");
    EXPECT_TRUE(Active("/Canvas/Intro/Description")) << "the typewriter runs on the briefing";
    EXPECT_EQ(Label("/Canvas/GamePlay/Coins"), "250");
    // Compares the two positions as the driver reports them: the fighter must stand exactly on the
    // level's spawn point.
    EXPECT_EQ(Get("@GameManager", "player.transform.position"),
              Get("/Level01/PlayerPoint", "transform.position"));
    EXPECT_EQ(Get(playerPath, "tag"), "Player");
    EXPECT_FALSE(Active("/Canvas/GamePlay"));

    Ok("click /Canvas/Intro/StartButton");
    Ok("step");
    EXPECT_FALSE(Active("/Canvas/Intro"));
    EXPECT_TRUE(Active("/Canvas/GamePlay"));
    EXPECT_TRUE(Active("/Arrow"));
    EXPECT_EQ(Label("/Canvas/GamePlay/Clock"), "01:30") << "level 1 has 90 seconds";
    EXPECT_EQ(Label("/Canvas/GamePlay/PlayerName"), "RICO");
    EXPECT_EQ(Get("@GameManager", "isGame"), true);
    EXPECT_EQ(Get("@GameManager", "isGameStarted"), false) << "the fight starts at the first point";
    // Two seconds of play take the clock from 01:30 to 01:28, which shows that it runs before the
    // first fight has started.
    Ok("wait 2");
    EXPECT_EQ(Label("/Canvas/GamePlay/Clock"), "01:28");
}

TEST_F(LevelFlowTest, PointsAndGroupsLeadToVictoryAndTheReward) {
    Ok("prefs set cash int 100");
    Open(1);
    Ok("click /Canvas/Intro/StartButton");
    Ok("step");

    // Reaching the point is what starts the fight: isGameStarted turns true, the arrow goes and
    // the enemies of the first group set off.
    MovePlayerTo(PositionOf("/Level01/Points/Point0"));
    EXPECT_EQ(Get("@GameManager", "isGameStarted"), true);
    EXPECT_FALSE(Active("/Arrow")) << "the arrow is put away once its point is reached";
    // EnemyCount covers the current group, not the level: 1 here for Group0, and 2 once Group1 is
    // reached.
    EXPECT_EQ(Get("/Level01:LevelData", "EnemyCount"), 1);
    EXPECT_EQ(Get("/Level01/Enemies/Group0/Enemy1:NavAgent", "hasPath"), true)
        << "the first group comes at the player";
    EXPECT_FALSE(Active("/Level01/Enemies/Group1/Enemy1"));

    KnockOut("/Level01/Enemies/Group0/Enemy1");
    // Beating a group raises `pass` from 0 to 1 and drops isGameStarted again, while the next
    // group and its point are switched on. The fight then waits until the fighter reaches that
    // point.
    EXPECT_EQ(Get("@GameManager", "pass"), 1);
    EXPECT_EQ(Get("@GameManager", "isGameStarted"), false);
    EXPECT_TRUE(Active("/Level01/Enemies/Group1"));
    EXPECT_TRUE(Active("/Level01/Points/Point1"));
    EXPECT_TRUE(Active("/Arrow"));
    EXPECT_EQ(Get("@GameManager", "isLastObject"), true) << "the last group carries the marker";

    MovePlayerTo(PositionOf("/Level01/Points/Point1"));
    EXPECT_EQ(Get("@GameManager", "isGameStarted"), true);
    EXPECT_EQ(Get("/Level01:LevelData", "EnemyCount"), 2);

    // First of the two enemies in the last group. The fighter must stay in Idle, since the victory
    // depends on the whole group being down.
    KnockOut("/Level01/Enemies/Group1/Enemy1");
    EXPECT_EQ(Get(playerPath + ":Animator", "CurrentState"), "Idle") << "one enemy of the group still stands";
    // Not done through KnockOut, because the checks below need a moment when the victory is
    // already playing but has not yet brought up the result panel.
    Ok("call /Level01/Enemies/Group1/Enemy2:EnemyHealth ApplyDamage 100");
    Ok("wait 1.4");
    EXPECT_EQ(Get(playerPath + ":Animator", "CurrentState"), "Victory");
    EXPECT_TRUE(Active("/Canvas/KO"));
    EXPECT_TRUE(Active("/Cameras/VictoryCamera"));
    EXPECT_FALSE(Active("/Canvas/Complete")) << "the panel waits for the victory to play out";

    Ok("wait 2");
    ASSERT_TRUE(Active("/Canvas/Complete")) << "the victory clip's last event completes the level";
    EXPECT_FALSE(Active("/Canvas/GamePlay"));
    // The seconds left depend on how long the steps above took, so they are bounded first and then
    // used as the base of the later sums.
    const int left = Get("@GameManager", "remainingTime").get<int>();
    EXPECT_GT(left, 80);
    EXPECT_LT(left, 90);
    // Starting cash, level score and one coin per second left: with 85 seconds left, 100 + 500 +
    // 85 = 685.
    EXPECT_EQ(StoredInt("cash"), 100 + 500 + left);
    EXPECT_EQ(StoredInt("level1"), 1);

    // Gives the panel time to finish presenting its figures. Its total leaves out the starting
    // cash, so 85 seconds left would show 585, not 685.
    Ok("wait 3");
    EXPECT_EQ(Label("/Canvas/Complete/LevelScore"), "500");
    EXPECT_EQ(Label("/Canvas/Complete/TimeBonus"), std::to_string(left));
    EXPECT_EQ(Label("/Canvas/Complete/Total"), std::to_string(500 + left));
    for (const char* star : {"/Canvas/Complete/Star1", "/Canvas/Complete/Star2", "/Canvas/Complete/Star3"})
        EXPECT_TRUE(Active(star)) << star << ": more than half the time was left";
}

TEST_F(LevelFlowTest, RunningOutOfTimeFailsTheLevel) {
    Open(1);
    // Must come after Open, which loads the level with its own limit, and before the start button,
    // which sets the clock going.
    Ok("set /Level01:LevelData time 3");
    Ok("click /Canvas/Intro/StartButton");
    // The first tick shows the limit; the clock then reaches zero two seconds in.
    Ok("wait 1.5");
    // The checks at 1.5 and 2.5 seconds lie on either side of the moment the time runs out.
    EXPECT_FALSE(Active("/Canvas/Failed"));
    EXPECT_EQ(Label("/Canvas/GamePlay/Clock"), "00:02");
    Ok("wait 1");
    EXPECT_TRUE(Active("/Canvas/Failed"));
    EXPECT_FALSE(Active("/Canvas/GamePlay"));
    EXPECT_EQ(Get("@GameManager", "isGame"), false);
    // A failed level leaves its record at 0, where a win stores 1.
    EXPECT_EQ(StoredInt("level1"), 0);
}

TEST_F(LevelFlowTest, PauseStopsGameTimeAndResumeStartsIt) {
    Open(1);
    Ok("click /Canvas/Intro/StartButton");
    Ok("step");
    Ok("click /Canvas/GamePlay/PauseButton");
    EXPECT_TRUE(Active("/Canvas/Pause"));
    EXPECT_EQ(engine.clock().timeScale(), 0);
    // The label is read after the pause has taken hold, so the comparison after three seconds does
    // not depend on how much time had been used before.
    const std::string clock = Label("/Canvas/GamePlay/Clock");
    Ok("wait 3");
    EXPECT_EQ(Label("/Canvas/GamePlay/Clock"), clock) << "the clock stands while paused";
    Ok("click /Canvas/Pause/ResumeButton");
    EXPECT_FALSE(Active("/Canvas/Pause"));
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_EQ(Get("@GameManager", "isGame"), true);
    // Two seconds are enough for the displayed whole second to change at least once.
    Ok("wait 2");
    EXPECT_NE(Label("/Canvas/GamePlay/Clock"), clock);
}

// Each button that leaves the level: the panel it is on, how that panel comes up, and the scene
// the loading screen is then asked for.
struct LeavingButton {
    const char* button;
    const char* bringUp;  // a driver command, or empty for the pause panel opened by its button
    const char* scene;
    // The empty default lets the rows for the result panels leave this out; the test then skips
    // the confirmation, as the first character is the terminator.
    const char* confirm = "";  // the button that confirms leaving, where leaving asks first
};

TEST_F(LevelFlowTest, EveryLeavingButtonFadesOutIntoTheLoadingScene) {
    const LeavingButton cases[] = {
        {"/Canvas/Pause/MainMenuButton", "", "1_MainMenu", "/Canvas/Pause/LeaveConfirm/Window/YesButton"},
        {"/Canvas/Pause/RestartButton", "", "5_Levels", "/Canvas/Pause/RestartConfirm/Window/YesButton"},
        {"/Canvas/Complete/MainMenuButton", "call @GameManager LevelComplete", "1_MainMenu"},
        {"/Canvas/Complete/RestartButton", "call @GameManager LevelComplete", "5_Levels"},
        {"/Canvas/Complete/LevelsButton", "call @GameManager LevelComplete", "3_LevelSelection"},
        {"/Canvas/Complete/NextButton", "call @GameManager LevelComplete", "5_Levels"},
        {"/Canvas/Failed/MainMenuButton", "call @GameManager LevelFailed", "1_MainMenu"},
        {"/Canvas/Failed/RestartButton", "call @GameManager LevelFailed", "5_Levels"},
    };
    for (const LeavingButton& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case needs a fresh scene, because the one before ended in the loading scene.
        // Storing level 1 again also undoes what NEXT does to the stored level.
        Open(1);
        Ok("click /Canvas/Intro/StartButton");
        Ok("step");
        if (std::string(c.bringUp).empty())
            Ok("click /Canvas/GamePlay/PauseButton");
        else
            Ok(c.bringUp);
        // Loading::Scene is static and keeps the previous case's request. Several rows expect
        // "5_Levels", so without clearing it a button that did nothing could still pass.
        Loading::Scene.clear();
        Ok(std::string("click ") + c.button);
        // For the two pause panel buttons the first click must request no scene; the request
        // appears once YES is clicked.
        if (*c.confirm) {
            EXPECT_TRUE(Loading::Scene.empty()) << "leaving a level under way asks first";
            Ok(std::string("click ") + c.confirm);
        }
        EXPECT_EQ(Loading::Scene, c.scene);
        // The pause panel had set the time scale to 0, and leaving through it must put it back to
        // 1.
        EXPECT_EQ(engine.clock().timeScale(), 1);
        EXPECT_TRUE(Active("/Canvas/BlackIn"));
        EXPECT_EQ(engine.scenes().active()->name(), "5_Levels") << "the load waits for the fade";
        // The old scene is still active right after the click; 0.3 seconds covers the fade to
        // black, after which the loading scene takes over.
        Ok("wait 0.3");
        EXPECT_EQ(engine.scenes().active()->name(), "4_Loading") << "the fade's end lets the load finish";
    }
}

// What a player meets in the pause menu: RESUME on top, MAIN MENU last; leaving asks and STAY
// keeps the level; the sound screen sets and stores the volumes.
TEST_F(LevelFlowTest, PauseMenuPutsResumeFirstAsksBeforeLeavingAndOffersTheSound) {
    Open(1);
    Ok("click /Canvas/Intro/StartButton");
    Ok("step");
    Ok("click /Canvas/GamePlay/PauseButton");
    const char* topToBottom[] = {"ResumeButton", "RestartButton", "ControlsButton", "SoundButton",
                                 "MainMenuButton"};
    // Compares each button with the one before it, hence the start at 1: five buttons give four
    // comparisons. Index 1 of anchoredPosition is y, and a larger y is higher on the screen.
    for (size_t i = 1; i < std::size(topToBottom); ++i) {
        const std::string above = std::string("/Canvas/Pause/") + topToBottom[i - 1] + ":RectTransform";
        const std::string below = std::string("/Canvas/Pause/") + topToBottom[i] + ":RectTransform";
        EXPECT_GT(Get(above, "anchoredPosition")[1].get<float>(),
                  Get(below, "anchoredPosition")[1].get<float>())
            << topToBottom[i - 1] << " above " << topToBottom[i];
    }
    // Cleared so that the emptiness check after NoButton shows that staying requested no scene.
    Loading::Scene.clear();
    Ok("click /Canvas/Pause/MainMenuButton");
    EXPECT_TRUE(Active("/Canvas/Pause/LeaveConfirm"));
    Ok("click /Canvas/Pause/LeaveConfirm/Window/NoButton");
    EXPECT_FALSE(Active("/Canvas/Pause/LeaveConfirm"));
    EXPECT_TRUE(Active("/Canvas/Pause"));
    EXPECT_TRUE(Loading::Scene.empty());
    EXPECT_FALSE(Active("/Canvas/BlackIn"));

    // Stored while the sound screen is still closed, so the slider has to pick the value up when
    // the screen opens.
    Ok("prefs set music float 0.6");
    Ok("click /Canvas/Pause/SoundButton");
    ASSERT_TRUE(Active("/Canvas/Pause/SoundScreen"));
    EXPECT_FLOAT_EQ(Get("/Canvas/Pause/SoundScreen/Window/MusicSlider:Slider", "value").get<float>(), 0.6f)
        << "the slider shows the stored volume";
    // Moving the slider has two effects to check: the new volume is stored, and the sound
    // manager's audio source takes it at once.
    Ok("set /Canvas/Pause/SoundScreen/Window/MusicSlider:Slider value 0.2");
    EXPECT_FLOAT_EQ(Ok("prefs get music")["value"].get<float>(), 0.2f);
    EXPECT_FLOAT_EQ(Get("@SoundManager", "audioSource.volume").get<float>(), 0.2f);
    Ok("set /Canvas/Pause/SoundScreen/Window/SoundSlider:Slider value 0.3");
    EXPECT_FLOAT_EQ(Ok("prefs get sound")["value"].get<float>(), 0.3f);
    Ok("click /Canvas/Pause/SoundScreen/Window/CloseButton");
    EXPECT_FALSE(Active("/Canvas/Pause/SoundScreen"));
    Ok("click /Canvas/Pause/ResumeButton");
    EXPECT_EQ(Get("@GameManager", "isGame"), true);
}

TEST_F(LevelFlowTest, RateUsButtonsCloseThePanelAndOnlyRateOpensTheLink) {
    for (const bool rate : {true, false}) {
        SCOPED_TRACE(rate ? "rate" : "later");
        // The first round records a link, which must not carry over into the round for LATER,
        // where an empty list is expected.
        opened.clear();
        Open(1);
        // The panel is switched on directly, without playing to the point where the game would
        // offer it. Either button then leads on to the result panel.
        Ok("call /Canvas/RateUs SetActive true");
        Ok(rate ? "click /Canvas/RateUs/RateButton" : "click /Canvas/RateUs/LaterButton");
        EXPECT_FALSE(Active("/Canvas/RateUs"));
        EXPECT_TRUE(Active("/Canvas/Complete"));
        EXPECT_EQ(opened, rate ? std::vector<std::string>{"https://example.com/fistfall/rate"}
                               : std::vector<std::string>{});
    }
}

TEST_F(LevelFlowTest, ReviveOfferCountsDownThenHidesItselfAndFails) {
    Open(1);
    Ok("click /Canvas/Intro/StartButton");
    Ok("call /Canvas/Revive SetActive true");
    Ok("step");
    EXPECT_EQ(Label("/Canvas/Revive/Countdown"), "00 : 06");
    // Asking for the ad does not stop the countdown here, since no ad is ready to play.
    Ok("click /Canvas/Revive/WatchButton");
    // Has to outlast the six seconds on the countdown and the hide clip that follows it.
    Ok("wait 8.5");
    EXPECT_TRUE(Active("/Canvas/Failed")) << "no ad was ready, so the countdown ran out";
    EXPECT_FALSE(Active("/Canvas/Revive")) << "the hide clip switches the panel off";
}

TEST_F(LevelFlowTest, SkippingTheReviveHidesItAndFails) {
    Open(1);
    Ok("click /Canvas/Intro/StartButton");
    Ok("call /Canvas/Revive SetActive true");
    Ok("step");
    Ok("click /Canvas/Revive/SkipButton");
    // Skipping fails the level at once, with no frame stepped in between, while the panel itself
    // still needs its hide clip; that is why its own check comes after a wait.
    EXPECT_TRUE(Active("/Canvas/Failed"));
    Ok("wait 0.5");
    EXPECT_FALSE(Active("/Canvas/Revive"));
}

TEST_F(LevelFlowTest, ThirdKeyOpensTheChestAndClosingItResumesTheMatch) {
    // Two keys are stored before the scene opens, so the single key picked up below is the third
    // and fills the set.
    Ok("prefs set collectedkeys int 2");
    Open(1);
    // GamePlay is still switched off during the briefing, so the key's own flag is checked and not
    // whether it can be seen.
    EXPECT_TRUE(ActiveSelf("/Canvas/GamePlay/Keys/Key1")) << "the keys already held show on the display";
    EXPECT_TRUE(ActiveSelf("/Canvas/GamePlay/Keys/Key2"));
    EXPECT_FALSE(ActiveSelf("/Canvas/GamePlay/Keys/Key3"));
    Ok("click /Canvas/Intro/StartButton");
    Ok("step");
    // The third slot stays dark after the start; it lights up when the flying key arrives.
    EXPECT_FALSE(Active("/Canvas/GamePlay/Keys/Key3"));

    MovePlayerTo(PositionOf("/Level01/Keys/Key1"));
    // The count is stored as soon as the key is touched, ahead of the animation that shows it.
    EXPECT_EQ(StoredInt("collectedkeys"), 3);
    EXPECT_FALSE(Active("/Level01/Keys/Key1")) << "a key is picked up once";
    EXPECT_TRUE(Active("/Canvas/ChestPanel"));
    EXPECT_EQ(Get("@GameManager", "isGame"), false) << "the chest holds the match";
    Ok("wait 1.5");
    EXPECT_TRUE(Active("/Canvas/GamePlay/Keys/Key3")) << "the flying key reached its slot";
    EXPECT_FALSE(Active("/Canvas/KeyAddAnimation"));

    Ok("click /Canvas/ChestPanel/CloseButton");
    EXPECT_EQ(Get("@GameManager", "isGame"), true);
    EXPECT_EQ(engine.clock().timeScale(), 1);
    // The match resumes on the click itself, while the panel takes a little longer to disappear.
    Ok("wait 0.5");
    EXPECT_FALSE(Active("/Canvas/ChestPanel"));
    const std::string clock = Label("/Canvas/GamePlay/Clock");
    Ok("wait 2");
    EXPECT_NE(Label("/Canvas/GamePlay/Clock"), clock) << "the clock runs again after the chest";
}

TEST_F(LevelFlowTest, ChestPrizesFlyIntoThePanelsCoinBadgeWhichEndsOnTheBalance) {
    Ok("prefs set collectedkeys int 2");
    Ok("prefs set cash int 1000");
    Open(1);
    Ok("click /Canvas/Intro/StartButton");
    Ok("step");
    // Hands over the third key directly, so the fighter need not walk to one.
    Ok("call @Chest AddKey");
    ASSERT_TRUE(Active("/Canvas/ChestPanel"));
    EXPECT_EQ(Label("/Canvas/ChestPanel/CoinBadge/Amount"), "1000") << "the badge opens on the balance";

    // Two chests a few frames apart: the second prize's coins land while the first still rolls up.
    Ok("click /Canvas/ChestPanel/Chests/Chest1");
    EXPECT_TRUE(ActiveSelf("/Canvas/ChestPanel/Effects/Coins1")) << "the first prize flies in";
    Ok("step 30");
    Ok("click /Canvas/ChestPanel/Chests/Chest2");
    EXPECT_TRUE(ActiveSelf("/Canvas/ChestPanel/Effects/Coins2")) << "the second takes the next fly-in";
    // Long enough for both prizes to land and both roll-ups to end; before that the labels may
    // still show a value on its way to the balance.
    Ok("wait 4");
    const std::string balance = std::to_string(StoredInt("cash"));
    // The prize amounts are not fixed here, so the test asks for a gain over the 1000 at the start
    // and compares both labels with whatever was stored.
    EXPECT_GT(StoredInt("cash"), 1000);
    EXPECT_EQ(Label("/Canvas/ChestPanel/CoinBadge/Amount"), balance);
    EXPECT_EQ(Label("/Canvas/GamePlay/Coins"), balance) << "the display's coin label shows the balance too";
    EXPECT_FALSE(ActiveSelf("/Canvas/ChestPanel/Effects/Coins1")) << "a finished fly-in switches itself off";
}

TEST_F(LevelFlowTest, VignetteAndDamageFlashAnswerTheMatchTriggers) {
    Open(1);
    Ok("call @GameManager ShowVignetteEffect");
    EXPECT_TRUE(Active("/Canvas/Vignette"));
    Ok("call @GameManager HideVignetteEffect");
    Ok("wait 0.5");
    EXPECT_FALSE(Active("/Canvas/Vignette")) << "the \"Show\" trigger fades it out and switches it off";
    for (const char* strength : {"1", "2", "3"}) {
        SCOPED_TRACE(strength);
        // The trigger names are the digits themselves: "2" must lead to the state Flash2, and the
        // animator must be back in Clear half a second later, ready for the next strength.
        Ok(std::string("call /Canvas/DamageFlash:Animator SetTrigger ") + strength);
        Ok("step");
        EXPECT_EQ(Get("/Canvas/DamageFlash:Animator", "CurrentState"), std::string("Flash") + strength);
        Ok("wait 0.5");
        EXPECT_EQ(Get("/Canvas/DamageFlash:Animator", "CurrentState"), "Clear");
    }
}

// What every level must hold for the match to run it to the end.
void ExpectPlayableLevel(SceneObject& root, const LevelData& data) {
    EXPECT_GE(data.passes, 2);
    EXPECT_LE(data.passes, 4);
    // A minute to a little over three: the last level, the longest, runs 3:12.
    EXPECT_GE(data.time, 60);
    EXPECT_LE(data.time, 200);
    // The thresholds must rise in order, twoStars below threeStars below the time limit, or a
    // rating could not be earned.
    EXPECT_GT(data.threeStars, data.twoStars);
    EXPECT_LT(data.threeStars, data.time) << "three stars must be reachable";
    EXPECT_FALSE(data.title.empty());
    EXPECT_FALSE(data.description.empty());
    // A failed ASSERT returns from this helper but not from the calling test, which goes on with
    // its own checks. The pointers are tested here because the lines below dereference them.
    ASSERT_TRUE(data.playerPoint && data.enemiesParent && data.pointsParent);
    EXPECT_EQ(data.playerPoint->parent(), &root) << "the spawn point is the level's own";
    // The match walks groups and points by the same index, so both lists must be as long as
    // `passes`; the loop below relies on equal lengths when it takes child `g` of each.
    ASSERT_EQ(data.enemiesParent->childCount(), static_cast<size_t>(data.passes)) << "one group per pass";
    ASSERT_EQ(data.pointsParent->childCount(), static_cast<size_t>(data.passes)) << "one point per group";
    for (size_t g = 0; g < data.enemiesParent->childCount(); ++g) {
        SCOPED_TRACE("group " + std::to_string(g));
        SceneObject& group = *data.enemiesParent->child(g);
        SceneObject& point = *data.pointsParent->child(g);
        // Group 0 and its point start switched on. The others start off and are switched on when
        // the group before them is beaten.
        EXPECT_EQ(group.activeSelf(), g == 0);
        EXPECT_EQ(point.activeSelf(), g == 0);
        EXPECT_NE(point.GetComponent<Point>(), nullptr);
        const auto* trigger = point.GetComponent<BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
        int enemies = 0;
        for (size_t i = 0; i < group.childCount(); ++i) {
            SceneObject& member = *group.child(i);
            // A group may hold children that are not enemies; they are passed over and do not
            // count towards the one to four allowed.
            if (!member.GetComponent<EnemyAI>())
                continue;
            ++enemies;
            EXPECT_EQ(member.tag(), "Enemy");
            EXPECT_NE(member.GetComponent<CapsuleCollider>(), nullptr);
        }
        EXPECT_GE(enemies, 1);
        EXPECT_LE(enemies, 4);
        // With three groups this is true for g = 2, since 2 + 1 == 3.
        const bool last = g + 1 == data.enemiesParent->childCount();
        // The `true` makes the search include inactive objects, which is needed because the final
        // group is still switched off when the level opens.
        EXPECT_EQ(group.GetComponentInChildren<LastObject>(true) != nullptr, last)
            << "only the final group is marked last";
    }
}

TEST_F(LevelFlowTest, EveryLevelOpensOnItsOwnAndIsPlayable) {
    // Starting from 0 also demands that level 1 pays something.
    int previousScore = 0;
    int levelsWithKeys = 0;
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Open(level);
        char name[16];
        // Two digits with a leading zero match the object names: 1 gives "/Level01" and 10 gives
        // "/Level10".
        std::snprintf(name, sizeof name, "/Level%02d", level);
        for (int other = 1; other <= 10; ++other) {
            char otherName[16];
            std::snprintf(otherName, sizeof otherName, "/Level%02d", other);
            // Checks all ten levels on each opening: the stored one is active and the other nine
            // are not.
            EXPECT_EQ(Active(otherName), other == level) << otherName;
        }
        SceneObject* root = engine.scenes().FindObject(name);
        ASSERT_NE(root, nullptr);
        const auto* data = root->GetComponent<LevelData>();
        ASSERT_NE(data, nullptr);
        // The static instance must follow the newly loaded scene and not stay on the level opened
        // before.
        EXPECT_EQ(LevelData::Instance, data);
        ExpectPlayableLevel(*root, *data);
        EXPECT_EQ(Label("/Canvas/Intro/Title"), data->title);
        EXPECT_GT(data->levelScore, previousScore) << "later levels pay more";
        previousScore = data->levelScore;
        std::vector<AddKeys*> keys;
        root->GetComponentsInChildren<AddKeys>(keys, true);
        if (!keys.empty())
            ++levelsWithKeys;
    }
    // Counts levels that hold at least one key, not keys: a level with three keys adds one.
    EXPECT_GE(levelsWithKeys, 4);
}

// Ordinary knock-outs, group by group: the victory camera and the banner wait for the last body
// of the last group, and the follow camera keeps the fight until then.
TEST_F(LevelFlowTest, TheVictoryComesOnceAfterTheLastBodyOfTheLastGroup) {
    // These levels have two and three groups, so the handover is tried both with and without a
    // group in the middle.
    for (int level : {2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Open(level);
        Ok("click /Canvas/Intro/StartButton");
        Ok("step");
        char name[16];
        std::snprintf(name, sizeof name, "/Level%02d", level);
        const std::string root = name;
        const int passes = engine.scenes().FindObject(root)->GetComponent<LevelData>()->passes;
        ASSERT_EQ(passes, level);
        for (int group = 0; group < passes; ++group) {
            SCOPED_TRACE("group " + std::to_string(group));
            const std::string groupPath = root + "/Enemies/Group" + std::to_string(group);
            // Groups have to be taken in order: reaching the point starts the fight with this
            // group, and the point is switched on by beating the one before.
            MovePlayerTo(PositionOf(root + "/Points/Point" + std::to_string(group)));
            std::vector<EnemyHealth*> enemies;
            // Collects the active enemies, so it has to run after the group has been switched on.
            engine.scenes().FindObject(groupPath)->GetComponentsInChildren<EnemyHealth>(enemies, false);
            ASSERT_FALSE(enemies.empty());
            // The whole group at once: its bodies fall together, as a sweep of blows can make them.
            for (EnemyHealth* enemy : enemies)
                Ok("call " + groupPath + "/" + enemy->object().name() + ":EnemyHealth ApplyDamage 100");
            // Polls in steps of 0.1 seconds, for at most 4 seconds, and stops once `pass` moves
            // on. The state is thus read just after the handover, before the victory can end; a
            // fixed longer wait could miss it.
            for (int waited = 0; waited < 40 && Get("@GameManager", "pass") == group; ++waited)
                Ok("wait 0.1");
            // With two groups this is false for group 0 and true for group 1. The three checks
            // below compare against it, so an early victory fails as surely as a missing one.
            const bool final = group + 1 == passes;
            ASSERT_EQ(Get("@GameManager", "pass"), group + 1);
            EXPECT_EQ(Active("/Cameras/VictoryCamera"), final);
            EXPECT_EQ(Active("/Canvas/KO"), final);
            EXPECT_EQ(Get(playerPath + ":Animator", "CurrentState") == "Victory", final);
        }
        // Lets the victory play out to the result panel. `pass` is then read again, because a
        // second handover from another body of the same group would have pushed it beyond
        // `passes`.
        Ok("wait 2");
        EXPECT_TRUE(Active("/Canvas/Complete"));
        EXPECT_EQ(Get("@GameManager", "pass"), passes) << "handed over once per group";
    }
}
}  // namespace
}  // namespace ff

/*
 * Drives the finishing blows through key presses, animation events and whole frames, then reads
 * back the match, the cameras, the HUD and the sounds. A test arranges the enemies by number,
 * health and distance, presses a key and looks at player->powerShotType, which stays Non when the
 * press did not become a finisher. The impact follows either from letting frames run or from
 * calling a hit method on input by hand, and CheckForNextEnemies ends the finisher and gives play
 * back. The scene is shared state, so most tables call SetUp again for each row.
 */
#include <gtest/gtest.h>

#include "game/combat/PlayerFixture.h"

namespace ff::test {
namespace {

// The helpers take scene paths and use what Find returns without a null check, so a path passed to
// them must exist in the scene.
class FinisherTest : public PlayerCombatFixture {
protected:
    SceneObject* Brute() { return &Enemy("Brute").object(); }
    // Brute alone and weak enough for a finisher, within reach.
    void LastEnemyAt(int health) {
        // The punch and kick finishers are refused while two enemies live, so the Runner has to go
        // before Brute's health and distance matter.
        KnockOutRunner();
        HealthOf("Brute").health = health;
        // 1.5 is inside the reach of 2 that the tables below pin down.
        Place("Brute", 1.5f);
    }
    SceneObject* Camera(const char* name) { return Find(std::string("/Cameras/") + name); }
    VirtualCamera* LensOf(const char* name) {
        // The search takes in inactive children, so the lens is found whether or not its camera is
        // switched on at that moment.
        return Camera(name)->GetComponentInChildren<VirtualCamera>(/*includeInactive=*/true);
    }
    bool Active(const char* path) { return Find(path)->activeSelf(); }
    // Judged by the Show trigger on the vignette's animator, not by the object's active flag.
    bool VignetteHidden() { return Find("/Hud/Vignette")->GetComponent<Animator>()->IsTriggerSet("Show"); }
};

TEST_F(FinisherTest, TheFinisherReplacesTheAttackOnlyAgainstTheLastWeakEnemyInReach) {
    struct Case {
        const char* name;
        KeyCode key;
        // Whether the Runner is knocked out first, leaving Brute as the last live enemy.
        bool alone;
        int health;
        float distance;
        PowerShotType expected;
    };
    // Each refused row breaks a single condition. In the first, for example, health 10 and
    // distance 1.5 would both do, so only the second live enemy stands in the way.
    const Case cases[] = {
        {"two enemies live", KeyCode::Mouse0, false, 10, 1.5f, PowerShotType::Non},
        {"last at 20", KeyCode::Mouse0, true, 20, 1.5f, PowerShotType::PunchLastAttack},
        {"last at 21", KeyCode::Mouse0, true, 21, 1.5f, PowerShotType::Non},
        {"last at 20, 2 away", KeyCode::Mouse0, true, 20, 2.0f, PowerShotType::PunchLastAttack},
        {"last at 20, 2.01 away", KeyCode::Mouse0, true, 20, 2.01f, PowerShotType::Non},
        {"kick, last at 20", KeyCode::Alpha2, true, 20, 1.5f, PowerShotType::KickLastAttack},
        {"kick, two enemies live", KeyCode::Alpha2, false, 10, 1.5f, PowerShotType::Non},
    };
    for (const Case& c : cases) {
        // GoogleTest has already run SetUp once before the body. Running it again per row gives a
        // fresh fight, without which a knock-out or a finisher from one row would decide the next.
        SetUp();
        if (c.alone)
            KnockOutRunner();
        HealthOf("Brute").health = c.health;
        Place("Brute", c.distance);
        Press({c.key});
        EXPECT_EQ(player->powerShotType, c.expected) << c.name;
        // The punch key and the kick key both raise WeakAttack for their ordinary blow, so one
        // comparison covers the two: the trigger is set exactly when no finisher took the press.
        EXPECT_EQ(animator->IsTriggerSet("WeakAttack"), c.expected == PowerShotType::Non) << c.name;
    }
}

// Each row names the marker under the player where the enemy must end up, the camera that must
// come on and the point that camera must look at.
TEST_F(FinisherTest, EachStartPlacesTheEnemyAimsItsCameraAndHidesThePlay) {
    struct Case {
        PowerShotType type;
        KeyCode key;
        const char* state;
        const char* enemyPoint;
        const char* camera;
        const char* lookAt;
        bool rootMotion;
    };
    const Case cases[] = {
        {PowerShotType::PowerShot, KeyCode::Alpha6, "PowerPunch", "PowerShotEnemy", "PowerPunch",
         "PowerShotLook", true},
        {PowerShotType::PunchLastAttack, KeyCode::Mouse0, "PunchLastAttack", "PunchEnemy", "PunchLast",
         "PunchLook", false},
        {PowerShotType::KickLastAttack, KeyCode::Alpha2, "KickLastAttack", "KickEnemy", "KickLast",
         "KickLook", false},
    };
    for (const Case& c : cases) {
        SetUp();
        // Away from the world's origin, so that an enemy or a camera left at the origin fails the
        // distance checks below.
        player->transform().SetPosition({1, 0, 2});
        LastEnemyAt(20);
        // Overrides the place given by LastEnemyAt. The player stands at z 2, so z 3.5 puts Brute
        // 1.5 away, in reach of all three finishers.
        Enemy("Brute").transform().SetPosition({1, 0, 3.5f});
        // The power shot key needs its button showing. The other two rows get the button as well,
        // which lets the check near the end show that they leave it on.
        match->powerShotBtn->SetActive(true);
        Press({c.key});
        const char* name = c.state;
        EXPECT_EQ(player->powerShotType, c.type) << name;
        EXPECT_EQ(Enemy("Brute").powerShotType, c.type) << name << ": the enemy is set up";
        EXPECT_TRUE(match->isActionCameraActive) << name;
        EXPECT_EQ(animator->currentStateName(), c.state);
        EXPECT_EQ(controller->useRootMotion, c.rootMotion) << name;
        EXPECT_FALSE(Active("/Hud/GamePlay")) << name;
        EXPECT_TRUE(Active("/Hud/Vignette")) << name;
        const Transform& point = Find(std::string("/Player/") + c.enemyPoint)->transform();
        EXPECT_NEAR(glm::distance(Brute()->transform().position(), point.position()), 0, 1e-4f) << name;
        // A quaternion and its negative are the same rotation, so the dot product may come out
        // near 1 or near -1, and the absolute value accepts both.
        EXPECT_GT(std::abs(glm::dot(Brute()->transform().rotation(), point.rotation())), 0.9999f) << name;
        EXPECT_TRUE(Camera(c.camera)->activeSelf()) << name;
        // The camera object itself is moved to the player's position. What it frames is set by its
        // lens, checked next.
        EXPECT_NEAR(glm::distance(Camera(c.camera)->transform().position(), player->transform().position()),
                    0, 1e-5f);
        EXPECT_EQ(LensOf(c.camera)->lookAt.Get(), Find(std::string("/Player/") + c.lookAt)) << name;
        EXPECT_EQ(Active("/Hud/PowerShot"), c.type != PowerShotType::PowerShot)
            << name << ": only the power shot hides its button";
        EXPECT_FALSE(animator->GetBool("Victory")) << name << ": not the final group";
    }
}

// Run from both starting values, because an ending that simply switched root motion on would pass
// the first row and fail the second.
TEST_F(FinisherTest, AFinisherGivesBackTheRootMotionTheFighterHadBeforeIt) {
    struct Case {
        bool authored;
    };
    const Case cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SetUp();
        controller->SetUseRootMotion(c.authored);
        LastEnemyAt(20);
        Press({KeyCode::Mouse0});
        ASSERT_EQ(player->powerShotType, PowerShotType::PunchLastAttack);
        EXPECT_FALSE(animator->applyRootMotion) << "the finisher steps in place";
        // The test deals no impact before this call, so the flag must come back from ending the
        // finisher and not from the enemy's death.
        input->CheckForNextEnemies();
        EXPECT_EQ(controller->useRootMotion, c.authored);
        EXPECT_EQ(animator->applyRootMotion, c.authored);
    }
}

// The Runner stays alive and Brute keeps its health, so neither the number of enemies nor their
// health can be what allows the shot. The reach includes 2.0 itself.
TEST_F(FinisherTest, ThePowerShotNeedsATargetWithinTwoButAnyHealth) {
    struct Case {
        float distance;
        PowerShotType expected;
    };
    const Case cases[] = {{2.0f, PowerShotType::PowerShot}, {2.2f, PowerShotType::Non}};
    for (const Case& c : cases) {
        SetUp();
        OfferPowerShot();
        Place("Brute", c.distance);
        Press({KeyCode::Alpha6});
        EXPECT_EQ(player->powerShotType, c.expected) << c.distance;
    }
    // Goes on in the scene of the last row, where the shot was refused at 2.2 and powerShotType is
    // still Non. With the button offered and Brute back at 1.5, the player's state is the one
    // thing left to refuse the key.
    player->playerSate = PlayerSate::PowerShot;
    OfferPowerShot();
    Place("Brute", 1.5f);
    Press({KeyCode::Alpha6});
    EXPECT_EQ(player->powerShotType, PowerShotType::Non) << "refused while the power shot plays";
}

// The first row meets both conditions and each of the others drops one of them, so neither the
// final group nor a lone enemy is enough without the other.
TEST_F(FinisherTest, VictoryIsSetOnlyAgainstTheLastEnemyOfTheFinalGroup) {
    struct Case {
        bool lastObject;
        bool alone;
        bool victory;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        SetUp();
        match->isLastObject = c.lastObject;
        if (c.alone)
            KnockOutRunner();
        OfferPowerShot();
        Place("Brute", 1.5f);
        Press({KeyCode::Alpha6});
        // Asserted before looking at Victory, since the flag would be false for the wrong reason
        // if the shot had never started.
        ASSERT_EQ(player->powerShotType, PowerShotType::PowerShot);
        EXPECT_EQ(animator->GetBool("Victory"), c.victory) << c.lastObject << c.alone;
    }
}

// Nothing is called by hand after the key press: the kill, the banner and the hand-over must all
// come out of the running frames.
TEST_F(FinisherTest, APunchFinisherOnTheLastEnemyOfAGroupKillsItAndHandsOver) {
    LastEnemyAt(20);
    Press({KeyCode::Mouse0});
    ASSERT_EQ(player->powerShotType, PowerShotType::PunchLastAttack);
    // The count covers the whole finisher, because the frames run inside the lambda. At 60 frames
    // a second, 65 of them are a little over one second.
    const long koStarts = Starts(data->koSound, [&] { Frames(65); });
    EXPECT_EQ(HealthOf("Brute").health, 0);
    EXPECT_EQ(Enemy("Brute").GetComponent<Animator>()->currentStateName(), "PunchLastAttackReaction");
    for (const auto& live : level->currentEnemies) EXPECT_NE(live.Get(), Brute()) << "off the live list";
    EXPECT_TRUE(Active("/Hud/KO"));
    EXPECT_EQ(koStarts, 1) << "further groups remain: the plain knock-out sound";
    ASSERT_EQ(Spawned("power_hit").size(), 1u);
    EXPECT_EQ(Spawned("lighting").size(), 1u) << "the punch finisher charges up at the right hand";
    // The hand-over: the arrow and the next point show, the next group comes, play resumes.
    EXPECT_EQ(match->pass, 1);
    EXPECT_TRUE(Active("/Arrow"));
    EXPECT_TRUE(Active("/Level/Points/Point1"));
    EXPECT_TRUE(Active("/Level/Enemies/Group1"));
    EXPECT_EQ(level->EnemyCount(), 1) << "the next group's enemy has joined";
    EXPECT_TRUE(Active("/Hud/GamePlay"));
    EXPECT_FALSE(Camera("PunchLast")->activeSelf());
    EXPECT_EQ(player->powerShotType, PowerShotType::Non);
    EXPECT_FALSE(match->isActionCameraActive);
    // The finisher had turned root motion off, so this shows that the ending restored it along
    // with the panel and the camera.
    EXPECT_TRUE(controller->useRootMotion);
}

// With the Runner still alive the group is not beaten, so ending the finisher must restore play
// and leave pass at 0 with the arrow hidden.
TEST_F(FinisherTest, APowerShotOnOneOfSeveralEnemiesGivesThePlayBackWithoutHandOver) {
    OfferPowerShot();
    Place("Brute", 1.5f);
    Press({KeyCode::Alpha6});
    // The impact comes before the ending: it takes Brute off the count, and CheckForNextEnemies
    // then finds one enemy left and hands nothing over.
    input->PowerPunchHit();
    EXPECT_EQ(HealthOf("Brute").health, 0);
    EXPECT_EQ(level->EnemyCount(), 1);
    input->CheckForNextEnemies();
    EXPECT_EQ(match->pass, 0);
    EXPECT_FALSE(Active("/Arrow"));
    EXPECT_TRUE(Active("/Hud/GamePlay"));
    EXPECT_TRUE(VignetteHidden());
    EXPECT_FALSE(Camera("PowerPunch")->activeSelf());
    EXPECT_EQ(player->powerShotType, PowerShotType::Non);
}

// The events are called by hand in the order the scene needs them: impact, banner, end of the
// finisher, level complete.
TEST_F(FinisherTest, TheFinalKnockOutTurnsToVictoryAndItsEventCompletesTheLevel) {
    // One pass and the last-object flag together leave no further group to hand over to.
    level->passes = 1;
    match->isLastObject = true;
    // 15 is under the limit of 20, so the kick key gives the finisher.
    LastEnemyAt(15);
    Press({KeyCode::Alpha2});
    ASSERT_EQ(player->powerShotType, PowerShotType::KickLastAttack);
    EXPECT_TRUE(animator->GetBool("Victory"));
    input->KickLastAttackHit();
    EXPECT_EQ(Enemy("Brute").GetComponent<Animator>()->currentStateName(), "KickLastAttackReaction");
    EXPECT_EQ(Starts(data->koYouWinSound, [&] { input->KoImageAndSound(); }), 1);
    EXPECT_FALSE(Camera("Victory")->activeSelf()) << "not while the finisher plays";
    // Victory has been true on the animator since the key press, but the camera changes only at
    // this call, which switches KickLast off and Victory on.
    input->CheckForNextEnemies();
    EXPECT_EQ(animator->currentStateName(), "Victory");
    EXPECT_FALSE(Camera("KickLast")->activeSelf());
    EXPECT_TRUE(Camera("Victory")->activeSelf()) << "the victory camera takes over from the finisher's";
    input->InvokeLevelComplete();
    EXPECT_TRUE(Active("/Hud/LevelComplete"));
}

// The kick has an effect and a limb of its own and starts no lighting sound, hence the 0 in its
// row.
TEST_F(FinisherTest, TheChargeUpLightsTheLimbOfEachFinisher) {
    struct Case {
        PowerShotType type;
        const char* effect;
        const char* limb;
        long lightingSounds;
    };
    const Case cases[] = {
        {PowerShotType::PowerShot, "lighting", "HandR", 1},
        {PowerShotType::PunchLastAttack, "lighting", "HandR", 1},
        {PowerShotType::KickLastAttack, "kick_charge", "FootR", 0},
        {PowerShotType::Non, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Set by hand, with no key pressed and no finisher running: this field is what
        // PlayerLightingEffect goes by when it picks the effect and the limb.
        player->powerShotType = c.type;
        EXPECT_EQ(Starts(data->powerPunchLightingSound, [&] { input->PlayerLightingEffect(); }),
                  c.lightingSounds);
        // Both effects are added up so that a wrong one spawned beside the right one shows. For
        // the kick the sum of 1 has to be its kick_charge alone.
        const size_t effects = Spawned("lighting").size() + Spawned("kick_charge").size();
        if (!c.effect) {
            EXPECT_EQ(effects, 0u) << "no finisher, no charge-up";
            continue;
        }
        ASSERT_EQ(effects, 1u);
        const auto spawned = Spawned(c.effect);
        ASSERT_EQ(spawned.size(), 1u) << c.effect;
        EXPECT_NEAR(glm::distance(spawned[0]->transform().position(), LimbPosition(c.limb)), 0, 1e-4f)
            << c.effect;
    }
}

// The punch finisher strikes with the left hand although its charge-up lights the right, so this
// table does not mirror the one above.
TEST_F(FinisherTest, EachImpactStrikesWithItsLimbAndKillsTheTarget) {
    struct Case {
        void (PlayerCombatInput::*hit)();
        const char* limb;
    };
    const Case cases[] = {{&PlayerCombatInput::PowerPunchHit, "HandR"},
                          {&PlayerCombatInput::PunchLastAttackHit, "HandL"},
                          {&PlayerCombatInput::KickLastAttackHit, "FootR"}};
    for (const Case& c : cases) {
        SetUp();
        // No key was pressed to select a target, so the test supplies the one that the impact will
        // kill.
        input->target = Brute();
        // The captures copy the input pointer and the row's member pointer, and the lambda then
        // calls that method through them.
        EXPECT_EQ(Starts(data->powerPunchHitSound, [pci = input, hit = c.hit] { (pci->*hit)(); }), 1)
            << c.limb;
        EXPECT_EQ(HealthOf("Brute").health, 0) << c.limb;
        const auto spawned = Spawned("power_hit");
        ASSERT_EQ(spawned.size(), 1u);
        EXPECT_NEAR(glm::distance(spawned[0]->transform().position(), LimbPosition(c.limb)), 0, 1e-4f)
            << c.limb;
    }
    // Goes on in the scene of the kick row, which already holds one power_hit. The impact without
    // a target adds another, which makes the 2 expected below.
    input->target = nullptr;
    EXPECT_EQ(Starts(data->powerPunchHitSound, [&] { input->PowerPunchHit(); }), 1)
        << "no target: effect and sound only";
    EXPECT_EQ(Spawned("power_hit").size(), 2u);
    // The Runner is alive in this scene and must stay at full health, so a missing target is not
    // replaced by another enemy.
    EXPECT_EQ(HealthOf("Runner").health, 100);
}

TEST_F(FinisherTest, VoiceAndPistolEventsPlayTheirClipsOnce) {
    struct Case {
        void (PlayerCombatInput::*event)();
        // A pointer to a data member, so that each row can name its clip before there is a
        // DataScript to read it from.
        std::shared_ptr<AudioClip> DataScript::*clip;
    };
    const Case cases[] = {{&PlayerCombatInput::PlayerSound1, &DataScript::powerPunchPlayerSound1},
                          {&PlayerCombatInput::PlayerSound2, &DataScript::powerPunchPlayerSound2},
                          {&PlayerCombatInput::PistolSound, &DataScript::powerPunchPistolSound}};
    // The rows share one scene without SetUp, as each counts the starts of its own clip only.
    for (const Case& c : cases)
        EXPECT_EQ(Starts(data->*c.clip, [pci = input, event = c.event] { (pci->*event)(); }), 1);
}

TEST_F(FinisherTest, TheKnockOutBannerPlaysItsSoundThenTheBattleEnd) {
    struct Case {
        bool lastObject;
        long ko;
        long koYouWin;
    };
    // The final group swaps the knock-out sound for the winning one and does not play both. The
    // battle-end sound starts once in either row.
    const Case cases[] = {{false, 1, 0}, {true, 0, 1}};
    for (const Case& c : cases) {
        SetUp();
        match->isLastObject = c.lastObject;
        long ko = 0, win = 0, end = 0;
        // Three clips are counted over a single call of KoImageAndSound. The innermost Starts
        // makes the call, the outer two measure around it, and the assignments carry the inner
        // counts out.
        ko = Starts(data->koSound, [&] {
            win = Starts(data->koYouWinSound,
                         [&] { end = Starts(data->battleEndSound, [&] { input->KoImageAndSound(); }); });
        });
        EXPECT_EQ(ko, c.ko);
        EXPECT_EQ(win, c.koYouWin);
        EXPECT_EQ(end, 1);
        EXPECT_TRUE(Active("/Hud/KO"));
    }
}

TEST_F(FinisherTest, EndingWithNoFinisherLeavesTheCamerasAloneAndRestoresPlay) {
    // Switched on by hand while powerShotType is Non, so this camera belongs to no running
    // finisher and the ending has no reason to turn it off.
    Camera("KickLast")->SetActive(true);
    match->gamePlayPanel->SetActive(false);
    match->isActionCameraActive = true;
    input->CheckForNextEnemies();
    EXPECT_TRUE(Camera("KickLast")->activeSelf());
    EXPECT_TRUE(Active("/Hud/GamePlay"));
    EXPECT_FALSE(match->isActionCameraActive);
}

TEST_F(FinisherTest, AfterThePowerShotItsButtonStaysHiddenEvenAfterARevive) {
    // Takes the player from 100 to 50, the half at which the button appears.
    playerHealth->ApplyDamage(50);
    ASSERT_TRUE(Active("/Hud/PowerShot"));
    Place("Brute", 1.5f);
    Press({KeyCode::Alpha6});
    EXPECT_FALSE(Active("/Hud/PowerShot"));
    input->PowerPunchHit();
    input->CheckForNextEnemies();
    // From here health goes from 50 to 0, back up to 100 and down to 40. That is under half again,
    // which would show the button had it not been used already.
    playerHealth->ApplyDamage(50);
    playerHealth->AddHealth(100);
    playerHealth->ApplyDamage(60);
    EXPECT_FALSE(Active("/Hud/PowerShot"));
}

TEST_F(FinisherTest, ThePowerShotKeyWorksOnlyWhileItsButtonOffersIt) {
    // A keyboard's digit 6 or a gamepad's trigger is always at hand, unlike the button.
    Place("Brute", 1.5f);
    // Brute is in reach, so the refusal can come only from the button not being offered.
    Press({KeyCode::Alpha6});
    EXPECT_EQ(player->powerShotType, PowerShotType::Non) << "not offered yet: full health";
    playerHealth->ApplyDamage(50);
    Press({KeyCode::Alpha6});
    ASSERT_EQ(player->powerShotType, PowerShotType::PowerShot) << "offered at half health";
    input->PowerPunchHit();
    input->CheckForNextEnemies();
    // Cleared by hand, because the power shot state refuses the key by itself. Without this the
    // last check would pass even if the button could be used again.
    player->playerSate = PlayerSate::Non;
    // Brute is dead by now, so the second press needs a live target in reach to be a fair try.
    Place("Runner", 1.5f);
    Press({KeyCode::Alpha6});
    EXPECT_EQ(player->powerShotType, PowerShotType::Non) << "used once: the key does nothing more";
    EXPECT_EQ(HealthOf("Runner").health, 100);
}

TEST_F(FinisherTest, TheTimeOutWaitsWhileAFinisherRuns) {
    level->time = 2;
    match->IntroductionPanel(1);
    OfferPowerShot();
    Place("Brute", 1.5f);
    Press({KeyCode::Alpha6});
    ASSERT_TRUE(match->isActionCameraActive);
    // 240 frames are four seconds, twice the level's time of 2, so the clock is well past its end.
    Frames(240);
    EXPECT_FALSE(Active("/Hud/LevelFailed")) << "the clock ran out during the finisher";
    input->CheckForNextEnemies();
    // The failure need not show in the very frame the finisher ends; a little over a second is
    // allowed for it.
    Frames(70);
    EXPECT_TRUE(Active("/Hud/LevelFailed")) << "the time-out comes once the finisher is over";
}

TEST_F(FinisherTest, KeysPressedDuringAFinisherStartNothingElse) {
    // Mashing on through a finisher's cinematic once started a second finisher over it: its
    // camera was never switched off, so the fight went on seen from the first one's angle, and
    // the fighter kept the root motion the first one had turned off.
    struct Case {
        KeyCode first;
        const char* firstCamera;
        KeyCode then;
    };
    const Case cases[] = {
        {KeyCode::Mouse0, "PunchLast", KeyCode::Alpha2}, {KeyCode::Alpha2, "KickLast", KeyCode::Mouse0},
        {KeyCode::Mouse0, "PunchLast", KeyCode::Alpha6}, {KeyCode::Alpha6, "PowerPunch", KeyCode::Mouse0},
        {KeyCode::Alpha2, "KickLast", KeyCode::Alpha1},  {KeyCode::Alpha2, "KickLast", KeyCode::Alpha3},
    };
    for (const Case& c : cases) {
        SetUp();
        // True beforehand, so a restore that is lost or taken from the wrong moment shows as false
        // in the last check.
        controller->SetUseRootMotion(true);
        LastEnemyAt(20);
        // With the button offered and Brute last, weak and near, each second key that starts a
        // finisher would be accepted if none were running.
        OfferPowerShot();
        Press({c.first});
        const PowerShotType running = player->powerShotType;
        ASSERT_NE(running, PowerShotType::Non);
        Press({c.then});
        EXPECT_EQ(player->powerShotType, running) << c.firstCamera;
        EXPECT_FALSE(animator->IsTriggerSet("WeakAttack")) << c.firstCamera << ": no blow left queued";
        EXPECT_FALSE(animator->IsTriggerSet("StrongAttack")) << c.firstCamera;
        // Exactly one of the three cameras may be on, the one that belongs to the first key.
        for (const char* camera : {"PowerPunch", "PunchLast", "KickLast"})
            EXPECT_EQ(Camera(camera)->activeSelf(), std::string(camera) == c.firstCamera)
                << c.firstCamera << ", then " << camera;
        input->CheckForNextEnemies();
        for (const char* camera : {"PowerPunch", "PunchLast", "KickLast"})
            EXPECT_FALSE(Camera(camera)->activeSelf()) << c.firstCamera << ": " << camera << " left on";
        EXPECT_TRUE(controller->useRootMotion) << c.firstCamera;
    }
}

}  // namespace
}  // namespace ff::test

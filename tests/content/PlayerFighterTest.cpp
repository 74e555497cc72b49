// The shipped player fighters: their shared controller and clips, each fighter's rig, the blows
// its clips carry, its finisher points and pistol props, and the effects and knife the combat
// spawns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/EngineSystems.h"
#include "combat/EnemyAI.h"
#include "combat/EnemyHealth.h"
#include "combat/EquipMaster.h"
#include "combat/HitData.h"
#include "combat/LeftFoot.h"
#include "combat/LeftHand.h"
#include "combat/Player.h"
#include "combat/PlayerCombatInput.h"
#include "combat/PlayerHealth.h"
#include "combat/RightFoot.h"
#include "combat/RightHand.h"
#include "core/SetPlayerState.h"
#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/melee/CollectMeleeControl.h"
#include "platform/melee/MeleeManager.h"
#include "platform/melee/ThirdPersonController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Hook.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

// This string serves as the asset path to load and is also compared with the "controller" field of
// each fighter template, so both must spell it identically for a fighter to be found.
const std::string kController = "assets/anim/player/player.controller.json";
// One fixed step for the whole file, so durations turn into the same number of frames on any
// machine.
constexpr double kFrame = 1.0 / 60.0;

// Reads JSON from a path relative to the content folder. Comments in the file are accepted, while
// a missing or malformed file makes the parse throw, which fails the test that asked for it.
Json ReadContent(const std::string& path) {
    std::ifstream in(fs::path(FISTFALL_CONTENT_DIR) / path);
    return Json::parse(in, nullptr, true, /*ignore_comments=*/true);
}

// The fighter templates that play the player's controller, in name order.
std::vector<std::string> PlayerFighterTemplates() {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(fs::path(FISTFALL_CONTENT_DIR) / "templates/fighters")) {
        const std::string path = "templates/fighters/" + entry.path().filename().string();
        const Json fighter = ReadContent(path);
        // Only components on the template's root object are examined. A template whose root lacks
        // an Animator with this exact controller is skipped, so the folder may hold other kinds of
        // fighters.
        for (const Json& component : fighter.value("components", Json::array()))
            if (component.value("type", "") == "Animator" && component.value("controller", "") == kController)
                paths.push_back(path);
    }
    // Directory iteration has no promised order. Sorting makes index 0 the same fighter on every
    // machine and lets the roster test compare this list directly with a sorted one.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The engine with the game's systems, reading the shipped content.
class ShippedContent : public ::testing::Test {
protected:
    ShippedContent() { AddEngineSystems(engine); }

    // The cast yields null when the load gives nothing or an asset of another type, so callers
    // assert on the result before they use it.
    std::shared_ptr<AnimatorController> Controller() {
        return std::dynamic_pointer_cast<AnimatorController>(
            engine.content().LoadAsset(kController, AnimatorController::StaticType()));
    }
    const AnimatorState& State(const AnimatorController& controller, const std::string& name) {
        // A missing state has a negative index. The function must still return a reference, so it
        // can't use ASSERT: it records the failure and then falls back to state 0. Later checks in
        // the same test may therefore describe the wrong state, and the first failure is the one
        // to read. With no states at all, at() throws.
        const int index = controller.FindState(Animator::StringToHash(name));
        EXPECT_GE(index, 0) << name;
        return controller.states.at(static_cast<size_t>(std::max(index, 0)));
    }
    // Spawns under the persistent scene's root, unrotated, so a fighter's own axes match the
    // world's until something turns it. The path must name a template that loads, because the
    // result is dereferenced at once.
    SceneObject* SpawnTemplate(const std::string& path, Vec3 at = Vec3(0)) {
        auto source = engine.content().LoadTemplate(path);
        return Spawn(*source, at, Quat(1, 0, 0, 0), &engine.scenes().persistent().root());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // Adding a half before the cast rounds to the nearest frame instead of cutting down: 1.3 s is
    // 78 frames, and 0.15 s is 9 even if the product lands just under it.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    Engine engine;
};

// --- The controller ---------------------------------------------------------------------

using PlayerController = ShippedContent;

TEST_F(PlayerController, DefinesEveryParameterTheGameAndTheKitSetWithItsKind) {
    const auto controller = Controller();
    ASSERT_NE(controller, nullptr);
    // The check runs one way: each name here must exist with this type, but the controller may
    // define further parameters without failing.
    const std::map<std::string, AnimatorParameterType> expected = {
        {"ReactionID", AnimatorParameterType::Int},
        {"HitDirection", AnimatorParameterType::Int},
        {"TriggerReaction", AnimatorParameterType::Trigger},
        {"Victory", AnimatorParameterType::Bool},
        {"WeakAttack", AnimatorParameterType::Trigger},
        {"StrongAttack", AnimatorParameterType::Trigger},
        {"AttackID", AnimatorParameterType::Int},
        {"InputMagnitude", AnimatorParameterType::Float},
        {"IsSprinting", AnimatorParameterType::Bool},
        {"IsGrounded", AnimatorParameterType::Bool},
        {"IsBlocking", AnimatorParameterType::Bool},
        {"MoveSet_ID", AnimatorParameterType::Int},
    };
    for (const auto& [name, type] : expected) {
        const auto it = std::find_if(controller->parameters.begin(), controller->parameters.end(),
                                     [&](const AnimatorParameter& p) { return p.name == name; });
        ASSERT_NE(it, controller->parameters.end()) << name;
        EXPECT_EQ(it->type, type) << name;
    }
}

TEST_F(PlayerController, EveryStateCarriesOneHookWithTheStateItsKindMirrors) {
    const auto controller = Controller();
    ASSERT_NE(controller, nullptr);
    // Together with the size check below, this map has to match the controller in both directions.
    // A state added to the controller needs an entry here, and a state removed from it must leave
    // this map too.
    const std::map<std::string, PlayerSate> expected = {
        {"Idle", PlayerSate::Non},
        {"Walk", PlayerSate::Non},
        {"Run", PlayerSate::Non},
        {"Sprint", PlayerSate::Non},
        {"Block", PlayerSate::Non},
        {"Attack1", PlayerSate::Attack},
        {"Attack2", PlayerSate::Attack},
        {"Attack3", PlayerSate::Attack},
        {"Attack4", PlayerSate::Attack},
        {"Kick", PlayerSate::Attack},
        {"Combo1", PlayerSate::Attack},
        {"Combo2", PlayerSate::Attack},
        {"StrongAttack", PlayerSate::Attack},
        {"ArmedAttack1", PlayerSate::Attack},
        {"ArmedAttack2", PlayerSate::Attack},
        {"ArmedAttack3", PlayerSate::Attack},
        {"ArmedStrongAttack", PlayerSate::Attack},
        {"SmallHitFront", PlayerSate::Reaction},
        {"SmallHitBack", PlayerSate::Reaction},
        {"BigHitFront", PlayerSate::Reaction},
        {"BigHitBack", PlayerSate::Reaction},
        {"BigHitLeft", PlayerSate::Reaction},
        {"BigHitRight", PlayerSate::Reaction},
        {"Dead", PlayerSate::Dead},
        {"StandUp", PlayerSate::Non},
        {"Victory", PlayerSate::Non},
        {"Throw", PlayerSate::KnifeThrow},
        {"PowerPunch", PlayerSate::PowerShot},
        {"PunchLastAttack", PlayerSate::Attack},
        {"KickLastAttack", PlayerSate::Attack},
    };
    EXPECT_EQ(controller->states.size(), expected.size()) << "a state without an expectation here";
    for (const auto& [name, sate] : expected) {
        const AnimatorState& state = State(*controller, name);
        // Exactly one hook is required, which also makes reading hooks[0] valid. A second hook
        // would fail even if it set the same state.
        ASSERT_EQ(state.hooks.hooks.size(), 1u) << name;
        const auto* hook = dynamic_cast<const SetPlayerState*>(state.hooks.hooks[0].get());
        ASSERT_NE(hook, nullptr) << name;
        EXPECT_EQ(hook->playerSate, sate) << name;
    }
}

TEST_F(PlayerController, EveryImpactOfAnAttackClipIsPrecededByItsBlockQuery) {
    const auto controller = Controller();
    ASSERT_NE(controller, nullptr);
    // The number is how many Check4Hit events the clip must carry. The two combos strike twice,
    // the rest once.
    const std::map<std::string, int> impacts = {{"Attack1", 1}, {"Attack2", 1},     {"Attack3", 1},
                                                {"Attack4", 1}, {"Kick", 1},        {"Combo1", 2},
                                                {"Combo2", 2},  {"StrongAttack", 1}};
    for (const auto& [name, count] : impacts) {
        SCOPED_TRACE(name);
        const AnimationClip& clip = *State(*controller, name).clip;
        EXPECT_GE(clip.length, 0.5f);
        EXPECT_LE(clip.length, 1.0f);
        // Set by a block query and cleared by the impact that uses it, so each impact needs a
        // query of its own. In a combo, query, hit, query, hit passes, while query, hit, hit fails
        // at the second hit.
        bool queried = false;
        int hits = 0;
        for (const ClipEvent& event : clip.events) {
            if (event.function == "CheckForEnemyBlock")
                queried = true;
            if (event.function != "Check4Hit")
                continue;
            EXPECT_TRUE(queried) << "impact at " << event.time << " without a block query ahead of it";
            queried = false;
            ++hits;
            // An event's argument can hold several kinds of value. get_if returns null for any
            // kind but an asset, and the cast after it returns null for an asset that isn't hit
            // data, so either mistake fails here without a crash.
            const auto* asset = std::get_if<std::shared_ptr<Asset>>(&event.arg.value);
            ASSERT_NE(asset, nullptr);
            const auto* hit = dynamic_cast<const HitData*>(asset->get());
            ASSERT_NE(hit, nullptr) << "the impact carries hit data";
            // These bounds support the level tests further down: an enemy at 1.6 is within reach
            // of each of these blows, and one at 2.6 is beyond them all.
            EXPECT_GE(hit->attackDistance, 1.6f);
            EXPECT_LE(hit->attackDistance, 2.2f);
            EXPECT_NE(hit->particals, nullptr);
            EXPECT_NE(hit->hitSound, nullptr);
        }
        EXPECT_EQ(hits, count);
    }
}

TEST_F(PlayerController, SpecialClipsCarryTheirEventsInPlayOrder) {
    const auto controller = Controller();
    ASSERT_NE(controller, nullptr);
    // The whole sequence of function names is compared, so an extra, missing or swapped event
    // fails. For PowerPunch this fixes that the pistol is shown before its muzzle effect and
    // hidden only after the hit.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"PowerPunch",
         {"ShowPistol", "PlayerLightingEffect", "PlayerSound1", "MuzzleEffect", "PistolSound",
          "PowerPunchHit", "KoImageAndSound", "HidePistol", "CheckForNextEnemies"}},
        {"PunchLastAttack",
         {"PlayerLightingEffect", "PlayerSound1", "PlayerSound2", "PunchLastAttackHit", "KoImageAndSound",
          "CheckForNextEnemies"}},
        {"KickLastAttack",
         {"PlayerLightingEffect", "PlayerSound1", "PlayerSound2", "KickLastAttackHit", "KoImageAndSound",
          "CheckForNextEnemies"}},
        {"Throw", {"ThrowEvent"}},
        {"Victory", {"InvokeLevelComplete"}},
    };
    for (const auto& [name, functions] : expected) {
        SCOPED_TRACE(name);
        const AnimationClip& clip = *State(*controller, name).clip;
        std::vector<std::string> played;
        for (const ClipEvent& event : clip.events) played.push_back(event.function);
        EXPECT_EQ(played, functions);
        ASSERT_FALSE(clip.events.empty());
        // The last event must fire before the state's exit transition leaves the clip.
        EXPECT_LT(clip.events.back().time, clip.length);
    }
}

// --- The controller at play, on the first fighter ------------------------------------------

class PlayerControllerAtPlay : public ShippedContent {
protected:
    void SetUp() override {
        // The controller is shared, so one fighter is enough for these tests. The first in name
        // order is taken, and at() throws if no template qualifies.
        fighter = SpawnTemplate(PlayerFighterTemplates().at(0));
        ASSERT_NE(fighter, nullptr);
        animator = fighter->GetComponent<Animator>();
        player = fighter->GetComponent<Player>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(player, nullptr);
        // The controller alone: the kit and the combat input would set its parameters every frame.
        fighter->GetComponent<PlayerCombatInput>()->SetEnabled(false);
        fighter->GetComponent<ThirdPersonController>()->SetEnabled(false);
        fighter->GetComponent<MeleeManager>()->SetEnabled(false);
        Frames(2);
    }
    std::string Current() const { return std::string(animator->currentStateName()); }

    SceneObject* fighter = nullptr;
    Animator* animator = nullptr;
    Player* player = nullptr;
};

// Each case picks the attack through AttackID, fires WeakAttack, and checks both the animator's
// state and the Player state that the hook sets. The second pair of checks proves that leaving the
// attack also clears the Player state.
TEST_F(PlayerControllerAtPlay, AttackIdsPickTheirAttackAndTheFighterReturnsToItsIdle) {
    struct Case {
        int attackId;
        const char* state;
    };
    const Case cases[] = {{1, "Attack1"}, {2, "Attack2"}, {3, "Attack3"}, {4, "Attack4"},
                          {5, "Kick"},    {6, "Combo1"},  {7, "Combo2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The ID is set before the trigger so that the frame which consumes the trigger already
        // sees the right number.
        animator->SetInteger("AttackID", c.attackId);
        animator->SetTrigger("WeakAttack");
        Frames(1);
        EXPECT_EQ(Current(), c.state);
        EXPECT_EQ(player->playerSate, PlayerSate::Attack);
        // 78 frames outlast the longest clip the impact test allows, 1.0 s, and leave room for the
        // way back to the idle.
        Seconds(1.3f);
        EXPECT_EQ(Current(), "Idle");
        EXPECT_EQ(player->playerSate, PlayerSate::Non);
    }
    // AttackID still holds 7 from the last case, so reaching StrongAttack shows that its trigger
    // alone selects it.
    animator->SetTrigger("StrongAttack");
    Frames(1);
    EXPECT_EQ(Current(), "StrongAttack");
}

TEST_F(PlayerControllerAtPlay, ReactionsFollowTheBlowsSizeAndDirection) {
    struct Case {
        int reactionId;
        int direction;
        const char* state;
    };
    // Directions are in degrees, with 0 for the front and negative values on the left. A small hit
    // has only front and back reactions, so 90 still plays SmallHitFront, while a big hit tells
    // all four sides apart.
    const Case cases[] = {{0, 0, "SmallHitFront"}, {0, 90, "SmallHitFront"}, {0, 180, "SmallHitBack"},
                          {1, 0, "BigHitFront"},   {1, -90, "BigHitLeft"},   {1, 90, "BigHitRight"},
                          {1, 180, "BigHitBack"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        animator->SetInteger("ReactionID", c.reactionId);
        animator->SetInteger("HitDirection", c.direction);
        animator->SetTrigger("TriggerReaction");
        Frames(1);
        EXPECT_EQ(Current(), c.state);
        EXPECT_EQ(player->playerSate, PlayerSate::Reaction);
        Seconds(1.2f);
        EXPECT_EQ(Current(), "Idle");
    }
}

TEST_F(PlayerControllerAtPlay, FinishersReturnToTheIdleUnlessTheFightIsWon) {
    for (const char* finisher : {"PowerPunch", "PunchLastAttack", "KickLastAttack"}) {
        for (const bool victory : {false, true}) {
            SCOPED_TRACE(std::string(finisher) + (victory ? " with Victory" : ""));
            // With Victory set, the previous round ends still in its finisher. Going back to the
            // idle without a blend gives each round the same start, so a leftover state can't pass
            // for a newly entered one.
            animator->CrossFade("Idle", 0);
            animator->SetBool("Victory", victory);
            Frames(1);
            animator->CrossFade(finisher, 0.25f);
            Frames(1);
            EXPECT_EQ(Current(), finisher);
            // 192 frames, long enough for a finisher to end and return. With Victory set, the same
            // wait must leave the fighter in the finisher.
            Seconds(3.2f);
            EXPECT_EQ(Current(), victory ? finisher : "Idle");
        }
    }
}

// The steps build on one another: each starts in the state the last one reached, so the order
// covers speeding up from walk to run to sprint and then the drop straight back to the idle. The
// half second is 30 frames for each change.
TEST_F(PlayerControllerAtPlay, LocomotionFollowsTheKitsParameters) {
    animator->SetFloat("InputMagnitude", 0.3f);
    Seconds(0.5f);
    EXPECT_EQ(Current(), "Walk");
    animator->SetFloat("InputMagnitude", 1.0f);
    Seconds(0.5f);
    EXPECT_EQ(Current(), "Run");
    animator->SetBool("IsSprinting", true);
    animator->SetFloat("InputMagnitude", 1.5f);
    Seconds(0.5f);
    EXPECT_EQ(Current(), "Sprint");
    animator->SetBool("IsSprinting", false);
    animator->SetFloat("InputMagnitude", 0);
    Seconds(0.5f);
    EXPECT_EQ(Current(), "Idle");
    animator->SetBool("IsBlocking", true);
    // Unlike the changes of pace above, raising the guard gets a single frame, so a block has to
    // register at once.
    Frames(1);
    EXPECT_EQ(Current(), "Block");
}

TEST_F(PlayerControllerAtPlay, TheGuardHoldsWhileTheBlockIsHeldAndDropsOnceLetGo) {
    animator->SetBool("IsBlocking", true);
    Seconds(1.5f);
    EXPECT_EQ(Current(), "Block") << "held for longer than the guard's clip";
    animator->SetBool("IsBlocking", false);
    // Only leaving Block within 6 frames is required. Where the fighter goes next is not checked
    // here.
    Seconds(0.1f);
    EXPECT_NE(Current(), "Block") << "let go, the guard drops at once";
}

// This is the counterpart of the held guard. There the clip has long played when the block is
// released, so the guard drops within 6 frames. Here the release comes after one frame, and the
// guard must still be up 9 frames later. Leaving Block therefore has to depend on how much of the
// clip has played as well as on IsBlocking.
TEST_F(PlayerControllerAtPlay, ABlockTappedForOneFrameStillShowsTheGuardRaised) {
    animator->SetBool("IsBlocking", true);
    Frames(1);
    animator->SetBool("IsBlocking", false);
    Seconds(0.15f);
    EXPECT_EQ(Current(), "Block") << "the raise plays out before the guard drops";
    Seconds(0.5f);
    EXPECT_EQ(Current(), "Idle");
}

// A blow shows at once: within two frames of the press (the frame that reads the key, then the
// next), a hand or foot of the striking fighter has left the pose an idle twin holds. Slower, the
// press feels ignored.
class BlowStart : public ShippedContent {
protected:
    // A hand or foot this far from where it would be is a movement a player sees (m).
    static constexpr float kVisible = 0.03f;
    void SetUp() override {
        // Both twins come from the same template, stand 4 m apart and live through the same
        // frames, so their idles stay in phase. Only fighter 0 is later told to strike, so any
        // difference between them comes from the blow and not from the sway of the idle.
        for (int i = 0; i < 2; ++i) {
            SceneObject* fighter =
                SpawnTemplate(PlayerFighterTemplates().at(0), Vec3(4.0f * static_cast<float>(i), 0, 0));
            ASSERT_NE(fighter, nullptr);
            // Left enabled, these would set the animator's parameters themselves and interfere
            // with the trigger the test sets.
            fighter->GetComponent<PlayerCombatInput>()->SetEnabled(false);
            fighter->GetComponent<ThirdPersonController>()->SetEnabled(false);
            fighter->GetComponent<MeleeManager>()->SetEnabled(false);
            fighters[i] = fighter;
        }
        Seconds(1.0f);
    }
    // How far the striker's hands and feet are from the twin's, each taken from its own root (m).
    float Apart() const {
        // Takes the largest gap among the four limbs, so the test needn't know which limb a given
        // blow uses.
        float widest = 0;
        for (const char* limb :
             {"Hips/Spine/Chest/ShoulderL/ElbowL/HandL", "Hips/Spine/Chest/ShoulderR/ElbowR/HandR",
              "Hips/HipL/KneeL/FootL", "Hips/HipR/KneeR/FootR"}) {
            Vec3 at[2];
            for (int i = 0; i < 2; ++i) {
                const SceneObject* bone = fighters[i]->Find(limb);
                EXPECT_NE(bone, nullptr) << limb;
                // A missing bone has already been recorded as a failure. Returning 0 avoids a null
                // access, and the caller's loop still ends at its own frame limit.
                if (!bone)
                    return 0;
                // Measuring in each fighter's own space removes the 4 m between them, so two equal
                // poses give a distance of 0.
                at[i] = fighters[i]->transform().InverseTransformPoint(bone->transform().position());
            }
            widest = std::max(widest, glm::length(at[0] - at[1]));
        }
        return widest;
    }
    SceneObject* fighters[2] = {nullptr, nullptr};
};

// One blow to time, given by the state it must enter and the value that selects it.
struct BlowCase {
    const char* state;
    int attackId;  // 0: the strong attack's own trigger
};
// GoogleTest finds this overload by the argument's type and prints the state's name in its
// messages in place of the raw bytes.
void PrintTo(const BlowCase& c, std::ostream* out) {
    *out << c.state;
}

class BlowStartTest : public BlowStart, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(BlowStartTest, TheStrikingLimbMovesWithinTwoFramesOfThePress) {
    Animator* striker = fighters[0]->GetComponent<Animator>();
    // The twins must start well below kVisible. Otherwise the loop could end before any frame had
    // run and report 0 frames for a blow that never moved.
    ASSERT_LT(Apart(), 0.005f) << "the twins start in step";
    if (GetParam().attackId == 0) {
        striker->SetTrigger("StrongAttack");
    } else {
        striker->SetInteger("AttackID", GetParam().attackId);
        striker->SetTrigger("WeakAttack");
    }
    // Counts the frames until the movement is visible. A limb that passes 3 cm during the second
    // step gives 2 and passes, while one that needs a third gives 3 and fails. The cap of 12
    // frames, 0.2 s, ends the loop for a blow that never shows, and a slow one is still reported
    // with its real count.
    int frames = 0;
    while (frames < 12 && Apart() < kVisible) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(striker->currentStateName(), GetParam().state);
    EXPECT_LE(frames, 2) << GetParam().state << " first moved " << frames << " frames after the press";
}

INSTANTIATE_TEST_SUITE_P(Blows, BlowStartTest,
                         ::testing::Values(BlowCase{"Attack1", 1}, BlowCase{"Attack2", 2},
                                           BlowCase{"Attack3", 3}, BlowCase{"Attack4", 4},
                                           BlowCase{"Kick", 5}, BlowCase{"Combo1", 6}, BlowCase{"Combo2", 7},
                                           BlowCase{"StrongAttack", 0}),
                         [](const auto& c) { return std::string(c.param.state); });

// --- Each fighter ------------------------------------------------------------------------

class PlayerFighter : public ShippedContent, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        fighter = SpawnTemplate(GetParam());
        ASSERT_NE(fighter, nullptr);
        animator = fighter->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
    }
    // The fighter's pose `seconds` into a state's clip.
    void PlayTo(const std::string& state, float seconds) {
        // Enters the state without a blend, so the pose is the clip's own, then steps whole frames
        // until the clip time, normalized time times length, reaches the target. It may stop up to
        // a frame late. The target must come before the state leaves its clip, because the loop
        // reads the time of whichever state is current.
        animator->CrossFade(state, 0);
        Frames(1);
        const float length =
            animator->controller
                ->states[static_cast<size_t>(animator->controller->FindState(Animator::StringToHash(state)))]
                .clip->length;
        while (animator->currentNormalizedTime() * length + 1e-4f < seconds) Frames(1);
    }
    // Gives a part's position relative to the fighter's root, with z ahead and y up, so the checks
    // hold wherever the fighter stands and however it has turned.
    Vec3 InFighterSpace(const SceneObject& part) const {
        return fighter->transform().InverseTransformPoint(part.transform().position());
    }

    SceneObject* fighter = nullptr;
    Animator* animator = nullptr;
};

TEST_P(PlayerFighter, IsAPlayerWithTheRigBonesAndOneMarkerOfEachLimb) {
    EXPECT_EQ(fighter->tag(), "Player");
    for (const char* bone :
         {"Hips", "Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Neck", "Hips/Spine/Chest/Neck/Head",
          "Hips/Spine/Chest/ShoulderL/ElbowL/HandL", "Hips/Spine/Chest/ShoulderR/ElbowR/HandR",
          "Hips/HipL/KneeL/FootL", "Hips/HipR/KneeR/FootR"})
        EXPECT_NE(fighter->Find(bone), nullptr) << bone;
    EXPECT_NEAR(fighter->Find("Hips")->transform().localPosition().y, 0.95f, 1e-4f);
    std::vector<LeftHand*> leftHands;
    std::vector<RightHand*> rightHands;
    std::vector<LeftFoot*> leftFeet;
    std::vector<RightFoot*> rightFeet;
    fighter->GetComponentsInChildren(leftHands, true);
    fighter->GetComponentsInChildren(rightHands, true);
    fighter->GetComponentsInChildren(leftFeet, true);
    fighter->GetComponentsInChildren(rightFeet, true);
    // The sizes are asserted because the lines below read element 0. Checking the bone's name as
    // well catches a marker placed on the wrong side, which a count alone would miss.
    ASSERT_EQ(leftHands.size(), 1u);
    ASSERT_EQ(rightHands.size(), 1u);
    ASSERT_EQ(leftFeet.size(), 1u);
    ASSERT_EQ(rightFeet.size(), 1u);
    EXPECT_EQ(leftHands[0]->object().name(), "HandL");
    EXPECT_EQ(rightHands[0]->object().name(), "HandR");
    EXPECT_EQ(leftFeet[0]->object().name(), "FootL");
    EXPECT_EQ(rightFeet[0]->object().name(), "FootR");
}

TEST_P(PlayerFighter, EveryClipOfTheControllerBindsToTheRig) {
    // The sink has to exist before the spawn, or the messages would be missed. SetUp already
    // spawned one fighter, so a second is made here to bind the clips again while the log is being
    // captured.
    BufferSink log;
    SceneObject* fresh = SpawnTemplate(GetParam(), Vec3(5, 0, 0));
    ASSERT_NE(fresh, nullptr);
    Frames(1);
    for (const std::string& line : log.Lines()) {
        // These phrases have to match the wording of the engine's binding messages. If that
        // wording changes, change them here too, since the loop looks for nothing else.
        EXPECT_EQ(line.find("animation clip"), std::string::npos) << line;
        EXPECT_EQ(line.find("no object"), std::string::npos) << line;
    }
    EXPECT_EQ(fresh->GetComponent<Animator>()->currentStateName(), "Idle");
}

TEST_P(PlayerFighter, EveryBlowStrikesAheadOfTheFighterWithTheLimbItsHitDataNames) {
    const std::map<BodyPart, const char*> limbs = {
        {BodyPart::LeftHand, "Hips/Spine/Chest/ShoulderL/ElbowL/HandL"},
        {BodyPart::RightHand, "Hips/Spine/Chest/ShoulderR/ElbowR/HandR"},
        {BodyPart::Leftfoot, "Hips/HipL/KneeL/FootL"},
        {BodyPart::RightFoot, "Hips/HipR/KneeR/FootR"}};
    // Walks all states of the controller, armed attacks included, so a new clip with a Check4Hit
    // event is covered without being listed here.
    for (const AnimatorState& state : animator->controller->states) {
        for (const ClipEvent& event : state.clip->events) {
            if (event.function != "Check4Hit")
                continue;
            SCOPED_TRACE(state.name + " at " + std::to_string(event.time));
            // The reference cast and std::get throw if the event carries anything but hit data,
            // and limbs.at throws for a body part missing from the map. Each ends the test with an
            // error.
            const auto& hit =
                dynamic_cast<const HitData&>(*std::get<std::shared_ptr<Asset>>(event.arg.value));
            PlayTo(state.name, event.time);
            const Vec3 limb = InFighterSpace(*fighter->Find(limbs.at(hit.bodyPart)));
            // The striking limb is the one thrown forward, at body height, reaching toward an enemy
            // standing at the blow's distance.
            EXPECT_GT(limb.z, 0.4f);
            EXPECT_GT(limb.y, 0.5f);
            EXPECT_LT(limb.y, 2.0f);
            for (const auto& [part, path] : limbs) {
                if (part == hit.bodyPart)
                    continue;
                // The striking limb may trail another by up to 5 cm. At z 0.50 it passes beside a
                // limb at 0.54, since 0.49 is less, but fails beside one at 0.56, where the bound
                // is 0.51.
                EXPECT_GT(limb.z, InFighterSpace(*fighter->Find(path)).z - 0.05f)
                    << path << " reaches farther";
            }
        }
    }
}

TEST_P(PlayerFighter, TheKnifeLeavesTheHandOutsideTheFightersBody) {
    const auto& controller = *animator->controller;
    const AnimationClip& clip =
        *controller.states[static_cast<size_t>(controller.FindState(Animator::StringToHash("Throw")))].clip;
    ASSERT_EQ(clip.events.size(), 1u);
    // Poses the fighter at the moment the throw event is due, so the hand is measured where it is
    // at the release.
    PlayTo("Throw", clip.events[0].time);
    const Vec3 hand = InFighterSpace(*fighter->Find("Hips/Spine/Chest/ShoulderR/ElbowR/HandR"));
    const auto* body = fighter->GetComponent<CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    // The distance is measured flat on the ground plane from the fighter's root, so a hand raised
    // high above the body doesn't count as clear of it. With a radius of 0.3 the hand would have
    // to be more than 0.4 out.
    EXPECT_GT(std::hypot(hand.x, hand.z), body->radius + 0.1f)
        << "a knife spawned inside the thrower hits it";
    EXPECT_GT(hand.y, 1.1f);
}

TEST_P(PlayerFighter, FinisherPointsStandAheadAndThePistolStartsHolstered) {
    auto* player = fighter->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    struct Point {
        Transform* enemy;
        Transform* lookAt;
    };
    // Each pair belongs to one finisher: where the enemy is placed and what the camera looks at.
    // All three must meet the same limits.
    const Point points[] = {{player->PowerShotEnemyPosition(), player->PowerShotCameraLookAt()},
                            {player->PunchLastAttackEnemyPosition(), player->PunchLastAttackCameraLookAt()},
                            {player->KickLastAttackEnemyPosition(), player->KickLastAttackCameraLookAt()}};
    for (const Point& p : points) {
        ASSERT_NE(p.enemy, nullptr);
        ASSERT_NE(p.lookAt, nullptr);
        const Vec3 enemy = InFighterSpace(p.enemy->object());
        EXPECT_GE(enemy.z, 1.0f);
        EXPECT_LE(enemy.z, 1.3f);
        EXPECT_NEAR(enemy.x, 0, 0.05f);
        EXPECT_NEAR(enemy.y, 0, 0.05f);
        // forward() is compared along the world's z, which works because the fighter was spawned
        // unrotated and faces +z. An enemy turned exactly toward it gives -1, and -0.99 allows
        // about 8 degrees of error.
        EXPECT_LT(p.enemy->forward().z, -0.99f) << "the placed enemy faces the fighter";
        const Vec3 look = InFighterSpace(p.lookAt->object());
        EXPECT_GT(look.y, 1.0f);
        EXPECT_LT(look.y, 1.6f);
        EXPECT_GT(look.z, 0.0f);
        // The camera's target lies between the two fighters, so it stays short of the enemy.
        EXPECT_LT(look.z, enemy.z);
    }
    ASSERT_TRUE(player->handPistol && player->sidePistol && player->muzzleEffect);
    EXPECT_FALSE(player->handPistol->activeInHierarchy());
    EXPECT_TRUE(player->sidePistol->activeInHierarchy());
    // Calls the handlers by the same names the PowerPunch clip uses for its events, which tests
    // the swap of the pistols without playing the clip.
    InvokeOnComponents(*fighter, "ShowPistol");
    InvokeOnComponents(*fighter, "MuzzleEffect");
    EXPECT_TRUE(player->handPistol->activeInHierarchy());
    EXPECT_TRUE(player->muzzleEffect->activeInHierarchy());
    EXPECT_FALSE(player->sidePistol->activeInHierarchy());
    const SceneObject* hand = fighter->Find("Hips/Spine/Chest/ShoulderR/ElbowR/HandR");
    const SceneObject* up = player->muzzleEffect.Get();
    while (up && up != hand) up = up->parent();
    // The climb stops at the hand or runs out of parents. In the second case up is null and the
    // comparison fails.
    EXPECT_EQ(up, hand) << "the muzzle flash rides on the hand";
}

// Whether `object` hangs somewhere under `ancestor`.
bool Under(const SceneObject* object, const SceneObject* ancestor) {
    // The search starts at the parent, so an object is not under itself. A null object gives
    // false, and so does a null ancestor, because the loop ends before null could match. A bone
    // that Find can't locate therefore fails the caller's check.
    for (const SceneObject* up = object ? object->parent() : nullptr; up; up = up->parent())
        if (up == ancestor)
            return true;
    return false;
}

TEST_P(PlayerFighter, CarriesTheWeaponKeysWithAHoldInTheRightFistAndAHolsterOnTheBack) {
    const auto* equip = fighter->GetComponent<EquipMaster>();
    const auto* collect = fighter->GetComponent<CollectMeleeControl>();
    ASSERT_NE(equip, nullptr);
    ASSERT_NE(collect, nullptr);
    ASSERT_TRUE(equip->orignalWeaponEquipPoint && equip->dummyWeaponEquipPoint);
    EXPECT_EQ(collect->rightHandHolder.Get(), equip->orignalWeaponEquipPoint.Get())
        << "a weapon picked up lands where drawing puts it";
    EXPECT_TRUE(Under(equip->orignalWeaponEquipPoint.Get(),
                      fighter->Find("Hips/Spine/Chest/ShoulderR/ElbowR/HandR")));
    EXPECT_TRUE(Under(equip->dummyWeaponEquipPoint.Get(), fighter->Find("Hips/Spine/Chest")));
    // Being under the chest bone doesn't say on which side, so the position is checked too:
    // negative z is behind the fighter.
    EXPECT_LT(InFighterSpace(*equip->dummyWeaponEquipPoint).z, -0.1f) << "the holster is behind the torso";
    const auto* melee = fighter->GetComponent<MeleeManager>();
    ASSERT_NE(melee, nullptr);
    const MoveSet* unarmed = nullptr;
    const MoveSet* armed = nullptr;
    // The sets are matched by id and not by their place in the list, so reordering them is
    // harmless.
    for (const MoveSet& set : melee->moveSets) {
        if (set.id == MeleeManager::kUnarmed)
            unarmed = &set;
        if (set.id == 1)
            armed = &set;
    }
    ASSERT_TRUE(unarmed && armed) << "move sets 0 and 1";
    EXPECT_GT(armed->staminaCost, unarmed->staminaCost) << "a swing of steel tires more than a punch";
}

// The templates are listed before the tests run, and each gets the full set of PlayerFighter
// tests. A new fighter file that uses the player's controller is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Shipped, PlayerFighter, ::testing::ValuesIn(PlayerFighterTemplates()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             // Turns "templates/fighters/x.json" into "x". GoogleTest accepts only
                             // letters, digits and underscores in these names and requires them to
                             // be unique, so the template's file name must keep to that.
                             return fs::path(param.param).stem().string();
                         });

// --- Each fighter in the level scene, fighting ------------------------------------------------

// The shipped level scene with the selected fighter spawned by the match, and one enemy placed
// in front of it by the test, so the fighter's own clips carry its blows.
class PlayerFighterInTheLevel : public ShippedContent, public ::testing::WithParamInterface<int> {
protected:
    PlayerFighterInTheLevel() { engine.GetSystem<Input>()->AddSource(keys); }
    // The input system holds on to the source, so it is removed while both still exist: keys is
    // destroyed right after this body, and the engine, a member of the base class, only later.
    ~PlayerFighterInTheLevel() override { engine.GetSystem<Input>()->RemoveSource(keys); }

    void SetUp() override {
        // Both preferences are set before the scene loads, so the match already finds them when it
        // spawns the selected fighter.
        engine.prefs().SetInt("level", 1);
        engine.prefs().SetInt("selectedCharacter", GetParam());
        Status loaded = engine.scenes().LoadSceneNow("5_Levels");
        ASSERT_TRUE(loaded) << loaded.error();
        Frames(2);
        ASSERT_NE(GameManager::Instance, nullptr);
        fighter = GameManager::Instance->player.Get();
        ASSERT_NE(fighter, nullptr);
        SceneObject& e = engine.scenes().active()->CreateObject("Sparring");
        e.SetTag("Enemy");
        // With its centre at 0.9 and a height of 1.8, the capsule spans from 0 to 1.8 above the
        // object's origin, so an enemy placed at the fighter's position stands on the same ground.
        e.AddComponent<CapsuleCollider>().center = {0, 0.9f, 0};
        e.GetComponent<CapsuleCollider>()->height = 1.8f;
        e.GetComponent<CapsuleCollider>()->radius = 0.4f;
        e.AddComponent<EnemyHealth>().name = "SPARRING";
        enemy = &e.AddComponent<EnemyAI>();
        // A block could turn a blow that lands into no damage, and the tests count exact health.
        enemy->useBlock = false;
        Frames(1);
    }
    // Stands the enemy `d` units straight ahead of the fighter, facing it.
    void PlaceEnemy(float d) {
        // Works from the fighter's present position and heading, so it can be called again after a
        // blow has moved the fighter. The frame at the end lets the engine run once with the enemy
        // in its new place.
        const Transform& at = fighter->transform();
        enemy->transform().SetPosition(at.position() + at.forward() * d);
        enemy->transform().SetRotation(math::LookRotation(-at.forward()));
        Frames(1);
    }
    int EnemyHealthNow() const { return enemy->GetComponent<EnemyHealth>()->health; }
    // The tap is queued first and the frame then reads it, so the press has been handled when this
    // returns.
    void Tap(KeyCode key) {
        keys.Tap(key);
        Frames(1);
    }

    ScriptedInput keys;
    SceneObject* fighter = nullptr;
    EnemyAI* enemy = nullptr;
};

TEST_P(PlayerFighterInTheLevel, EveryAttackKeyLandsOneBlowAtFightingRange) {
    struct Case {
        KeyCode key;
        const char* attack;
    };
    const Case cases[] = {{KeyCode::Mouse0, "weak attack"},
                          {KeyCode::Alpha2, "kick"},
                          {KeyCode::Alpha3, "punch combo 1"},
                          {KeyCode::Alpha4, "punch combo 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack);
        // The enemy is put back for each case because an earlier blow may have shifted either of
        // them.
        PlaceEnemy(1.6f);
        const int before = EnemyHealthNow();
        Tap(c.key);
        Seconds(1.3f);
        // The combo clips carry two impacts each, yet the loss must be the same 10 as for a single
        // blow. Comparing with the health just before the key lets the cases share one enemy,
        // which falls from 100 to 60 over the four.
        EXPECT_EQ(EnemyHealthNow(), before - 10) << "one landed blow per target selection";
        EXPECT_EQ(fighter->GetComponent<Player>()->playerSate, PlayerSate::Non) << "back in the idle";
    }
}

TEST_P(PlayerFighterInTheLevel, AJabFallsShortOfAnEnemyBeyondItsReach) {
    PlaceEnemy(2.6f);
    Tap(KeyCode::Mouse0);
    Seconds(1.0f);
    // 100 is the enemy's full health, so even a partial hit would show.
    EXPECT_EQ(EnemyHealthNow(), 100);
}

TEST_P(PlayerFighterInTheLevel, TheThrownKnifeFliesFromTheHandIntoTheEnemyAhead) {
    // At 3.0 the enemy is out of reach of a punch or kick, whose limit is 2.2, so the loss of 5
    // has to come from the knife.
    PlaceEnemy(3.0f);
    Tap(KeyCode::Alpha5);
    Seconds(1.0f);
    EXPECT_EQ(EnemyHealthNow(), 95) << "the knife strikes for 5";
}

// Range leaves out its end, so this runs selectedCharacter 0, 1, 2 and 3. A fifth fighter needs a
// higher bound here, unlike the template list above, which grows by itself.
INSTANTIATE_TEST_SUITE_P(ShopOrder, PlayerFighterInTheLevel, ::testing::Range(0, 4));

// --- The roster, the effects and the knife -----------------------------------------------

using PlayerRoster = ShippedContent;

TEST_F(PlayerRoster, FightersCarryDisplayNamesOfTheirOwn) {
    const auto fighters = PlayerFighterTemplates();
    ASSERT_GE(fighters.size(), 4u);
    std::set<std::string> names;
    for (const std::string& path : fighters) {
        SceneObject* fighter = SpawnTemplate(path);
        ASSERT_NE(fighter, nullptr) << path;
        auto* health = fighter->GetComponent<PlayerHealth>();
        ASSERT_NE(health, nullptr) << path;
        EXPECT_FALSE(health->name.empty()) << path;
        names.insert(health->name);
    }
    // The set merges equal names, so two fighters sharing one would leave it smaller than the
    // list: 3 names for 4 fighters.
    EXPECT_EQ(names.size(), fighters.size());
}

TEST_F(PlayerRoster, TheLevelSceneOffersEveryFighterOnce) {
    std::vector<std::string> listed;
    const Json scene = ReadContent("scenes/5_Levels.scene.json");
    for (const Json& object : scene["objects"])
        for (const Json& component : object.value("components", Json::array()))
            if (component.value("type", "") == "GameManager")
                listed = component["players"];
    // The scene may list the fighters in any order, so a sorted copy is compared. Sorting keeps
    // duplicates, so a fighter listed twice fails just as a missing one does.
    std::vector<std::string> sorted = listed;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, PlayerFighterTemplates()) << "a fighter missing from the shop, or listed twice";
}

TEST_F(PlayerRoster, EveryEffectBurstsAndThenRemovesItself) {
    for (const auto& entry : fs::directory_iterator(fs::path(FISTFALL_CONTENT_DIR) / "templates/effects")) {
        const std::string path = "templates/effects/" + entry.path().filename().string();
        SCOPED_TRACE(path);
        SceneObject* effect = SpawnTemplate(path, Vec3(0, 1, 0));
        ASSERT_NE(effect, nullptr);
        // The raw pointer can't tell whether the effect still exists, and it must not be used
        // after the long wait. This reference turns false once the object is gone.
        const Ref<SceneObject> alive = effect;
        Frames(1);
        ASSERT_NE(effect->GetComponent<ParticleSystem>(), nullptr);
        EXPECT_GT(effect->GetComponent<ParticleSystem>()->particleCount(), 0);
        Seconds(2.5f);
        EXPECT_FALSE(alive) << "still there after its particles died";
    }
}

TEST_F(PlayerRoster, TheKnifeIsASmallSweptBodyThatTumbles) {
    SceneObject* knife = SpawnTemplate("templates/knife.json", Vec3(0, 1, 0));
    ASSERT_NE(knife, nullptr);
    auto* body = knife->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->continuousCollision);
    EXPECT_FALSE(body->useGravity);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_NE(knife->GetComponent<Collider>(), nullptr);
    SceneObject* spin = knife->Find("Spin");
    ASSERT_NE(spin, nullptr);
    // The first frames let the spin get going before the reference pose is taken.
    Frames(3);
    const Quat before = spin->transform().localRotation();
    Frames(3);
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    // The dot product is the cosine of half the angle between the poses, so staying below 0.999
    // takes a turn of a little over 5 degrees in 3 frames, roughly 100 degrees a second.
    EXPECT_LT(std::abs(glm::dot(before, spin->transform().localRotation())), 0.999f)
        << "the blade does not turn";
}

}  // namespace
}  // namespace ff

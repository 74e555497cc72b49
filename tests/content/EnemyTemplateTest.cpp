// Every enemy kind of the game's content, spawned on its own: the body the behaviour needs, the
// rig its clips are keyed against, blows that reach from where it stops, and a controller that
// answers every parameter and state the enemy's code uses.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/EngineSystems.h"
#include "combat/EnemyAI.h"
#include "combat/EnemyHealth.h"
#include "combat/HitData.h"
#include "combat/LeftFoot.h"
#include "combat/LeftHand.h"
#include "combat/RightFoot.h"
#include "combat/RightHand.h"
#include "core/SetEnemyState.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/BlobShadow.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

// Spawns enemy templates from the content into a small scene without a fight and checks them
// against what the enemy code relies on. The fixture gathers the template paths and builds the
// scene; a test then either reads components, clips and controller as data, or sets animator
// parameters, runs frames and looks where the controller went. The outcome is read in two places,
// the animator's state name and the state held by EnemyAI. Tests that run timed cases destroy each
// enemy and run a frame before the next spawn. The bone paths here start below the enemy's root.
const char* const kBones[] = {
    "Hips",
    "Hips/Spine",
    "Hips/Spine/Chest",
    "Hips/Spine/Chest/Neck",
    "Hips/Spine/Chest/Neck/Head",
    "Hips/Spine/Chest/ShoulderL",
    "Hips/Spine/Chest/ShoulderL/ElbowL",
    "Hips/Spine/Chest/ShoulderL/ElbowL/HandL",
    "Hips/Spine/Chest/ShoulderR",
    "Hips/Spine/Chest/ShoulderR/ElbowR",
    "Hips/Spine/Chest/ShoulderR/ElbowR/HandR",
    "Hips/HipL",
    "Hips/HipL/KneeL",
    "Hips/HipL/KneeL/FootL",
    "Hips/HipR",
    "Hips/HipR/KneeR",
    "Hips/HipR/KneeR/FootR",
};

// A floor, the match controller with a stand-in player far off, and a level roster. The fight
// never starts, so the enemies' own behaviour leaves their animators to the tests.
class EnemyTemplateTest : public ::testing::Test {
protected:
    // SetUp already reads the content and loads a scene, so the systems are added here, before it
    // runs.
    EnemyTemplateTest() { AddEngineSystems(engine); }

    void SetUp() override {
        // The kinds come from the content folder, so a new enemy file is covered by each test that
        // loops over them. Paths containing "standin" are left out.
        for (const auto& path : engine.content().Files("templates/enemies", ".json"))
            if (path.find("standin") == std::string::npos)
                kinds.push_back(path);
        ASSERT_GE(kinds.size(), 4u) << "the game has at least four kinds of enemy";
        engine.scenes().RegisterScene("yard", [](Scene& scene) {
            auto& match = scene.CreateObject("GameManager").AddComponent<GameManager>();
            SceneObject& stage = scene.CreateObject("Stage");
            // The surface takes only objects below its own, which is why the floor is made a child
            // of Stage.
            stage.AddComponent<NavMeshSurface>().childrenOnly = true;
            SceneObject& floor = stage.CreateChild("Floor");
            // The box is 0.2 thick and centred at -0.1, which puts its top at y 0, the height at
            // which enemies are spawned.
            floor.transform().SetLocalPosition({0, -0.1f, 0});
            floor.AddComponent<BoxCollider>().size = {30, 0.2f, 30};
            scene.CreateObject("Level").AddComponent<LevelData>();
            // Spawned under an object of the scene being built, so that it belongs to that scene.
            match.player = Spawn(*Engine::Current().content().LoadTemplate("templates/fighters/rico.json"),
                                 Vec3(0, 0, -10), Quat(1, 0, 0, 0), &scene.CreateObject("Fighters"));
        });
        // The scene's builder runs during this load, so a fault in it ends the setup here, before
        // a test asks for "/Level".
        Status loaded = engine.scenes().LoadSceneNow("yard");
        ASSERT_TRUE(loaded) << loaded.error();
    }

    // Needs the loaded yard, as the enemy goes under its "/Level" object. It appears at the
    // origin, ten units from the player, and the reference holds until the enemy is destroyed.
    SceneObject& SpawnKind(const std::string& path) {
        SceneObject* enemy = Spawn(*engine.content().LoadTemplate(path), Vec3(0), Quat(1, 0, 0, 0),
                                   engine.scenes().FindObject("/Level"));
        return *enemy;
    }
    void Seconds(double s) {
        // Counts in frames of a sixtieth of a second, rounded to the nearest: 0.8 gives 48 and 2.5
        // gives 150. The added half keeps a product just under a whole number from losing a frame.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Frame();
    }

    Engine engine;
    std::vector<std::string> kinds;
};

// The limb a blow strikes with, as the enemy finds it: the first marker of its kind in the rig.
Transform* Limb(SceneObject& enemy, BodyPart part) {
    // Stays null when the rig lacks the marker or the part is none of the four below, and the
    // function then returns null for the caller to check. Inactive objects are searched as well.
    Component* marker = nullptr;
    switch (part) {
        case BodyPart::LeftHand:
            marker = enemy.GetComponentInChildren<LeftHand>(true);
            break;
        case BodyPart::RightHand:
            marker = enemy.GetComponentInChildren<RightHand>(true);
            break;
        case BodyPart::Leftfoot:
            marker = enemy.GetComponentInChildren<LeftFoot>(true);
            break;
        case BodyPart::RightFoot:
            marker = enemy.GetComponentInChildren<RightFoot>(true);
            break;
    }
    return marker ? &marker->transform() : nullptr;
}

// Returns the first SetEnemyState among the state's hooks, passing over hooks of other types, or
// null if there is none. The hook still belongs to the state, so the pointer is good only as long
// as the controller lives.
const SetEnemyState* HookOf(const AnimatorState& state) {
    for (const auto& hook : state.hooks.hooks)
        if (auto* set = dynamic_cast<const SetEnemyState*>(hook.get()))
            return set;
    return nullptr;
}

// Gives one entry per "Check4Hit" event, in the clip's order. An event without hit data still gets
// an entry, a null one, so the size counts the impacts and a null shows which of them is
// incomplete.
std::vector<const HitData*> HitsOf(const AnimationClip& clip) {
    std::vector<const HitData*> hits;
    for (const auto& event : clip.events) {
        if (event.function != "Check4Hit")
            continue;
        // Null when the argument holds something other than an asset. The cast below also gives
        // null for an empty pointer or an asset of another type.
        const auto* asset = std::get_if<std::shared_ptr<Asset>>(&event.arg.value);
        hits.push_back(asset ? dynamic_cast<const HitData*>(asset->get()) : nullptr);
    }
    return hits;
}

TEST_F(EnemyTemplateTest, EveryKindCarriesTheBodyTheBehaviourNeeds) {
    for (const auto& path : kinds) {
        SCOPED_TRACE(path);
        SceneObject& enemy = SpawnKind(path);
        EXPECT_EQ(enemy.tag(), "Enemy");
        EXPECT_NE(enemy.GetComponent<CapsuleCollider>(), nullptr);
        EXPECT_NE(enemy.GetComponent<AudioSource>(), nullptr);
        EXPECT_NE(enemy.GetComponent<CameraImpulseSource>(), nullptr);
        EXPECT_NE(enemy.GetComponent<BlobShadow>(), nullptr);
        EXPECT_NE(enemy.GetComponent<EnemyAI>(), nullptr);
        const auto* health = enemy.GetComponent<EnemyHealth>();
        // EXPECT lets one run report several absent parts; ASSERT stands where the next line reads
        // through the pointer. A failed ASSERT also ends the test for the kinds still to come.
        ASSERT_NE(health, nullptr);
        EXPECT_FALSE(health->name.empty()) << "the enemy bar names the enemy";
        const auto* agent = enemy.GetComponent<NavAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_GT(agent->speed, 0);
        EXPECT_EQ(agent->stoppingDistance, 0) << "the behaviour stops the agent itself at its attack range";
        const auto* animator = enemy.GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_NE(animator->controller, nullptr);
    }
}

TEST_F(EnemyTemplateTest, RigHasEveryBoneAndOneMarkerPerLimbOnItsBone) {
    struct MarkerCase {
        BodyPart part;
        const char* bone;
    };
    const MarkerCase markers[] = {
        {BodyPart::LeftHand, "Hips/Spine/Chest/ShoulderL/ElbowL/HandL"},
        {BodyPart::RightHand, "Hips/Spine/Chest/ShoulderR/ElbowR/HandR"},
        {BodyPart::Leftfoot, "Hips/HipL/KneeL/FootL"},
        {BodyPart::RightFoot, "Hips/HipR/KneeR/FootR"},
    };
    for (const auto& path : kinds) {
        SCOPED_TRACE(path);
        SceneObject& enemy = SpawnKind(path);
        // Find is given the whole path, so a bone hung under the wrong parent is reported as well
        // as an absent one.
        for (const char* bone : kBones) EXPECT_NE(enemy.Find(bone), nullptr) << bone;
        // Kinds may differ in looks, but their hips must sit between 0.94 and 0.96 above the root,
        // as the clips are keyed against one rig.
        EXPECT_NEAR(enemy.Find("Hips")->transform().localPosition().y, 0.95f, 0.01f);
        std::vector<LeftHand*> left;
        std::vector<RightHand*> right;
        std::vector<LeftFoot*> leftFeet;
        std::vector<RightFoot*> rightFeet;
        enemy.GetComponentsInChildren<LeftHand>(left, true);
        enemy.GetComponentsInChildren<RightHand>(right, true);
        enemy.GetComponentsInChildren<LeftFoot>(leftFeet, true);
        enemy.GetComponentsInChildren<RightFoot>(rightFeet, true);
        // The total alone would accept two left hands and no right one. Together with the loop
        // below, which needs each sort to be present, four leaves no room for a double.
        EXPECT_EQ(left.size() + right.size() + leftFeet.size() + rightFeet.size(), 4u)
            << "one marker per limb";
        for (const MarkerCase& m : markers) {
            Transform* limb = Limb(enemy, m.part);
            ASSERT_NE(limb, nullptr) << m.bone;
            // Compares the objects themselves, so a marker on a child of the bone fails even
            // though it would move with the bone.
            EXPECT_EQ(&limb->object(), enemy.Find(m.bone)) << m.bone;
        }
    }
}

TEST_F(EnemyTemplateTest, EveryClipBindsToEveryRigWithoutMissingBones) {
    // Created before the first spawn, so that what any kind logs along the way is there for the
    // check at the end.
    BufferSink log;
    for (const auto& path : kinds) {
        SCOPED_TRACE(path);
        SceneObject& enemy = SpawnKind(path);
        auto* animator = enemy.GetComponent<Animator>();
        // Every state once, so that each clip is sampled on this rig.
        for (const auto& state : animator->controller->states) {
            // A fade of zero length leaves no blend with the state before, so the single frame
            // after it samples this state's clip.
            animator->CrossFade(state.name, 0);
            engine.Frame();
        }
    }
    // A missing bone shows only as a log line, recognised by the words "animation clip". The
    // wording here has to stay in step with the message the animation code writes.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("animation clip"), std::string::npos) << line;
}

TEST_F(EnemyTemplateTest, EveryAttackLandsOneBlowThatReachesFromWhereTheEnemyStops) {
    for (const auto& path : kinds) {
        SCOPED_TRACE(path);
        SceneObject& enemy = SpawnKind(path);
        const auto* ai = enemy.GetComponent<EnemyAI>();
        const auto& controller = *enemy.GetComponent<Animator>()->controller;
        int attacks = 0;
        for (const auto& state : controller.states) {
            // Attacks are found by the state their hook announces and not by name, so an attack
            // state with a new name is covered without a change here.
            const SetEnemyState* hook = HookOf(state);
            if (!hook || hook->enemyState != EnemyStates::Attacking)
                continue;
            SCOPED_TRACE(state.name);
            ++attacks;
            ASSERT_NE(state.clip, nullptr);
            // The time the player sees, which depends on the state's speed too: a clip of 1.2
            // seconds at speed 2 lasts 0.6.
            const float seconds = state.clip->length / state.speed;
            EXPECT_GE(seconds, 0.4f) << "a blow needs anticipation the player can read";
            EXPECT_LE(seconds, 1.0f) << "an attack stays snappy";
            const auto hits = HitsOf(*state.clip);
            // Must come before the lines that read hits[0], as a clip without an impact gives an
            // empty list.
            ASSERT_EQ(hits.size(), 1u) << "one impact per attack";
            ASSERT_NE(hits[0], nullptr) << "the impact event carries hit data";
            EXPECT_GE(hits[0]->attackDistance, ai->minDistance)
                << "the blow reaches from where the enemy stops";
            EXPECT_NE(hits[0]->hitSound, nullptr);
            EXPECT_NE(hits[0]->particals, nullptr);
            // The blow is struck from the limb named in its hit data, so the rig must carry that
            // limb's marker.
            EXPECT_NE(Limb(enemy, hits[0]->bodyPart), nullptr);
        }
        // With fewer attack states than ids, a draw could name an attack that the controller does
        // not have.
        EXPECT_EQ(attacks, 5) << "\"attackId\" draws 1 to 5";
    }
}

TEST_F(EnemyTemplateTest, DeathClipHandsTheFightOnAfterTheFall) {
    for (const auto& path : kinds) {
        SCOPED_TRACE(path);
        const auto& controller = *SpawnKind(path).GetComponent<Animator>()->controller;
        const int death = controller.FindState(Animator::StringToHash("Death"));
        // A state that is not found gives a negative index, which the cast to size_t below would
        // turn into a huge one.
        ASSERT_GE(death, 0);
        const auto& clip = *controller.states[static_cast<size_t>(death)].clip;
        // Counted and not just looked for, since a second event would hand the fight on twice.
        int handOvers = 0;
        for (const auto& event : clip.events)
            if (event.function == "CheckForNextEnemies") {
                ++handOvers;
                // Event times are measured within the clip, so in a clip of 2 seconds the event
                // must come later than 1 second.
                EXPECT_GT(event.time, 0.5f * clip.length) << "only once the body is down";
            }
        EXPECT_EQ(handOvers, 1);
    }
}

TEST_F(EnemyTemplateTest, ControllerDefinesEveryParameterTheEnemyCodeSets) {
    struct ParameterCase {
        const char* name;
        AnimatorParameterType type;
    };
    // The type matters as much as the name, because the enemy code sets each parameter with the
    // call for its type. The lookup goes by a hash of the name, so spelling and capitals must
    // match exactly.
    const ParameterCase parameters[] = {
        {"FightIdleId", AnimatorParameterType::Float},  {"UseIdle", AnimatorParameterType::Bool},
        {"ChangeIdle", AnimatorParameterType::Trigger}, {"IdleId", AnimatorParameterType::Float},
        {"DwarfId", AnimatorParameterType::Float},      {"walk", AnimatorParameterType::Bool},
        {"walkBack", AnimatorParameterType::Bool},      {"attack", AnimatorParameterType::Trigger},
        {"attackId", AnimatorParameterType::Int},       {"SmallHit_ReactionId", AnimatorParameterType::Int},
        {"SmallHit", AnimatorParameterType::Trigger},   {"TriggerReaction", AnimatorParameterType::Trigger},
        {"HitDirection", AnimatorParameterType::Int},   {"block", AnimatorParameterType::Trigger},
        {"death", AnimatorParameterType::Trigger},
    };
    for (const auto& path : kinds) {
        SCOPED_TRACE(path);
        const auto& controller = *SpawnKind(path).GetComponent<Animator>()->controller;
        for (const ParameterCase& p : parameters) {
            const int index = controller.FindParameter(Animator::StringToHash(p.name));
            ASSERT_GE(index, 0) << p.name;
            EXPECT_EQ(controller.parameters[static_cast<size_t>(index)].type, p.type) << p.name;
        }
        // Entering a state without this hook would tell EnemyAI nothing, leaving it with the value
        // from the state before.
        for (const auto& state : controller.states)
            EXPECT_NE(HookOf(state), nullptr) << state.name << " has no hook";
    }
}

// One thing the enemy's code does to its animator, and where the controller must then be.
struct DriveCase {
    const char* what;
    std::function<void(Animator&)> act;
    // The animator state expected 0.1 seconds after the action.
    const char* state;
    // What EnemyAI must hold at the same moment. A block counts as Reaction, and the finishers
    // already count as Death while their own clip plays.
    EnemyStates hooked;
};

TEST_F(EnemyTemplateTest, ControllerAnswersEachCommandWithTheStateAndHookTheBehaviourExpects) {
    // Builds an action that sets the integer choosing the variant, if there is one, and then the
    // trigger. Both are set between two frames, so the controller sees them together. The copied
    // pointers refer to string literals, which outlive the lambda.
    const auto trigger = [](const char* name, const char* intName, int value) {
        return [=](Animator& a) {
            if (intName)
                a.SetInteger(intName, value);
            a.SetTrigger(name);
        };
    };
    // Goes to a state by name without a trigger. The check comes 0.1 seconds into this
    // quarter-second fade, so the target must count as the current state while the blend is still
    // running.
    const auto fade = [](const char* state) { return [=](Animator& a) { a.CrossFade(state, 0.25f); }; };
    // HitDirection is an angle in degrees: 0 front, 90 right, -90 left, 180 behind. FightIdleId
    // picks among the fight idles, where 0 is the plain one and 0.8 the taunt.
    const DriveCase cases[] = {
        {"attack 1", trigger("attack", "attackId", 1), "Attack1", EnemyStates::Attacking},
        {"attack 3", trigger("attack", "attackId", 3), "Attack3", EnemyStates::Attacking},
        {"attack 5", trigger("attack", "attackId", 5), "Attack5", EnemyStates::Attacking},
        {"small hit 1", trigger("SmallHit", "SmallHit_ReactionId", 1), "SmallHit1", EnemyStates::Reaction},
        {"small hit 2", trigger("SmallHit", "SmallHit_ReactionId", 2), "SmallHit2", EnemyStates::Reaction},
        {"big hit front", trigger("TriggerReaction", "HitDirection", 0), "BigHitFront",
         EnemyStates::Reaction},
        {"big hit right", trigger("TriggerReaction", "HitDirection", 90), "BigHitRight",
         EnemyStates::Reaction},
        {"big hit left", trigger("TriggerReaction", "HitDirection", -90), "BigHitLeft",
         EnemyStates::Reaction},
        {"big hit behind", trigger("TriggerReaction", "HitDirection", 180), "BigHitBehind",
         EnemyStates::Reaction},
        {"block", trigger("block", nullptr, 0), "Block", EnemyStates::Reaction},
        {"death", trigger("death", nullptr, 0), "Death", EnemyStates::Death},
        {"walk", [](Animator& a) { a.SetBool("walk", true); }, "Walk", EnemyStates::Walk},
        {"walk back", [](Animator& a) { a.SetBool("walkBack", true); }, "WalkBack", EnemyStates::WalkBack},
        {"fight idle variant", [](Animator& a) { a.SetFloat("FightIdleId", 0.8f); }, "FightIdleTaunt",
         EnemyStates::Idle},
        {"punch finisher", fade("PunchLastAttackReaction"), "PunchLastAttackReaction", EnemyStates::Death},
        {"kick finisher", fade("KickLastAttackReaction"), "KickLastAttackReaction", EnemyStates::Death},
        {"power shot", fade("PowerShotReaction"), "PowerShotReaction", EnemyStates::Death},
    };
    for (const auto& path : kinds) {
        for (const DriveCase& c : cases) {
            SCOPED_TRACE(path + ": " + c.what);
            SceneObject& enemy = SpawnKind(path);
            auto& animator = *enemy.GetComponent<Animator>();
            auto& ai = *enemy.GetComponent<EnemyAI>();
            // Lets the enemy's start-up code run first, so that the values below replace what it
            // set and not the other way round.
            engine.Frame();
            animator.SetBool("UseIdle", false);
            animator.SetFloat("FightIdleId", 0);
            // Gives the controller 48 frames to settle. Each case has to begin in the plain fight
            // idle, or the transition seen afterwards would not be the one under test.
            Seconds(0.8);
            ASSERT_EQ(animator.currentStateName(), "FightIdleId");
            c.act(animator);
            // Six frames: enough for the transition to be taken, yet well short of the 0.4 seconds
            // that the shortest allowed attack lasts.
            Seconds(0.1);
            EXPECT_EQ(animator.currentStateName(), c.state);
            EXPECT_EQ(ai.enemyStates, c.hooked);
            // Otherwise the next enemy would be spawned on top of this one. The frame afterwards
            // lets the removal finish, and neither animator nor ai may be used from here on.
            Destroy(enemy);
            engine.Frame();
        }
    }
}

TEST_F(EnemyTemplateTest, AttacksAndReactionsReturnToTheFightIdleAndDeathStaysDown) {
    struct ReturnCase {
        const char* trigger;
        const char* intName;
        int value;
        // Whether the enemy must be back in a fight idle by the end of the wait; false only for
        // death.
        bool returns;
    };
    const ReturnCase cases[] = {
        {"attack", "attackId", 2, true},
        {"attack", "attackId", 4, true},
        {"SmallHit", "SmallHit_ReactionId", 1, true},
        {"TriggerReaction", "HitDirection", 90, true},
        {"block", nullptr, 0, true},
        {"death", nullptr, 0, false},
    };
    for (const auto& path : kinds) {
        for (const ReturnCase& c : cases) {
            SCOPED_TRACE(path + ": " + c.trigger + " " + std::to_string(c.value));
            SceneObject& enemy = SpawnKind(path);
            auto& animator = *enemy.GetComponent<Animator>();
            auto& ai = *enemy.GetComponent<EnemyAI>();
            engine.Frame();
            animator.SetBool("UseIdle", false);
            Seconds(0.8);
            // Block and death have no variants, so their cases carry no integer name.
            if (c.intName)
                animator.SetInteger(c.intName, c.value);
            animator.SetTrigger(c.trigger);
            // Longer than the 1.0 second allowed for an attack, with time left for the blend back.
            // For death the same wait shows that the controller does not drift into an idle.
            Seconds(2.5);
            const std::string now(animator.currentStateName());
            if (c.returns) {
                // Searching backwards from position 0 tests for a prefix. FightIdleId is not
                // pinned to 0 in this test, so either the plain idle or a variant such as
                // FightIdleTaunt is a proper return.
                EXPECT_EQ(now.rfind("FightIdle", 0), 0u) << now;
                EXPECT_EQ(ai.enemyStates, EnemyStates::Idle);
            } else {
                EXPECT_EQ(now, "Death");
                EXPECT_EQ(ai.enemyStates, EnemyStates::Death);
            }
            Destroy(enemy);
            engine.Frame();
        }
    }
}

TEST_F(EnemyTemplateTest, TheAttackThatStartsARetreatRecoversIntoTheWalkBack) {
    for (const auto& path : kinds) {
        SCOPED_TRACE(path);
        SceneObject& enemy = SpawnKind(path);
        auto& animator = *enemy.GetComponent<Animator>();
        engine.Frame();
        animator.SetBool("UseIdle", false);
        Seconds(0.8);
        animator.SetInteger("attackId", 1);
        animator.SetTrigger("attack");
        // Set before the frame that answers the trigger, so attack and retreat are both open to
        // the controller and the attack has to win. The flag stays set through the blow, ready to
        // take over when it ends.
        animator.SetBool("walkBack", true);
        Seconds(0.1);
        EXPECT_EQ(animator.currentStateName(), "Attack1") << "the blow is thrown before the retreat shows";
        // Together with the 0.1 above this is 1.1 seconds from the trigger, past the 1.0 second an
        // attack may last.
        Seconds(1.0);
        EXPECT_EQ(animator.currentStateName(), "WalkBack");
        EXPECT_EQ(enemy.GetComponent<EnemyAI>()->enemyStates, EnemyStates::WalkBack);
        // Unlike a trigger, this flag holds until it is cleared, and clearing it is what lets the
        // enemy leave the walk back.
        animator.SetBool("walkBack", false);
        Seconds(0.5);
        EXPECT_EQ(std::string(animator.currentStateName()).rfind("FightIdle", 0), 0u);
        Destroy(enemy);
        engine.Frame();
    }
}

TEST_F(EnemyTemplateTest, RelaxedIdlesFollowTheDrawnIdsAndChangeOnTheTrigger) {
    struct RelaxedCase {
        float idleId;
        float dwarfId;
        const char* first;
        const char* changed;
    };
    // The two ids together settle both states: 2 and 2 give crossed arms and then a stretch, 5 and
    // 4 a look around and then a shift of weight.
    const RelaxedCase cases[] = {
        {2, 2, "RelaxedArmsCrossed", "RelaxedStretch"},
        {5, 4, "RelaxedLookAround", "RelaxedWeightShift"},
    };
    for (const RelaxedCase& c : cases) {
        SCOPED_TRACE(c.first);
        // Drives one kind only. The list cannot be empty here, because the setup stops the test
        // when it finds fewer than four.
        SceneObject& enemy = SpawnKind(kinds.front());
        auto& animator = *enemy.GetComponent<Animator>();
        engine.Frame();
        animator.SetFloat("FightIdleId", 0);
        animator.SetFloat("IdleId", c.idleId);
        animator.SetFloat("DwarfId", c.dwarfId);
        // The ids are already in place when the next frame acts on this flag, so the first idle
        // follows from them and not from what start-up drew.
        animator.SetBool("UseIdle", true);
        Seconds(0.6);
        EXPECT_EQ(animator.currentStateName(), c.first);
        EXPECT_EQ(enemy.GetComponent<EnemyAI>()->enemyStates, EnemyStates::Idle);
        // Fires one change; the state seen 1.2 seconds later must be the second of the pair.
        animator.SetTrigger("ChangeIdle");
        Seconds(1.2);
        EXPECT_EQ(animator.currentStateName(), c.changed);
        // FightIdleId has stayed at 0 since the start of the case, which is why the plain fight
        // idle is expected next and not one of its variants.
        animator.SetBool("UseIdle", false);
        Seconds(1.2);
        EXPECT_EQ(animator.currentStateName(), "FightIdleId") << "the guidance point ends the relaxed idle";
        Destroy(enemy);
        engine.Frame();
    }
}

}  // namespace
}  // namespace ff

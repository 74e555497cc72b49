/*
 * Builds a playable combat scene in code and gives tests a started engine with pointers into it.
 * SetUp registers Build as the scene's builder, loads the scene, runs a frame and only then reads
 * the Instance pointers and the fighter's components. A test then drives the match through
 * scripted keys and frame steps, and places or hurts enemies through the helpers. Objects are
 * found by path, so the names given while building and the paths used in the helpers have to stay
 * in step. The build steps also depend on each other: the match has to exist before the player,
 * and the player before the follow rig.
 */
#pragma once
// A small level for the player's combat (content in tests/data/player): the match with its
// panels, action cameras and vignette, the shared effect table, a level of two groups, a main
// camera behind the player, the player fighter with the melee kit and limb markers, and two
// enemies of group 0 straight ahead, Brute near and Runner far.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/EngineSystems.h"
#include "combat/DataScript.h"
#include "combat/EnemyAI.h"
#include "combat/EnemyHealth.h"
#include "combat/HitData.h"
#include "combat/LeftFoot.h"
#include "combat/LeftHand.h"
#include "combat/Player.h"
#include "combat/PlayerCombatInput.h"
#include "combat/PlayerHealth.h"
#include "combat/RightFoot.h"
#include "combat/RightHand.h"
#include "level/GameManager.h"
#include "level/LevelData.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/melee/MeleeManager.h"
#include "platform/melee/ThirdPersonCamera.h"
#include "platform/melee/ThirdPersonController.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff::test {

// One second of silence: long enough to be still playing when a test counts it.
inline std::shared_ptr<AudioClip> Clip(const std::string& name) {
    // 48000 samples on one channel, which is one second at 48 kHz.
    return AudioClip::Create(name, std::vector<float>(48000, 0.0f), 1);
}

// How many times `clip` started playing while `action` ran: every voice holds the clip.
template <class F>
long Starts(const std::shared_ptr<AudioClip>& clip, F&& action) {
    // Reads the number of shared owners before and after. If the data object and the test each
    // hold the clip, the count is 2; two voices started by the action make it 4, and the result is
    // 2. The action must neither keep extra copies of the pointer nor run long enough for a voice
    // to end, as both would shift the difference.
    const long before = clip.use_count();
    action();
    return clip.use_count() - before;
}

class PlayerCombatFixture : public ::testing::Test {
protected:
    // Stamina price of one attack, written into the fighter's move set by BuildPlayer, so tests
    // can compute expected stamina from the same number.
    static constexpr int kAttackCost = 10;

    // FISTFALL_TEST_DATA has to be a string literal, because it is joined to "/player" at compile
    // time. The key source is attached after AddEngineSystems, since the Input system is looked up
    // and used straight away.
    PlayerCombatFixture() : engine(Engine::Options{FISTFALL_TEST_DATA "/player", 11}) {
        AddEngineSystems(engine);
        engine.GetSystem<Input>()->AddSource(keys);
    }

    void SetUp() override {
        // The lambda captures this because Build loads assets through the fixture's engine. It
        // runs when the scene is loaded, not here.
        engine.scenes().RegisterScene("5_Levels", [this](Scene& scene) { Build(scene); });
        Status loaded = engine.scenes().LoadSceneNow("5_Levels");
        // A failed load leaves SetUp at this point, before the lookups below dereference objects
        // that would not exist.
        ASSERT_TRUE(loaded) << loaded.error();
        engine.Frame();
        match = GameManager::Instance;
        level = LevelData::Instance;
        data = DataScript::Instance;
        SceneObject& fighter = *Find("/Player");
        input = fighter.GetComponent<PlayerCombatInput>();
        player = fighter.GetComponent<Player>();
        playerHealth = fighter.GetComponent<PlayerHealth>();
        controller = fighter.GetComponent<ThirdPersonController>();
        animator = fighter.GetComponent<Animator>();
        // Three enemies are built but 2 are expected: Boss sits in Group1, which starts inactive,
        // and so is not counted.
        ASSERT_EQ(level->EnemyCount(), 2);
    }

    SceneObject* Find(const std::string& path) { return engine.scenes().FindObject(path); }
    // Reaches Group0 only, and the lookup is dereferenced unchecked, so the name must be Brute or
    // Runner.
    EnemyAI& Enemy(const std::string& name) {
        return *Find("/Level/Enemies/Group0/" + name)->GetComponent<EnemyAI>();
    }
    EnemyHealth& HealthOf(const std::string& name) { return *Enemy(name).GetComponent<EnemyHealth>(); }
    // Puts an enemy `d` units along `direction` from the player, facing it.
    void Place(const std::string& name, float d, Vec3 direction = math::Forward) {
        // The direction is normalized, so its length does not matter but it must not be zero. The
        // distance is measured from the world origin, where Build leaves the player: d = 2 with
        // direction (0, 0, 5) gives (0, 0, 2), and the negated direction turns the enemy back
        // toward the origin.
        Enemy(name).transform().SetPosition(glm::normalize(direction) * d);
        Enemy(name).transform().SetRotation(math::LookRotation(-direction));
    }
    // Leaves Brute the only live enemy: Runner is knocked out and off the list.
    void KnockOutRunner() { HealthOf("Runner").ApplyDamage(100); }
    // The heads-up display offers the power shot, as it does once a level at half health.
    void OfferPowerShot() { match->powerShotBtn->SetActive(true); }
    // A frame with the keys down after one with them up, so that each press is a fresh one.
    void Press(std::initializer_list<KeyCode> pressed) {
        engine.Frame();
        // Every key is tapped before the single frame that follows, so keys given together arrive
        // as one chord. A call costs two frames in total, which matters to tests that count time.
        for (KeyCode key : pressed) keys.Tap(key);
        engine.Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    std::shared_ptr<HitData> Jab() {
        // The cast is unchecked; it relies on the type passed to LoadAsset being the same as the
        // one cast to.
        return std::static_pointer_cast<HitData>(
            engine.content().LoadAsset("assets/jab.json", HitData::StaticType()));
    }
    // Objects named `name` directly under the scene root (spawned effects land there).
    std::vector<SceneObject*> Spawned(const std::string& name) {
        std::vector<SceneObject*> found;
        // Objects already marked for destruction can still be in the child list, so they are
        // skipped to count only live effects. The returned pointers are borrowed from the scene
        // and should not be kept across frames that may destroy the objects.
        for (const auto& child : engine.scenes().active()->root().children())
            if (child->name() == name && !child->destroyPending())
                found.push_back(child.get());
        return found;
    }
    // World position, so it follows the fighter. With the fighter unmoved and unturned at the
    // origin, HandR is at its local offset (0.3, 1.3, 0.3).
    Vec3 LimbPosition(const std::string& limb) { return Find("/Player/" + limb)->transform().position(); }

    // Declared before the engine so that it is built first and destroyed last; the engine's Input
    // system is given this object as a source.
    ScriptedInput keys;
    Engine engine;
    // This pointer and those below are borrowed from the loaded scene and stay null until SetUp
    // has filled them.
    GameManager* match = nullptr;
    LevelData* level = nullptr;
    DataScript* data = nullptr;
    PlayerCombatInput* input = nullptr;
    Player* player = nullptr;
    PlayerHealth* playerHealth = nullptr;
    ThirdPersonController* controller = nullptr;
    Animator* animator = nullptr;

private:
    // T supplies both the requested asset type and the cast, so the two cannot disagree.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(engine.content().LoadAsset(path, T::StaticType()));
    }
    std::shared_ptr<Template> Effect(const std::string& name) {
        return engine.content().LoadTemplate("templates/" + name + ".json");
    }
    static SceneObject& Child(SceneObject& parent, const std::string& name, bool active = true) {
        SceneObject& child = parent.CreateChild(name);
        child.SetActive(active);
        return child;
    }
    // Only the outer object is off; Rig and Cam are on themselves. Activating the returned parent
    // is therefore enough to bring the virtual camera into play.
    SceneObject& ActionCamera(SceneObject& cameras, const std::string& name) {
        SceneObject& parent = Child(cameras, name, false);
        Child(Child(parent, "Rig"), "Cam").AddComponent<VirtualCamera>().priority = 20;
        return parent;
    }

    // BuildPlayer looks up "/GameManager" and the rig looks up "/Player", so BuildMatch comes
    // first and the rig last.
    void Build(Scene& scene) {
        BuildMatch(scene);
        BuildData(scene);
        BuildPlayer(scene);
        BuildLevel(scene);
        SceneObject& view = scene.CreateObject("MainCamera");
        view.SetTag("MainCamera");
        view.transform().SetPosition({0, 3, -6});
        view.AddComponent<Camera>();
        // The kit's follow rig, which stands in for the camera when the scene has no camera on.
        auto& rig = scene.CreateObject("FollowRig").AddComponent<ThirdPersonCamera>();
        rig.target = scene.Find("/Player");
        // A quarter turn away from the main camera, which is left unrotated, so the two give
        // different headings and a test can tell which one was used.
        rig.yaw = 90;
    }

    // Only the gameplay panel starts visible; the other panels, the arrow and the cameras start
    // off, so a test can see them being switched on. The player link is left for BuildPlayer, as
    // the fighter does not exist yet.
    void BuildMatch(Scene& scene) {
        SceneObject& manager = scene.CreateObject("GameManager");
        auto& m = manager.AddComponent<GameManager>();
        SceneObject& hud = scene.CreateObject("Hud");
        m.gamePlayPanel = &Child(hud, "GamePlay");
        m.powerShotBtn = &Child(hud, "PowerShot", false);
        m.koImg = &Child(hud, "KO", false);
        m.levelCompletePanel = &Child(hud, "LevelComplete", false);
        m.levelFailedPanel = &Child(hud, "LevelFailed", false);
        SceneObject& vignette = Child(hud, "Vignette", false);
        vignette.AddComponent<Animator>().controller =
            Load<AnimatorController>("assets/vignette.controller.json");
        m.vignetteImg = &vignette;
        m.arrow = &Child(scene.root(), "Arrow", false);
        SceneObject& cameras = scene.CreateObject("Cameras");
        m.powerPunchCameraParent = &ActionCamera(cameras, "PowerPunch");
        m.punchLastShotCameraParent = &ActionCamera(cameras, "PunchLast");
        m.kickLastShotCameraParent = &ActionCamera(cameras, "KickLast");
        m.victoryCamera = &Child(cameras, "Victory", false);
    }

    // To count one of these sounds, pass Starts the pointer stored here, because it reads the
    // owners of that particular clip.
    void BuildData(Scene& scene) {
        auto& d = scene.CreateObject("DataScript").AddComponent<DataScript>();
        d.bloodSplashParticles = Effect("blood");
        d.playerSuperPunchLightingEffect = Effect("lighting");
        d.playerSuperPunchHitEffect = Effect("power_hit");
        d.playKickLastAttackActionParticle = Effect("kick_charge");
        d.knife = Effect("knife");
        d.knifeWallHitSound = {Clip("clink1"), Clip("clink2")};
        d.knifeBodyHitSound = {Clip("thud1"), Clip("thud2")};
        d.powerPunchLightingSound = Clip("lighting");
        d.powerPunchPlayerSound1 = Clip("voice1");
        d.powerPunchPlayerSound2 = Clip("voice2");
        d.powerPunchHitSound = Clip("impact");
        d.powerPunchPistolSound = Clip("pistol");
        d.koSound = Clip("ko");
        d.koYouWinSound = Clip("koYouWin");
        d.battleEndSound = Clip("battleEnd");
    }

    void BuildPlayer(Scene& scene) {
        SceneObject& fighter = scene.CreateObject("Player");
        fighter.SetTag("Player");
        fighter.AddComponent<ThirdPersonController>().useRootMotion = true;
        auto& melee = fighter.AddComponent<MeleeManager>();
        // One move set with three attack ids, all sharing the same stamina cost.
        melee.moveSets = {MoveSet{}};
        melee.moveSets[0].attackIds = {1, 2, 3};
        melee.moveSets[0].staminaCost = kAttackCost;
        fighter.AddComponent<Animator>().controller =
            Load<AnimatorController>("assets/player.controller.json");
        fighter.AddComponent<AudioSource>().playOnAwake = false;
        fighter.AddComponent<PlayerHealth>().name = "RICO";
        auto& p = fighter.AddComponent<Player>();
        fighter.AddComponent<PlayerCombatInput>();
        struct Limb {
            const char* name;
            Vec3 at;
        };
        const Limb limbs[] = {{"HandL", {-0.3f, 1.3f, 0.3f}},
                              {"HandR", {0.3f, 1.3f, 0.3f}},
                              {"FootL", {-0.15f, 0.1f, 0}},
                              {"FootR", {0.15f, 0.1f, 0}}};
        for (const Limb& limb : limbs) Child(fighter, limb.name).transform().SetLocalPosition(limb.at);
        fighter.Find("HandL")->AddComponent<LeftHand>();
        fighter.Find("HandR")->AddComponent<RightHand>();
        fighter.Find("FootL")->AddComponent<LeftFoot>();
        fighter.Find("FootR")->AddComponent<RightFoot>();
        // Makes a marker as a child of the fighter, so its position and yaw are local and it moves
        // and turns with him. A yaw of 180 faces straight back along his forward; 170 and 190 are
        // ten degrees to either side of that.
        auto point = [&fighter](const char* name, Vec3 at, float yaw) {
            SceneObject& o = Child(fighter, name);
            o.transform().SetLocalPosition(at);
            o.transform().SetLocalEulerAngles({0, yaw, 0});
            return &o;
        };
        p.powerShotEnemyPosition = point("PowerShotEnemy", {0, 0, 1.5f}, 180);
        p.powerShotCameraLookAt = point("PowerShotLook", {0, 1, 0.75f}, 0);
        p.punchLastAttackEnemyPosition = point("PunchEnemy", {0.2f, 0, 1.1f}, 170);
        p.punchLastAttackCameraLookAt = point("PunchLook", {0, 1.2f, 0.5f}, 0);
        p.kickLastAttackEnemyPosition = point("KickEnemy", {-0.2f, 0, 1.3f}, 190);
        p.kickLastAttackCameraLookAt = point("KickLook", {0, 0.6f, 0.6f}, 0);
        // Completes the link BuildMatch left open; the lookup is dereferenced, so the manager must
        // already be in the scene.
        scene.Find("/GameManager")->GetComponent<GameManager>()->player = &fighter;
    }

    void BuildLevel(Scene& scene) {
        SceneObject& root = scene.CreateObject("Level");
        auto& l = root.AddComponent<LevelData>();
        // Matches the two enemy groups built below.
        l.passes = 2;
        l.time = 90;
        SceneObject& enemies = Child(root, "Enemies");
        l.enemiesParent = &enemies;
        SceneObject& points = Child(root, "Points");
        l.pointsParent = &points;
        Child(points, "Point1", false);
        SceneObject& group0 = Child(enemies, "Group0");
        AddEnemy(group0, "Brute", 1.5f);
        AddEnemy(group0, "Runner", 8);
        // The group is inactive before Boss is added, so he takes no part in the opening fight.
        AddEnemy(Child(enemies, "Group1", false), "Boss", 6);
    }

    // The z value is a world position straight ahead of the player's start, and the 180 degree yaw
    // turns the enemy to face him.
    void AddEnemy(SceneObject& group, const std::string& name, float z) {
        SceneObject& enemy = Child(group, name);
        enemy.SetTag("Enemy");
        enemy.transform().SetPosition({0, 0, z});
        enemy.transform().SetEulerAngles({0, 180, 0});
        enemy.AddComponent<Animator>().controller = Load<AnimatorController>("assets/enemy.controller.json");
        enemy.AddComponent<AudioSource>().playOnAwake = false;
        enemy.AddComponent<EnemyHealth>().name = name;
        enemy.AddComponent<EnemyAI>();
    }
};

}  // namespace ff::test

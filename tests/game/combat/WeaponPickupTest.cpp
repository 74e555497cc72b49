// Weapons lying on the street and the fighter's weapon keys: which weapon is offered where, that
// walking off withdraws the offer, that a fighter carrying one is offered no other, and which of
// the touch buttons show.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "combat/EquipMaster.h"
#include "combat/WeaponButtons.h"
#include "combat/WeaponPickup.h"
#include "level/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/melee/CollectMeleeControl.h"
#include "platform/melee/MeleeManager.h"
#include "platform/melee/MeleeWeapon.h"
#include "platform/melee/WeaponCollectable.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

// The match's fighter at the origin with its hand and holster; pipe A lies at x 3, pipe B at x 6,
// each within 1.6 of where it lies; and the three weapon buttons.
class WeaponPickupTest : public ::testing::Test {
protected:
    // Adds just the Input system, then runs one frame so the scene has been updated once before a
    // test moves the fighter.
    void SetUp() override {
        engine.AddSystem<Input>().AddSource(keys);
        engine.scenes().RegisterScene("street", [](Scene& scene) { Build(scene); });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("street"));
        engine.Frame();
        fighter = engine.scenes().FindObject("/Fighter");
        equip = fighter->GetComponent<EquipMaster>();
    }

    // The hand is both the holder for collected weapons and the equip point for drawn ones, so a
    // pipe picked up and a pipe drawn both end up at "/Fighter/Hand/Pipe". The tests rely on that
    // path.
    static void Build(Scene& scene) {
        SceneObject& fighter = scene.CreateObject("Fighter");
        SceneObject& hand = fighter.CreateChild("Hand");
        SceneObject& holster = fighter.CreateChild("Holster");
        fighter.AddComponent<MeleeManager>();
        fighter.AddComponent<CollectMeleeControl>().rightHandHolder = &hand;
        auto& equip = fighter.AddComponent<EquipMaster>();
        equip.orignalWeaponEquipPoint = &hand;
        equip.dummyWeaponEquipPoint = &holster;
        scene.CreateObject("GameManager").AddComponent<GameManager>().player = &fighter;
        Pipe(scene, "A", 3);
        Pipe(scene, "B", 6);
        SceneObject& controls = scene.CreateObject("Controls");
        auto& buttons = controls.AddComponent<WeaponButtons>();
        buttons.pickUpButton = &controls.CreateChild("PickUp");
        buttons.holsterButton = &controls.CreateChild("Holster");
        buttons.drawButton = &controls.CreateChild("Draw");
    }
    // The weapon is a child of the lying object, not the object itself. Taking it moves only the
    // child, so "/A/Pipe" stops resolving while "/A" still leads to the collectable and its
    // collected flag.
    static void Pipe(Scene& scene, const std::string& name, float x) {
        SceneObject& lying = scene.CreateObject(name);
        lying.transform().SetPosition({x, 0, 0});
        SceneObject& pipe = lying.CreateChild("Pipe");
        lying.AddComponent<WeaponCollectable>().weapon = &pipe.AddComponent<MeleeWeapon>();
        lying.AddComponent<WeaponPickup>();
    }

    // Jumps there without walking, then runs one frame so that the offer and the buttons catch up
    // with the new position.
    void StandAt(Vec3 position) {
        fighter->transform().SetPosition(position);
        engine.Frame();
    }
    // Runs a second frame after the tap, so that checks see the state once the key's effect has
    // had a further update.
    void Press(KeyCode key) {
        keys.Tap(key);
        engine.Frame();
        engine.Frame();
    }
    const WeaponCollectable* Lying(const char* name) {
        return engine.scenes().FindObject(std::string("/") + name)->GetComponent<WeaponCollectable>();
    }
    // Which of PickUp, Holster and Draw show, as three letters (P, H, D) or dashes.
    std::string Buttons() {
        std::string shown;
        // The order here fixes the order of the letters, and each letter is the button's own
        // initial: with only Holster on, the result is "-H-". The button's own switch is read,
        // whatever its parent's state.
        for (const char* name : {"PickUp", "Holster", "Draw"})
            shown +=
                engine.scenes().FindObject(std::string("/Controls/") + name)->activeSelf() ? name[0] : '-';
        return shown;
    }

    // Declared before the engine so that it outlives it, since Input is given this object as a
    // source.
    ScriptedInput keys;
    Engine engine;
    SceneObject* fighter = nullptr;
    EquipMaster* equip = nullptr;
};

struct Standing {
    const char* name;
    Vec3 at;
    const char* offered;  // "A", "B" or "" for none
};

// Joins the street fixture with a Standing parameter, so each place runs as its own test on a
// fresh scene.
class WeaponPickupReachTest : public WeaponPickupTest, public ::testing::WithParamInterface<Standing> {};

TEST_P(WeaponPickupReachTest, OffersTheWeaponLyingWithinReachOnTheGround) {
    StandAt(GetParam().at);
    const std::string offered = GetParam().offered;
    // An empty name becomes null, which lets the same checks below cover both an offer and its
    // absence.
    const WeaponCollectable* expected = offered.empty() ? nullptr : Lying(offered.c_str());
    EXPECT_EQ(equip->collectableStandalone.Get(), expected);
    EXPECT_EQ(equip->weaponTransform.Get(), expected ? &expected->weapon->object() : nullptr);
    EXPECT_EQ(equip->WeaponInReach(), expected != nullptr);
    EXPECT_EQ(Buttons(), expected ? "P--" : "---");
}

// Pipe A lies at x 3, so standing at z 1.59 is just within the 1.6 reach and 1.65 just outside it.
// AboveB is 4 up but only 0.5 away along the ground, and is still offered B: height does not
// count. The names become test names, so they must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(Places, WeaponPickupReachTest,
                         ::testing::Values(Standing{"FarFromBoth", {0, 0, 0}, ""},
                                           Standing{"BesideA", {3, 0, 1}, "A"},
                                           Standing{"InsideTheEdgeOfAsReach", {3, 0, 1.59f}, "A"},
                                           Standing{"JustBeyondAsReach", {3, 0, 1.65f}, ""},
                                           Standing{"AboveB", {6, 4, 0.5f}, "B"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The first stop creates an offer and the second, 3 away from A, must clear it. Both weapon keys
// are then pressed to show that no stale reference to the pipe is acted on.
TEST_F(WeaponPickupTest, WalkingOffWithdrawsTheOfferSoNoKeyTouchesTheWeapon) {
    StandAt({3, 0, 1});
    StandAt({0, 0, 0});
    EXPECT_EQ(equip->collectableStandalone.Get(), nullptr);
    EXPECT_EQ(equip->weaponTransform.Get(), nullptr);
    Press(KeyCode::F);
    Press(KeyCode::G);
    EXPECT_FALSE(Lying("A")->collected);
    EXPECT_NE(engine.scenes().FindObject("/A/Pipe"), nullptr) << "still lying where it was";
}

// Follows one pipe from ground to hand to holster and back to hand, with the fighter standing 1
// away from B from the second stop on. The final F is the telling step: B is within reach, yet the
// key has to draw the holstered pipe and leave B uncollected.
TEST_F(WeaponPickupTest, AFighterCarryingAWeaponIsOfferedNoOther) {
    StandAt({3, 0, 1});
    Press(KeyCode::F);
    // Stops the test if the pickup failed, as the later steps all assume a carried pipe.
    ASSERT_NE(engine.scenes().FindObject("/Fighter/Hand/Pipe"), nullptr);
    EXPECT_EQ(Buttons(), "-H-");
    StandAt({6, 0, 1});
    EXPECT_EQ(equip->collectableStandalone.Get(), Lying("A")) << "walking off keeps what is carried";
    EXPECT_EQ(Buttons(), "-H-");
    Press(KeyCode::G);
    EXPECT_EQ(Buttons(), "--D");
    EXPECT_NE(engine.scenes().FindObject("/Fighter/Holster/Pipe"), nullptr);
    Press(KeyCode::F);
    EXPECT_FALSE(Lying("B")->collected) << "F draws the pipe carried, not the one lying here";
    EXPECT_NE(engine.scenes().FindObject("/Fighter/Hand/Pipe"), nullptr);
    EXPECT_NE(engine.scenes().FindObject("/B/Pipe"), nullptr);
}

}  // namespace
}  // namespace ff

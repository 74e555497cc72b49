/*
 * Drives a fighter's weapon handling with scripted keys: F picks the sword up into the hand, G
 * puts it in the holster and H draws it. SetUp builds the scene in code, wires the equip component
 * to both attachment points and runs the first frame. Each test then presses keys and checks that
 * the sword's parent in the scene, the equipped flag and the melee manager's current move set
 * agree. The manager's answer matters most, since it must follow the weapon in the hand.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "combat/EquipMaster.h"
#include "combat/Player.h"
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

constexpr int kSwordMoveSet = 3;

// A fighter with a hand holder and a holster, and a sword lying in the yard for it to pick up.
class EquipMasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem<Input>().AddSource(keys);
        engine.scenes().RegisterScene("yard", [](Scene& scene) {
            SceneObject& fighter = scene.CreateObject("Fighter");
            SceneObject& hand = fighter.CreateChild("HandR");
            hand.transform().SetLocalPosition({0.3f, 1.2f, 0});
            SceneObject& holster = fighter.CreateChild("Holster");
            holster.transform().SetLocalPosition({-0.2f, 0.9f, -0.1f});
            auto& manager = fighter.AddComponent<MeleeManager>();
            manager.moveSets = {MoveSet{}, MoveSet{}};
            // The id 3 differs from the set's index 1, so code that confused the two would fail
            // the move set checks.
            manager.moveSets[1].id = kSwordMoveSet;
            fighter.AddComponent<CollectMeleeControl>().rightHandHolder = &hand;
            SceneObject& sword = scene.CreateObject("Sword");
            // Placed and turned away from zero on purpose: a zero local pose after equipping then
            // proves that the sword was snapped to its new parent.
            sword.transform().SetPosition({4, 0, 4});
            sword.transform().SetEulerAngles({0, 0, 90});
            sword.AddComponent<MeleeWeapon>().moveSet = kSwordMoveSet;
            auto& collectable = sword.AddComponent<WeaponCollectable>();
            collectable.weapon = sword.GetComponent<MeleeWeapon>();
            // collectMeleeControl is left unset here; the first test expects the component to have
            // found the fighter's own.
            auto& equip = fighter.AddComponent<EquipMaster>();
            equip.orignalWeaponEquipPoint = &hand;
            equip.dummyWeaponEquipPoint = &holster;
            equip.weaponTransform = &sword;
            equip.collectableStandalone = &collectable;
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("yard"));
        engine.Frame();
        fighter = engine.scenes().FindObject("/Fighter");
        equip = fighter->GetComponent<EquipMaster>();
        manager = fighter->GetComponent<MeleeManager>();
    }
    // A frame with the keys down after one with them up, so that each press is a fresh one.
    void Press(std::initializer_list<KeyCode> pressed) {
        // A frame with nothing tapped separates two presses of the same key, which would otherwise
        // run together.
        engine.Frame();
        for (KeyCode key : pressed) keys.Tap(key);
        engine.Frame();
    }
    // Null while the sword still lies in the yard, since only the hand and the holster are
    // searched. A hidden sword must be found too, as the pistol test asks for it while it is
    // inactive.
    SceneObject* Sword() {
        SceneObject* inHand = engine.scenes().FindObject("/Fighter/HandR/Sword");
        return inHand ? inHand : engine.scenes().FindObject("/Fighter/Holster/Sword");
    }

    // Declared before the engine and so destroyed after it, because the engine's input system
    // reads from this object.
    ScriptedInput keys;
    Engine engine;
    SceneObject* fighter = nullptr;
    EquipMaster* equip = nullptr;
    MeleeManager* manager = nullptr;
};

TEST_F(EquipMasterTest, FPicksTheSwordUpIntoTheHandAndItsMoveSetIsUsed) {
    EXPECT_EQ(equip->collectMeleeControl.Get(), fighter->GetComponent<CollectMeleeControl>());
    EXPECT_EQ(manager->CurrentMoveSet(), MeleeManager::kUnarmed);
    Press({KeyCode::F});
    ASSERT_NE(engine.scenes().FindObject("/Fighter/HandR/Sword"), nullptr);
    EXPECT_TRUE(equip->isWeaponEquiped);
    EXPECT_TRUE(equip->collectableStandalone->collected);
    EXPECT_EQ(manager->CurrentMoveSet(), kSwordMoveSet);
}

TEST_F(EquipMasterTest, HolsteringGoesUnarmedAndDrawingArmsAgain) {
    Press({KeyCode::F});
    Press({KeyCode::G});
    SceneObject* sword = engine.scenes().FindObject("/Fighter/Holster/Sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_FALSE(equip->isWeaponEquiped);
    EXPECT_NEAR(glm::length(sword->transform().localPosition()), 0, 1e-5f);
    EXPECT_NEAR(glm::length(sword->transform().localEulerAngles()), 0, 1e-3f);
    EXPECT_EQ(manager->CurrentMoveSet(), MeleeManager::kUnarmed) << "a holstered weapon gives no move set";
    EXPECT_EQ(manager->CurrentAttackWeapon(), nullptr);
    Press({KeyCode::H});
    // Looked up again by its full path, which also proves that the sword hangs under the hand.
    sword = engine.scenes().FindObject("/Fighter/HandR/Sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_TRUE(equip->isWeaponEquiped);
    EXPECT_NEAR(glm::length(sword->transform().localPosition()), 0, 1e-5f);
    EXPECT_EQ(manager->CurrentMoveSet(), kSwordMoveSet);
}

TEST_F(EquipMasterTest, KeysInOneFrameActInTheOrderFGH) {
    struct Case {
        std::initializer_list<KeyCode> keys;
        const char* expectedParent;
        bool equipped;
    };
    // The third case lists H before G yet ends in the hand: G holsters first, then H draws. Acting
    // in the listed order would leave the sword in the holster. The last case goes hand, holster,
    // hand.
    const Case cases[] = {
        {{KeyCode::F, KeyCode::G}, "Holster", false},
        {{KeyCode::G, KeyCode::H}, "HandR", true},
        {{KeyCode::H, KeyCode::G}, "HandR", true},
        {{KeyCode::F, KeyCode::G, KeyCode::H}, "HandR", true},
    };
    // The scene is not reloaded between cases, so each one starts with the sword where the
    // previous one left it.
    for (const Case& c : cases) {
        Press(c.keys);
        SceneObject* sword = Sword();
        ASSERT_NE(sword, nullptr);
        EXPECT_EQ(sword->parent()->name(), c.expectedParent) << "case ending " << c.expectedParent;
        EXPECT_EQ(equip->isWeaponEquiped, c.equipped);
        EXPECT_EQ(manager->CurrentMoveSet(), c.equipped ? kSwordMoveSet : MeleeManager::kUnarmed);
    }
}

TEST_F(EquipMasterTest, ADrawnWeaponIsOutOfSightWhileThePistolIsInTheSameFist) {
    SceneObject& pistol = fighter->CreateChild("HandPistol");
    pistol.SetActive(false);
    fighter->AddComponent<Player>().handPistol = &pistol;
    Press({KeyCode::F});
    ASSERT_TRUE(Sword()->activeSelf());
    // The pistol object's active state is the whole signal here: no key is pressed, and one frame
    // later the sword is hidden and its move set withdrawn.
    pistol.SetActive(true);
    engine.Frame();
    EXPECT_FALSE(Sword()->activeSelf()) << "the power shot's pistol alone in the fist";
    EXPECT_EQ(manager->CurrentMoveSet(), MeleeManager::kUnarmed);
    pistol.SetActive(false);
    engine.Frame();
    EXPECT_TRUE(Sword()->activeSelf()) << "back in the fist once the pistol is holstered";
    EXPECT_EQ(manager->CurrentMoveSet(), kSwordMoveSet);
    // With the sword in the holster the fist is free for the pistol, so showing the pistol again
    // must not hide the sword.
    Press({KeyCode::G});
    pistol.SetActive(true);
    engine.Frame();
    EXPECT_TRUE(Sword()->activeSelf()) << "a weapon on the back stays in sight";
}

TEST_F(EquipMasterTest, AWeaponWithoutPointsStaysWhereItIs) {
    // Clears the one point that G needs. The key must then change nothing: the sword stays at the
    // scene's root, in its old position and unequipped.
    equip->dummyWeaponEquipPoint = nullptr;
    Press({KeyCode::G});
    SceneObject* sword = engine.scenes().FindObject("/Sword");
    ASSERT_NE(sword, nullptr) << "not dropped to some other parent";
    EXPECT_NEAR(sword->transform().position().x, 4, 1e-5f);
    EXPECT_FALSE(equip->isWeaponEquiped);
}

}  // namespace
}  // namespace ff

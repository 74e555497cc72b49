// The pipe on the street of the first level, played through the automation driver: standing by it
// offers it, F puts it in the fist and the armed swings take over, G holsters it and the fists come
// back, H draws it again; the touch buttons follow, and walking off before the pickup leaves it lying.
#include <gtest/gtest.h>

#include <string>

#include "app/Driver.h"
#include "app/EngineSystems.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/DriverCalls.h"

namespace ff {
namespace {

constexpr const char* kLyingPipe = "/Level01/Weapons/Pipe1/Pipe";
constexpr const char* kHeldPipe = "/Hips/Spine/Chest/ShoulderR/ElbowR/HandR/WeaponHold/Pipe";
constexpr const char* kHolsteredPipe = "/Hips/Spine/Chest/WeaponHolster/Pipe";
const std::string kButtons = "/Canvas/GamePlay/TouchControls/";

class WeaponTest : public ::testing::Test, protected testing::DriverCalls {
protected:
    WeaponTest() : DriverCalls(driver), driver((AddEngineSystems(engine), engine)) {}

    void SetUp() override {
        for (const char* name : {"4_Loading", "1_MainMenu", "3_LevelSelection"})
            engine.scenes().RegisterScene(name, [](Scene&) {});
        Ok("prefs set level int 1");
        Ok("scene 5_Levels");
        Ok("step");
        player = Get("@GameManager", "player")["path"].get<std::string>();
        Ok("click /Canvas/Intro/StartButton");
        Ok("step");
    }

    bool Exists(const std::string& path) { return DriverCalls::Run("active " + path).value("ok", false); }
    bool Shown(const std::string& button) { return Active(kButtons + button); }
    int MoveSet() { return Get(player + ":MeleeManager", "CurrentMoveSet").get<int>(); }
    std::string State() { return Get(player + ":Animator", "CurrentState").get<std::string>(); }
    void StandAt(const std::string& position) {
        Ok("set @GameManager player.transform.position " + position);
        Ok("step 2");
    }
    void Tap(const char* key) {
        Ok(std::string("key tap ") + key);
        Ok("step 2");
    }
    void StandByThePipe() { StandAt(Get("/Level01/Weapons/Pipe1", "transform.position").dump()); }
    // The first swing from the idle, caught while it plays; then the fighter settles again.
    std::string SwingAndSettle() {
        Ok("key tap Mouse0");
        Ok("step 6");
        const std::string swing = State();
        Ok("wait 1.2");
        return swing;
    }

    Engine engine;
    Driver driver;
    std::string player;
};

TEST_F(WeaponTest, PickingUpArmsTheFighterHolsteringDisarmsAndDrawingArmsAgain) {
    EXPECT_EQ(MoveSet(), 0);
    EXPECT_FALSE(Shown("PickUp"));
    StandByThePipe();
    EXPECT_EQ(Get(player + ":EquipMaster", "WeaponInReach"), true);
    EXPECT_TRUE(Shown("PickUp"));

    Tap("F");
    EXPECT_TRUE(Exists(player + kHeldPipe)) << "the pipe is in the right fist";
    EXPECT_FALSE(Exists(kLyingPipe));
    EXPECT_EQ(MoveSet(), 1);
    EXPECT_EQ(Get(player + ":EquipMaster", "isWeaponEquiped"), true);
    EXPECT_FALSE(Shown("PickUp"));
    EXPECT_TRUE(Shown("Holster"));
    EXPECT_FALSE(Shown("Draw"));
    EXPECT_EQ(SwingAndSettle(), "ArmedAttack1");

    Tap("G");
    EXPECT_TRUE(Exists(player + kHolsteredPipe)) << "the pipe is on the fighter's back";
    EXPECT_EQ(MoveSet(), 0);
    EXPECT_FALSE(Shown("Holster"));
    EXPECT_TRUE(Shown("Draw"));
    const std::string unarmed = SwingAndSettle();
    EXPECT_EQ(unarmed.rfind("Attack", 0), 0u) << unarmed;
    EXPECT_EQ(unarmed.find("Armed"), std::string::npos) << unarmed;

    Tap("H");
    EXPECT_TRUE(Exists(player + kHeldPipe));
    EXPECT_EQ(MoveSet(), 1);
    EXPECT_TRUE(Shown("Holster"));
    EXPECT_EQ(SwingAndSettle().rfind("ArmedAttack", 0), 0u);
}

TEST_F(WeaponTest, TheStrongAttackWithThePipeDrawnIsTheArmedOne) {
    StandByThePipe();
    Tap("F");
    Ok("key tap Alpha1");
    Ok("step 6");
    EXPECT_EQ(State(), "ArmedStrongAttack");
}

TEST_F(WeaponTest, WalkingOffBeforeThePickupLeavesThePipeLying) {
    StandByThePipe();
    ASSERT_TRUE(Shown("PickUp"));
    StandAt("[6, 0, 0]");
    EXPECT_EQ(Get(player + ":EquipMaster", "WeaponInReach"), false);
    EXPECT_FALSE(Shown("PickUp"));
    Tap("F");
    Tap("G");
    EXPECT_TRUE(Exists(kLyingPipe)) << "neither picked up nor carried off to the holster";
    EXPECT_EQ(MoveSet(), 0);
}

TEST_F(WeaponTest, ThePipeLandsHarderAndFartherThanAFist) {
    StandByThePipe();
    Tap("F");
    // The fight starts at the first point; its thug is put just beyond a fist's reach.
    StandAt(Get("/Level01/Points/Point0", "transform.position").dump());
    const std::string thug = "/Level01/Enemies/Group0/Enemy1";
    const Json at = Get("@GameManager", "player.transform.position");
    const float x = at[0].get<float>(), z = at[2].get<float>();
    Ok("set " + thug + " transform.position [" + std::to_string(x) + ", 0, " + std::to_string(z + 2.1f) +
       "]");
    Ok("set " + thug + ":EnemyAI minDistance 2.1");
    Ok("step");
    Tap("G");
    Ok("key tap Mouse0");
    Ok("wait 0.8");
    EXPECT_EQ(Get(thug + ":EnemyHealth", "health"), 100) << "a fist falls short";
    Tap("H");
    Ok("key tap Mouse0");
    Ok("wait 0.8");
    // The lightest of the pipe's swings takes 15, every fist 10.
    EXPECT_LE(Get(thug + ":EnemyHealth", "health").get<int>(), 100 - 15) << "the pipe lands from there";
}

}  // namespace
}  // namespace ff

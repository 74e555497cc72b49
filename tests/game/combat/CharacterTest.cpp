/*
 * Checks how a fighter judges its bearing to a reference, finds its limbs and spawns hit particles
 * at them, and how a health value is kept in range and drawn. The character tests share one arena
 * in which a fighter's limbs are marked by components on child objects; FindLimbs collects them
 * and Check4Hit then picks a limb by the body part in the hit data. The health test needs none of
 * this and builds its own engine and scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/Character.h"
#include "combat/HealthManager.h"
#include "combat/HitData.h"
#include "combat/LeftFoot.h"
#include "combat/LeftHand.h"
#include "combat/RightFoot.h"
#include "combat/RightHand.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

// A fighter whose limbs come from the markers on its rig, as the real fighters' do.
class TestFighter : public Character {
    FF_TYPE(TestFighter, Character)
public:
    // Limbs are looked up once, on creation, so markers have to be on the rig by then.
    void OnCreate() override { FindLimbs(); }
};
FF_REGISTER_TYPE(TestFighter)

class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("arena", [](Scene& scene) {
            scene.CreateObject("Reference");
            SceneObject& fighter = scene.CreateObject("Fighter");
            SceneObject& hips = fighter.CreateChild("Hips");
            hips.CreateChild("HandL").AddComponent<LeftHand>();
            hips.CreateChild("HandR").AddComponent<RightHand>();
            hips.CreateChild("FootL").AddComponent<LeftFoot>();
            SceneObject& footR = hips.CreateChild("FootR");
            footR.AddComponent<RightFoot>();
            // Moves this foot away from the rig's origin, where the other limbs sit, so that
            // particles spawned at the wrong limb or at the fighter itself would be noticed.
            footR.transform().SetLocalPosition({0.3f, 0.1f, 0.4f});
            // Added after the limbs, so the markers exist whenever OnCreate runs.
            fighter.AddComponent<TestFighter>();
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("arena"));
        reference = &engine.scenes().FindObject("/Reference")->transform();
        fighter = engine.scenes().FindObject("/Fighter")->GetComponent<TestFighter>();
    }
    Engine engine;
    Transform* reference = nullptr;
    TestFighter* fighter = nullptr;
};

// The result is one of four directions. After truncation 0 to 45 degrees to either side count as
// front, 46 to 134 as the side, signed by direction, and 135 or more as behind, which is 180 for
// both signs. So 134.5 becomes 134 and gives 90, while 135.5 becomes 135 and gives 180.
TEST_F(CharacterTest, GetAngleClassifiesWhereTheFighterStandsTruncatingTowardZero) {
    struct Case {
        float degrees;  // bearing from the reference's forward, clockwise seen from above
        int expected;
    };
    // Half degrees keep the cases clear of rounding noise and show the truncation: 45.5 is 45.
    const Case cases[] = {{0, 0},         {45.5f, 0},     {46.5f, 90},   {90, 90},      {134.5f, 90},
                          {135.5f, 180},  {179.5f, 180},  {-45.5f, 0},   {-46.5f, -90}, {-90, -90},
                          {-134.5f, -90}, {-135.5f, 180}, {-179.5f, 180}};
    for (const auto& c : cases) {
        const float radians = glm::radians(c.degrees);
        // Sine goes to x and cosine to z because bearings start at +z: 0 degrees is (0, 0, 10) and
        // 90 degrees is (10, 0, 0).
        fighter->transform().SetPosition(Vec3(std::sin(radians), 0, std::cos(radians)) * 10.0f);
        EXPECT_EQ(fighter->GetAngle(*reference), c.expected) << c.degrees;
    }
}

// With an unturned reference these two positions would give 90 and 0. Turning it by 90 degrees has
// to shift both results, which shows that the bearing is taken in the reference's own frame and
// not along the world axes.
TEST_F(CharacterTest, GetAngleIsSeenFromTheReferencesOwnFacing) {
    reference->SetEulerAngles({0, 90, 0});  // facing +x
    fighter->transform().SetPosition({10, 0, 0});
    EXPECT_EQ(fighter->GetAngle(*reference), 0);
    fighter->transform().SetPosition({0, 0, 10});  // on its left now
    EXPECT_EQ(fighter->GetAngle(*reference), -90);
}

TEST_F(CharacterTest, LimbsComeFromTheMarkersAndHitsSpawnParticlesAtThem) {
    ASSERT_TRUE(fighter->rightFoot);
    EXPECT_EQ(fighter->rightFoot->name(), "FootR");
    auto sparks = std::make_shared<Template>();
    // The name in the description is what the spawned object is looked up by further down.
    sparks->SetDescription({{"name", "Sparks"}});
    HitData kick;
    kick.bodyPart = BodyPart::RightFoot;
    kick.particals = sparks;
    fighter->Check4Hit(kick);
    SceneObject* spawned = engine.scenes().FindObject("/Sparks");
    ASSERT_NE(spawned, nullptr);
    const Vec3 at = spawned->transform().position();
    EXPECT_NEAR(glm::distance(at, fighter->rightFoot->transform().position()), 0.0f, 1e-5f);
}

TEST_F(CharacterTest, AHitNamingNoLimbSpawnsNothing) {
    HitData odd;
    // A value that stands for none of the limbs. The particle template is still given, so if
    // nothing spawns, the missing limb is the reason and not a missing template.
    odd.bodyPart = static_cast<BodyPart>(7);
    odd.particals = std::make_shared<Template>();
    EXPECT_EQ(fighter->GetBodyPart(odd), nullptr);
    // The spawned particles of the previous test were found at the scene's root, so an unchanged
    // child count there means that nothing was created.
    const size_t before = engine.scenes().active()->root().childCount();
    fighter->Check4Hit(odd);
    EXPECT_EQ(engine.scenes().active()->root().childCount(), before);
}

TEST(HealthManager, StaysWithinZeroAndHundredAndRedrawsItsBarAndLabel) {
    Engine engine;
    engine.scenes().RegisterScene("hud", [](Scene& scene) {
        SceneObject& hud = scene.CreateObject("Hud");
        hud.AddComponent<Image>();
        hud.AddComponent<Text>();
        auto& health = hud.AddComponent<HealthManager>();
        health.HealthImage = hud.GetComponent<Image>();
        health.HealthPercentageText = hud.GetComponent<Text>();
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("hud"));
    SceneObject* hud = engine.scenes().FindObject("/Hud");
    auto* health = hud->GetComponent<HealthManager>();
    struct Case {
        int start, damage, expected;
        const char* label;
    };
    // Negative damage heals, and both ends are clamped: 5 - 10 gives 0 and 40 + 100 gives 100. The
    // last row subtracts the smallest int from 50, which does not fit in an int, so the result has
    // to be limited without overflowing first. That value is written as -2147483647 - 1 because
    // 2147483648 by itself is too large for an int literal.
    const Case cases[] = {{100, 10, 90, "90%"},
                          {5, 10, 0, "0%"},
                          {40, -100, 100, "100%"},
                          {60, 10, 50, "50%"},
                          {0, -30, 30, "30%"},
                          {100, 2147483647, 0, "0%"},
                          {50, -2147483647 - 1, 100, "100%"}};
    for (const auto& c : cases) {
        // The field is set directly, so the bar and the label still show the row before until
        // ApplyDamage redraws them.
        health->health = c.start;
        health->ApplyDamage(c.damage);
        EXPECT_EQ(health->Health(), c.expected) << c.start << " - " << c.damage;
        EXPECT_EQ(hud->GetComponent<Text>()->text, c.label);
        EXPECT_FLOAT_EQ(hud->GetComponent<Image>()->fillAmount, c.expected / 100.0f);
    }
}

}  // namespace
}  // namespace ff

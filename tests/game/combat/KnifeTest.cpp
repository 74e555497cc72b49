/*
 * Throws knives in a small scene and lets real engine frames carry them, then reads the body, the
 * target's health, the blood, the sounds and the spin. Open must come before Throw: it loads the
 * scene and sets data, from which Throw takes the knife template. After that, Frames moves the
 * knife until it strikes or its time runs out. Opening again replaces the scene, so table rows do
 * not share targets or clips.
 */
#include <gtest/gtest.h>

#include "combat/Knife.h"
#include "game/combat/PlayerFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace ff::test {
namespace {

// At height 1, level with the middle of the things set up below, so a straight throw along +z
// meets the one ahead.
constexpr Vec3 kThrowFrom{0, 1, 0};

// An open yard with the shared effect table, one thing three units ahead of the thrower's hand
// (tagged and fitted as each test asks) and a spare enemy off to the side.
class KnifeTest : public ::testing::Test {
protected:
    KnifeTest() : engine(Engine::Options{FISTFALL_TEST_DATA "/player", 5}) { AddEngineSystems(engine); }

    void Open(const std::string& tag, bool fighter) {
        // The tag and the flag are captured by value, because the builder runs when the scene
        // loads and not at this line.
        engine.scenes().RegisterScene("yard", [this, tag, fighter](Scene& scene) {
            auto& d = scene.CreateObject("DataScript").AddComponent<DataScript>();
            d.knife = engine.content().LoadTemplate("templates/knife.json");
            d.bloodSplashParticles = engine.content().LoadTemplate("templates/blood.json");
            d.knifeWallHitSound = {Clip("clink1"), Clip("clink2")};
            d.knifeBodyHitSound = {Clip("thud1"), Clip("thud2")};
            AddThing(scene, "Ahead", tag, fighter, {0, 1, 3});
            AddThing(scene, "Aside", "Enemy", true, {10, 1, 0});
        });
        Status loaded = engine.scenes().LoadSceneNow("yard");
        ASSERT_TRUE(loaded) << loaded.error();
        // Read again after each load, so that it points at the table of the scene just opened.
        data = DataScript::Instance;
    }
    static void AddThing(Scene& scene, const char* name, const std::string& tag, bool fighter, Vec3 at) {
        SceneObject& thing = scene.CreateObject(name);
        thing.SetTag(tag);
        thing.transform().SetPosition(at);
        thing.AddComponent<BoxCollider>().size = {1, 2, 0.4f};
        // A thing that is no fighter gets a collider only, so HealthOf must not be asked about it.
        if (!fighter)
            return;
        thing.AddComponent<EnemyHealth>();
        thing.AddComponent<EnemyAI>();
    }
    Knife& Throw(Vec3 direction) {
        SceneObject* thrown = Spawn(*data->knife, kThrowFrom, math::LookRotation(direction));
        Knife& knife = *thrown->GetComponent<Knife>();
        // Set after spawning but before the next frame, so the knife has its direction when it
        // first updates.
        knife.direction = direction;
        return knife;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    int HealthOf(const char* name) {
        return engine.scenes().FindObject(std::string("/") + name)->GetComponent<EnemyHealth>()->health;
    }
    bool KnifeExists() { return engine.scenes().FindObject("/Knife") != nullptr; }
    // Tells whether there is blood at all, as 1 or 0, and does not count splashes.
    size_t Blood() { return engine.scenes().FindObject("/blood") ? 1 : 0; }
    // Every voice playing one of the clips holds it: the rise in holders counts the starts.
    static long Holders(const std::vector<std::shared_ptr<AudioClip>>& clips) {
        long holders = 0;
        for (const auto& clip : clips) holders += clip.use_count();
        return holders;
    }

    Engine engine;
    DataScript* data = nullptr;
};

TEST_F(KnifeTest, AKnifeFliesAtItsSpeedFallingAtHalfGravityAndGoesAfterFourSeconds) {
    Open("Untagged", false);
    // Out of the way, since the knife would otherwise stop three units out.
    engine.scenes().FindObject("/Ahead")->SetActive(false);
    Knife& knife = Throw(math::Forward);
    // Half a second and one frame. A frame covers 100 / 60, about 1.7 units, which the tolerance
    // of 2 around 50 takes in.
    Frames(31);
    const Vec3 velocity = knife.GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.z, 100, 1e-3f);
    EXPECT_NEAR(velocity.x, 0, 1e-3f);
    // Half a second of falling at half of gravity.
    EXPECT_NEAR(velocity.y, Physics::gravity().y * 0.5f * 0.5f, 0.1f);
    EXPECT_NEAR(knife.transform().position().z, 50, 2.0f);
    EXPECT_FALSE(knife.dontMove());
    // 31 and 208 make 239 frames, one short of four seconds; the three after that pass the mark.
    Frames(208);
    EXPECT_TRUE(KnifeExists()) << "still there just before four seconds";
    Frames(3);
    EXPECT_FALSE(KnifeExists());
}

// Both rows expect the same fall, so the body's own gravity must not add to the knife's. 0.25 is
// half of gravity over half a second.
TEST_F(KnifeTest, AKnifeFallsAtHalfGravityWhetherOrNotItsBodyFeelsGravity) {
    struct Case {
        bool useGravity;
    };
    const Case cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        Open("Untagged", false);
        engine.scenes().FindObject("/Ahead")->SetActive(false);
        Knife& knife = Throw(math::Forward);
        knife.GetComponent<Rigidbody>()->useGravity = c.useGravity;
        Frames(31);
        EXPECT_NEAR(knife.GetComponent<Rigidbody>()->velocity().y, Physics::gravity().y * 0.25f, 0.1f)
            << "gravity " << c.useGravity;
    }
}

TEST_F(KnifeTest, WhatTheKnifeStrikesDecidesItsSoundAndHarm) {
    struct Case {
        const char* name;
        const char* tag;
        bool fighter;
        // Read for fighters only; the zeros in the other rows are not compared.
        int health;
        long bodySounds;
        long wallSounds;
        size_t blood;
    };
    // An enemy loses 5 health and bleeds. One tagged dead keeps its 100 and sounds like a wall, so
    // the tag decides and not the components.
    const Case cases[] = {
        {"enemy", "Enemy", true, 95, 1, 0, 1},
        {"player", "Player", false, 0, 0, 0, 0},
        {"wall", "Untagged", false, 0, 0, 1, 0},
        {"dead enemy", "dead", true, 100, 0, 1, 0},
    };
    for (const Case& c : cases) {
        Open(c.tag, c.fighter);
        Knife& knife = Throw(math::Forward);
        // Taken before a frame has run, so the difference afterwards is what the strike started.
        const long bodyBefore = Holders(data->knifeBodyHitSound);
        const long wallBefore = Holders(data->knifeWallHitSound);
        // Enough for about 16 units of flight, well past the target at 3.
        Frames(10);
        EXPECT_TRUE(knife.dontMove()) << c.name << ": struck";
        EXPECT_EQ(Holders(data->knifeBodyHitSound) - bodyBefore, c.bodySounds) << c.name;
        EXPECT_EQ(Holders(data->knifeWallHitSound) - wallBefore, c.wallSounds) << c.name;
        if (c.fighter) {
            EXPECT_EQ(HealthOf("Ahead"), c.health) << c.name;
        }
        EXPECT_EQ(Blood(), c.blood) << c.name;
    }
}

TEST_F(KnifeTest, AfterItsFirstContactTheKnifeIgnoresAnyOtherAndItsSpinWindsDown) {
    Open("Untagged", false);
    Knife& knife = Throw(math::Forward);
    Frames(10);
    ASSERT_TRUE(knife.dontMove());
    // A made-up contact handed straight to the knife. Aside is a live fighter tagged Enemy, which
    // a first contact would have hurt.
    Contact second;
    second.otherObject = engine.scenes().FindObject("/Aside");
    knife.OnContact(second);
    EXPECT_EQ(HealthOf("Aside"), 100);
    EXPECT_EQ(Blood(), 0u);
    Frames(30);
    // Two readings half a second apart show the spin fading step by step and not stopping at once.
    const float spin = knife.animator->speed;
    EXPECT_LT(spin, 0.8f);
    EXPECT_GT(spin, 0.0f);
    Frames(30);
    EXPECT_LT(knife.animator->speed, spin);
}

}  // namespace
}  // namespace ff::test

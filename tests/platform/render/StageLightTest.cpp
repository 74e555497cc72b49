/*
 * Loads small scenes into a real Engine and checks two things about stage lighting: which Light or
 * RenderSettings leads, and which LightPools become ground pools to draw. The leading tests
 * register a scene builder, load the scene, then ask FindLeading to search from the active scene's
 * root. The pool tests load an empty scene in SetUp, add lamps to it directly, and pass the root
 * through a SceneDrawList with a fixed camera. A scene must be loaded before its root is used, so
 * each load is asserted first.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Frustum.h"
#include "platform/render/LeadingComponent.h"
#include "platform/render/Light.h"
#include "platform/render/LightPool.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/ViewSource.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

// One sun placed in a scene: its name (kept in its intensity, to tell them apart), priority,
// and whether its object is active and the light enabled.
struct Sun {
    // Copied to the light's intensity and compared with the expected value afterwards. It must not
    // be 0, which LeadingCase uses for "no leader".
    float tag;
    int priority;
    bool active = true;
    bool enabled = true;
    bool nested = false;  // a child of a top object, as a level's own sky is
    bool buried = false;  // a grandchild of a top object
};

struct LeadingCase {
    std::string name;
    std::vector<Sun> suns;
    float expected;  // the tag of the sun that leads; 0 when none
};

void PrintTo(const LeadingCase& c, std::ostream* os) {
    *os << c.name;
}

// Each LeadingCase runs as its own test with its own Engine, so no scene or light carries over
// from one case to the next.
class LeadingLightTest : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingLightTest, TheActiveEnabledLightOfHighestPriorityLeadsAndTheFirstOfEquals) {
    Engine engine;
    const LeadingCase& c = GetParam();
    // The builder captures the case by reference, which holds because the scene is loaded within
    // this same test body.
    engine.scenes().RegisterScene("suns", [&](Scene& scene) {
        SceneObject& level = scene.CreateObject("Level");
        for (const Sun& sun : c.suns) {
            // Buried is tested before nested, so a sun with both set would end up as the
            // grandchild. A sun with neither set becomes a top object beside "Level".
            SceneObject& o = sun.buried   ? level.CreateChild("Props").CreateChild("Lamp")
                             : sun.nested ? level.CreateChild("Sky")
                                          : scene.CreateObject("Sun");
            auto& light = o.AddComponent<Light>();
            light.intensity = sun.tag;
            light.priority = sun.priority;
            light.SetEnabled(sun.enabled);
            o.SetActive(sun.active);
        }
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("suns"));
    const Light* leading = FindLeading<Light>({&engine.scenes().active()->root()});
    // With no leader there is no intensity to read, so this case ends before the pointer is used.
    if (c.expected == 0) {
        EXPECT_EQ(leading, nullptr);
        return;
    }
    ASSERT_NE(leading, nullptr);
    // Exact comparison is fine here: the tag is assigned to the intensity without any arithmetic.
    EXPECT_EQ(leading->intensity, c.expected);
}

// The braces fill Sun in field order: tag, priority, active, enabled, nested, buried. So {2, 5,
// false, true, true} is sun 2 at priority 5, inactive, enabled and nested. It loses to {1, 0}
// despite its higher priority, and the expected tag is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingLightTest,
    ::testing::Values(LeadingCase{"none", {}, 0}, LeadingCase{"only the default", {{1, 0}}, 1},
                      LeadingCase{"a stage light after the default", {{1, 0}, {2, 1, true, true, true}}, 2},
                      LeadingCase{"a stage light before the default", {{2, 1, true, true, true}, {1, 0}}, 2},
                      LeadingCase{"equals: the first in scene order", {{1, 0}, {2, 0}}, 1},
                      LeadingCase{"an inactive stage is passed over", {{1, 0}, {2, 5, false, true, true}}, 1},
                      LeadingCase{"a disabled light is passed over", {{1, 0}, {2, 5, true, false}}, 1},
                      LeadingCase{"all off", {{1, 0, false}, {2, 0, true, false}}, 0},
                      LeadingCase{"one buried in a level's props is not looked for",
                                  {{1, 0}, {2, 5, true, true, false, true}},
                                  1}),
    [](const ::testing::TestParamInfo<LeadingCase>& param) {
        std::string name = param.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, and they must
        // differ within the suite. "all off" becomes "all_off". The cast matters because isalnum
        // is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// The same search works on another component type. The default is created first and keeps its
// initial priority, so the nested stage settings can lead only through their priority of 1; fogEnd
// tells the two apart, 40 against 75.
TEST(LeadingRenderSettingsTest, AStageSkyOutranksTheSceneDefault) {
    Engine engine;
    engine.scenes().RegisterScene("skies", [](Scene& scene) {
        scene.CreateObject("Default").AddComponent<RenderSettings>().fogEnd = 75;
        SceneObject& level = scene.CreateObject("Level");
        auto& stage = level.CreateChild("Sky").AddComponent<RenderSettings>();
        stage.fogEnd = 40;
        stage.priority = 1;
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("skies"));
    const RenderSettings* leading = FindLeading<RenderSettings>({&engine.scenes().active()->root()});
    ASSERT_NE(leading, nullptr);
    EXPECT_EQ(leading->fogEnd, 40);
}

// Lamps' pools of light seen from a camera at the origin looking down +z.
class LightPoolCollectTest : public ::testing::Test {
protected:
    // Adds to the scene loaded by SetUp and returns the component itself, so a test can still
    // change its fields before calling Collect.
    LightPool& AddPool(const std::string& name, Vec3 at) {
        SceneObject& o = engine.scenes().active()->CreateObject(name);
        o.transform().SetPosition(at);
        return o.AddComponent<LightPool>();
    }
    // The eye is at (0, 2, -5) and looks toward (0, 0, 5), so a lamp at z = 8 is ahead and one at
    // z = -40 is behind. The result refers to storage held through the fixture's list; read it
    // before collecting again.
    const std::vector<GroundPool>& Collect() {
        const ViewSource view = ViewSource::LookAt({0, 2, -5}, {0, 0, 5}, 60, 16.0f / 9.0f);
        const Frustum frustum(view.projection * view.view);
        list.Collect({&engine.scenes().active()->root()}, view.position, frustum, frustum, 1000);
        return list.pools();
    }
    void SetUp() override {
        engine.scenes().RegisterScene("empty", [](Scene&) {});
        ASSERT_TRUE(engine.scenes().LoadSceneNow("empty"));
    }
    Engine engine;
    SceneDrawList list;
};

// The centre takes x and z from the lamp and y from groundHeight: a lamp at (1, 4.5, 6) over
// ground at 0.25 gives (1, 0.25, 6).
TEST_F(LightPoolCollectTest, APoolLiesOnItsGroundUnderTheLampWhateverTheLampsHeight) {
    LightPool& pool = AddPool("Sign", {1, 4.5f, 6});
    pool.groundHeight = 0.25f;
    pool.radius = 2.5f;
    pool.color = Color{1, 0.2f, 0.6f, 0.4f};
    const std::vector<GroundPool>& pools = Collect();
    ASSERT_EQ(pools.size(), 1u);
    EXPECT_EQ(pools[0].centre, Vec3(1, 0.25f, 6));
    EXPECT_EQ(pools[0].radius, 2.5f);
    EXPECT_EQ(pools[0].color.g, 0.2f);
}

// Except for "Behind", the rejected lamps stand within two units of "Lit" at the same depth, so
// they drop out for their own setting and not for their position. The settings are zero radius,
// zero alpha, a disabled component and an inactive object.
TEST_F(LightPoolCollectTest, PoolsThatAddNothingOrAreOutOfSightAreLeftOut) {
    AddPool("Lit", {0, 4, 8});
    AddPool("NoRadius", {1, 4, 8}).radius = 0;
    AddPool("Unlit", {2, 4, 8}).color.a = 0;
    AddPool("Behind", {0, 4, -40});
    AddPool("Off", {-1, 4, 8}).SetEnabled(false);
    AddPool("Hidden", {-2, 4, 8}).object().SetActive(false);
    const std::vector<GroundPool>& pools = Collect();
    ASSERT_EQ(pools.size(), 1u);
    EXPECT_EQ(pools[0].centre.x, 0);
    // Collected afresh each frame, not added to the last frame's.
    EXPECT_EQ(Collect().size(), 1u);
}

}  // namespace
}  // namespace ff

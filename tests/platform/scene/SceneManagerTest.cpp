/*
 * Checks how scenes replace one another: by a request carried out at the end of a frame, by an
 * async load that can be held back, and at once with LoadSceneNow. The tests start from a scene
 * called "Empty", run frames, and compare the probes' journal with the exact order of calls
 * expected. Content supplies the scene "Small", whose object Keeper carries a probe, and "Broken",
 * which fails to load. The journal is shared, so tests clear it just before the step they measure.
 */
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include "platform/scene/EngineFixture.h"

namespace ff {
namespace {

using Lines = std::vector<std::string>;

class Scenes : public EngineTest {
protected:
    SceneManager& scenes() { return engine.scenes(); }
};

TEST_F(Scenes, LoadSceneByNameHappensAtTheEndOfTheFrame) {
    ProbeComponent& old = AddProbe("Old");
    // The load destroys the object behind `old`, so only this Ref may be asked about it
    // afterwards.
    Ref<ProbeComponent> oldRef(old);
    // Gets the probe's first frame, and with it Start, out of the way before the journal is
    // cleared.
    engine.Frame();
    Journal().clear();
    scenes().LoadScene("Small");
    EXPECT_TRUE(scenes().IsLoadPending());
    EXPECT_EQ(scenes().activeSceneName(), "Empty");
    engine.Frame();
    EXPECT_EQ(scenes().activeSceneName(), "Small");
    EXPECT_FALSE(oldRef);
    // The old scene runs its whole frame and is torn down before the new one is created. Keeper
    // has no Start yet, since the frame's updates were already over.
    EXPECT_EQ(Journal(), (Lines{"Old:PhysicsStep", "Old:Update", "Old:AfterUpdate", "Old:OnDeactivate",
                                "Old:OnDestroy", "Keeper:OnCreate", "Keeper:OnActivate"}));
    Journal().clear();
    engine.Frame();
    // The prefix "Keeper:S" picks out Start and leaves the frame's other Keeper lines aside.
    EXPECT_EQ(JournalOf("Keeper:S"), (Lines{"Keeper:Start"}));
}

TEST_F(Scenes, LoadSceneThatFailsIsLoggedAndTheSceneStays) {
    AddProbe("Old");
    scenes().LoadScene("Broken");
    engine.Frame();
    // Asked for in a later frame than "Broken", so each failure is handled and logged by itself.
    scenes().LoadScene("Nowhere");
    engine.Frame();
    EXPECT_EQ(scenes().activeSceneName(), "Empty");
    EXPECT_NE(scene().Find("/Old"), nullptr);
    EXPECT_TRUE(LogHas("cannot load scene Broken: "));
    EXPECT_TRUE(LogHas("cannot load scene Nowhere: no scene named \"Nowhere\""));
    EXPECT_FALSE(scenes().IsLoadPending());
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto load = scenes().LoadSceneAsync("Small");
    load->allowSceneActivation = false;
    // Several frames, to show that the load stays held rather than being caught on its way to
    // completion.
    Frames(5);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(scenes().activeSceneName(), "Empty");
    EXPECT_TRUE(Journal().empty()) << "a prepared scene is not live";
    load->allowSceneActivation = true;
    engine.Frame();
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1);
    EXPECT_EQ(scenes().activeSceneName(), "Small");
    // Neither line was there while the load was held, so both OnCreate and OnActivate belong to
    // activation, not to preparation.
    EXPECT_EQ(Journal(), (Lines{"Keeper:OnCreate", "Keeper:OnActivate"}));
    EXPECT_FALSE(scenes().IsLoadPending());
}

TEST_F(Scenes, AsyncLoadAllowedFromTheStartFinishesAtTheEndOfTheFrame) {
    auto load = scenes().LoadSceneAsync("Small");
    EXPECT_FALSE(load->isDone);
    engine.Frame();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(scenes().activeSceneName(), "Small");
}

TEST_F(Scenes, AsyncLoadThatFailsReportsItsErrorAndTheSceneStays) {
    auto load = scenes().LoadSceneAsync("Broken");
    // Holding back activation must not hold back a failure: one frame is enough for the load to be
    // done with its error set.
    load->allowSceneActivation = false;
    engine.Frame();
    EXPECT_TRUE(load->isDone);
    EXPECT_NE(load->error.find("templates/not_there.json: cannot be read"), std::string::npos) << load->error;
    EXPECT_EQ(scenes().activeSceneName(), "Empty");
    EXPECT_FALSE(scenes().IsLoadPending());
}

TEST_F(Scenes, DontDestroyOnLoadKeepsAnObjectAndItsChildrenAcrossLoads) {
    SceneObject& keeper = scene().CreateObject("Keep");
    auto& probe = keeper.AddComponent<ProbeComponent>();
    SceneObject& child = keeper.CreateChild("Child");
    child.AddComponent<ProbeComponent>();
    keeper.transform().SetPosition({3, 0, 0});
    AddProbe("Gone");
    engine.Frame();
    scenes().DontDestroyOnLoad(child);  // the whole top-level object goes
    EXPECT_EQ(keeper.scene(), &scenes().persistent());
    Journal().clear();
    ASSERT_TRUE(scenes().LoadSceneNow("Small"));
    // The colon keeps the new scene's "Keeper:" lines from matching. No lines at all means the
    // kept object was neither deactivated nor created again by the load.
    EXPECT_EQ(JournalOf("Keep:"), Lines{});
    EXPECT_EQ(JournalOf("Child:"), Lines{});
    EXPECT_EQ(JournalOf("Gone:OnDestroy").size(), 1u);
    // Paths work both without a scene name and with one in front; objects kept across loads answer
    // to the scene name DontDestroyOnLoad.
    EXPECT_EQ(scenes().FindObject("/Keep/Child"), &child);
    EXPECT_EQ(scenes().FindObject("/DontDestroyOnLoad/Keep"), &keeper);
    EXPECT_EQ(scenes().FindObject("/Small/Keeper"), scene().Find("/Keeper"));
    EXPECT_EQ(keeper.transform().position(), Vec3(3, 0, 0));
    EXPECT_TRUE(probe.isActiveAndEnabled());
    Journal().clear();
    engine.Frame();
    EXPECT_EQ(JournalOf("Keep:Update").size(), 1u);
}

TEST_F(Scenes, ScenesRegisteredInCodeWinOverContent) {
    // Content has a "Small" too, so finding FromCode and no Keeper shows which of the two was
    // built.
    scenes().RegisterScene("Small",
                           [](Scene& s) { s.CreateObject("FromCode").AddComponent<ProbeComponent>(); });
    EXPECT_TRUE(scenes().SceneExists("Small"));
    ASSERT_TRUE(scenes().LoadSceneNow("Small"));
    EXPECT_NE(scene().Find("/FromCode"), nullptr);
    EXPECT_EQ(scene().Find("/Keeper"), nullptr);
    EXPECT_EQ(Journal(), (Lines{"FromCode:OnCreate", "FromCode:OnActivate"}));
}

TEST(SceneShutdown, DestroyingTheEngineDestroysEveryObjectOfBothScenes) {
    Journal().clear();
    {
        // A plain TEST with its own engine in an inner block, so that its destructor runs before
        // the journal is compared.
        Engine engine(Engine::Options{.contentRoot = FISTFALL_TEST_DATA "/content"});
        ASSERT_TRUE(engine.scenes().LoadSceneNow("Small"));
        SceneObject& kept = engine.scenes().active()->CreateObject("Kept");
        kept.AddComponent<ProbeComponent>();
        engine.scenes().DontDestroyOnLoad(kept);
        engine.Frame();
        // Last statement of the block: what the journal holds afterwards was written by the
        // engine's destruction alone. The active scene goes first, then the persistent one.
        Journal().clear();
    }
    EXPECT_EQ(Journal(),
              (Lines{"Keeper:OnDeactivate", "Keeper:OnDestroy", "Kept:OnDeactivate", "Kept:OnDestroy"}));
}

}  // namespace
}  // namespace ff

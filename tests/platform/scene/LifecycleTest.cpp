/*
 * Pins down the order in which components are created, activated, started, updated and destroyed
 * while frames run and objects are switched, moved or removed. The probes write their calls into
 * one shared Journal as "name:method" lines, and the tests compare those lines with the expected
 * ones. Because the journal is shared and keeps growing, a test clears it where only the calls of
 * the next step matter. A frame runs the physics steps, then Start, Update and AfterUpdate, and
 * objects given to Destroy go at its end.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "platform/scene/EngineFixture.h"

namespace ff {
namespace {

using Lines = std::vector<std::string>;

class Lifecycle : public EngineTest {};

// A scene built staged: objects that are loaded inactive must wait for their first activation.
TEST_F(Lifecycle, InactiveObjectIsCreatedInsideItsFirstActivation) {
    engine.scenes().RegisterScene("Staged", [](Scene& s) {
        SceneObject& a = s.CreateObject("A");
        // While the scene is being built, adding a component does not create it yet, so A can
        // still be switched off afterwards without having had any call.
        a.AddComponent<ProbeComponent>();
        a.SetActive(false);
        s.CreateObject("B").AddComponent<ProbeComponent>();
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Staged"));
    EXPECT_EQ(Journal(), (Lines{"B:OnCreate", "B:OnActivate"}));

    Journal().clear();
    SceneObject* a = scene().Find("/A");
    ASSERT_NE(a, nullptr);
    a->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"A:OnCreate", "A:OnActivate"}));

    Journal().clear();
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"A:OnDeactivate", "A:OnActivate"})) << "OnCreate runs once only";
}

TEST_F(Lifecycle, ActivationReachesParentsBeforeChildrenAndSkipsInactiveChildren) {
    SceneObject& parent = scene().CreateObject("P");
    // Switched off before anything is added, so that the single SetActive(true) below creates the
    // whole subtree and shows its order: an object gets both OnCreate and OnActivate before its
    // child gets either.
    parent.SetActive(false);
    parent.AddComponent<ProbeComponent>();
    SceneObject& child = parent.CreateChild("C");
    child.AddComponent<ProbeComponent>();
    child.CreateChild("G").AddComponent<ProbeComponent>();
    SceneObject& off = parent.CreateChild("Off");
    off.SetActive(false);
    off.AddComponent<ProbeComponent>();
    EXPECT_TRUE(Journal().empty());

    parent.SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"P:OnCreate", "P:OnActivate", "C:OnCreate", "C:OnActivate", "G:OnCreate",
                                "G:OnActivate"}));
    EXPECT_FALSE(off.activeInHierarchy());

    Journal().clear();
    parent.SetActive(false);
    EXPECT_EQ(Journal(), (Lines{"P:OnDeactivate", "C:OnDeactivate", "G:OnDeactivate"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // activeSelf is the child's own switch and stays on; activeInHierarchy also depends on the
    // parents.
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(Lifecycle, StartRunsOnceBeforeAnyUpdateOfTheFirstFrame) {
    AddProbe("A");
    AddProbe("B");
    Journal().clear();
    engine.Frame();
    // Of the calls a probe logs in a frame, only Start has an S right after the colon, so this
    // counts one Start for each probe.
    EXPECT_EQ(JournalOf("A:S").size() + JournalOf("B:S").size(), 2u);
    const Lines firstFrame = Journal();
    // Each pass goes through all components before the next pass begins. The physics step comes
    // even before Start, so in its first frame a component's PhysicsStep can't rely on what its
    // Start sets up.
    const Lines expected{"A:PhysicsStep", "B:PhysicsStep", "A:Start",       "B:Start",
                         "A:Update",      "B:Update",      "A:AfterUpdate", "B:AfterUpdate"};
    EXPECT_EQ(firstFrame, expected);

    Journal().clear();
    engine.Frame();
    EXPECT_EQ(Journal(), (Lines{"A:PhysicsStep", "B:PhysicsStep", "A:Update", "B:Update", "A:AfterUpdate",
                                "B:AfterUpdate"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    ProbeComponent& a = AddProbe("A");
    SceneObject& b = scene().CreateObject("B");
    a.onUpdate = [&b](ProbeComponent& self) {
        if (!b.GetComponent<ProbeComponent>())
            b.AddComponent<ProbeComponent>();
        self.onUpdate = nullptr;
    };
    engine.Frame();
    // The Start pass of this frame is over by the time the probe is added, and the AfterUpdate
    // pass that follows leaves out a component that has not started.
    EXPECT_EQ(JournalOf("B:"), (Lines{"B:OnCreate", "B:OnActivate"})) << "created at once, not started";
    Journal().clear();
    engine.Frame();
    EXPECT_EQ(JournalOf("B:"), (Lines{"B:PhysicsStep", "B:Start", "B:Update", "B:AfterUpdate"}));
}

TEST_F(Lifecycle, ObjectActivatedDuringUpdateStartsBeforeItsFirstUpdate) {
    SceneObject& late = scene().CreateObject("Late");
    // Off before the probe is added, so OnCreate waits for the activation too and falls inside A's
    // Update.
    late.SetActive(false);
    late.AddComponent<ProbeComponent>();
    ProbeComponent& a = AddProbe("A");
    a.onUpdate = [&late](ProbeComponent&) { late.SetActive(true); };
    engine.Frame();
    EXPECT_EQ(JournalOf("Late:"), (Lines{"Late:OnCreate", "Late:OnActivate"}));
    Journal().clear();
    engine.Frame();
    EXPECT_EQ(JournalOf("Late:"),
              (Lines{"Late:PhysicsStep", "Late:Start", "Late:Update", "Late:AfterUpdate"}));
}

// Starts, and has nothing to do in the passes after it.
class StartsOnly : public Component {
public:
    void Start() override { Journal().push_back(object().name() + ":Start"); }
};

// Components with nothing to do in a pass drop out of it; the rest keep being called in the
// order they were made, as others come and go around them, even mid-pass.
TEST_F(Lifecycle, PassesKeepCreationOrderAsComponentsComeAndGo) {
    // The colon in the ending matters: without it the AfterUpdate lines would pass the filter as
    // well.
    const auto updates = [] {
        Lines out;
        for (const auto& line : Journal())
            if (line.ends_with(":Update"))
                out.push_back(line);
        return out;
    };
    ProbeComponent& a = AddProbe("A");
    // The Q objects stand between the probes, so their dropping out leaves gaps in the order the
    // probes must keep.
    scene().CreateObject("Q1").AddComponent<StartsOnly>();
    ProbeComponent& b = AddProbe("B");
    scene().CreateObject("Q2").AddComponent<StartsOnly>();
    AddProbe("C");
    Frames(2);
    EXPECT_EQ(JournalOf("Q"), (Lines{"Q1:Start", "Q2:Start"}));
    Journal().clear();
    Frames(1);
    EXPECT_EQ(updates(), (Lines{"A:Update", "B:Update", "C:Update"}));

    Destroy(b.object());
    scene().CreateObject("Q3").AddComponent<StartsOnly>();
    AddProbe("D");
    // This frame still updates B, as Destroy waits for the frame's end, and it also starts Q3 and
    // D. Only the frame after it shows the settled passes.
    Frames(1);
    Journal().clear();
    Frames(1);
    EXPECT_EQ(updates(), (Lines{"A:Update", "C:Update", "D:Update"}));
    EXPECT_EQ(JournalOf("Q3:"), Lines{}) << "started once, the frame before";

    // Gone at once in the middle of the pass: not called, and nothing after it is skipped.
    a.onUpdate = [this](ProbeComponent& self) {
        engine.DestroyImmediate(*scene().Find("/C"));
        self.onUpdate = nullptr;
    };
    Journal().clear();
    Frames(1);
    // C came right after A in the pass, so D is the one that would be skipped if the pass lost its
    // place.
    EXPECT_EQ(updates(), (Lines{"A:Update", "D:Update"}));
    Journal().clear();
    Frames(1);
    EXPECT_EQ(updates(), (Lines{"A:Update", "D:Update"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateButItsDelayedCallsRun) {
    ProbeComponent& a = AddProbe("A");
    engine.Frame();
    // A frame is a sixtieth of a second here, so 0.05 seconds are up in the third of the three
    // frames below.
    a.CallLater("Fire", 0.05);
    Journal().clear();
    a.SetEnabled(false);
    EXPECT_EQ(Journal(), (Lines{"A:OnDeactivate"}));
    Frames(3);
    EXPECT_EQ(JournalOf("A:"), (Lines{"A:OnDeactivate", "A:Fire"}));
    EXPECT_EQ(a.count, 1);

    Journal().clear();
    a.SetEnabled(true);
    engine.Frame();
    // Start is missing because it already ran in the frame before the component was disabled.
    EXPECT_EQ(JournalOf("A:"), (Lines{"A:OnActivate", "A:PhysicsStep", "A:Update", "A:AfterUpdate"}));
}

TEST_F(Lifecycle, ComponentDisabledFromTheStartStartsWhenFirstEnabled) {
    SceneObject& object = scene().CreateObject("A");
    // On an active object the probe would be activated as soon as it is added, before
    // SetEnabled(false) could hold it back.
    object.SetActive(false);
    auto& probe = object.AddComponent<ProbeComponent>();
    probe.SetEnabled(false);
    object.SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"A:OnCreate"})) << "a disabled component is created but not activated";
    Frames(2);
    EXPECT_FALSE(probe.started());
    probe.SetEnabled(true);
    // Cleared after enabling, so the OnActivate it causes is not among the lines compared below.
    Journal().clear();
    engine.Frame();
    EXPECT_EQ(JournalOf("A:"), (Lines{"A:PhysicsStep", "A:Start", "A:Update", "A:AfterUpdate"}));
}

TEST_F(Lifecycle, DestroyHappensAtTheEndOfTheFrameWithChildren) {
    SceneObject& parent = scene().CreateObject("P");
    auto& top = parent.AddComponent<ProbeComponent>();
    SceneObject& child = parent.CreateChild("C");
    child.AddComponent<ProbeComponent>();
    // The plain references to the parent, child and probe are dead once the frame has ended, so
    // only these Refs may be asked afterwards.
    Ref<SceneObject> parentRef(parent), childRef(child);
    Ref<ProbeComponent> probeRef(top);
    // Made after P, so P has already had its Update when the watcher destroys it, while P's
    // AfterUpdate is still to come.
    ProbeComponent& watcher = AddProbe("W");
    bool sawDuringFrame = false;
    watcher.onUpdate = [&](ProbeComponent&) {
        Destroy(parent);
        // Still there for the rest of the frame.
        sawDuringFrame =
            parentRef && childRef && probeRef && parent.activeInHierarchy() && parent.child(0) == &child;
        watcher.onUpdate = nullptr;
    };
    engine.Frame();
    EXPECT_TRUE(sawDuringFrame);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.Get(), nullptr);
    EXPECT_EQ(scene().Find("/P"), nullptr);

    const Lines ends = [] {
        Lines out;
        for (const auto& line : Journal())
            if (line.ends_with("OnDeactivate") || line.ends_with("OnDestroy"))
                out.push_back(line);
        return out;
    }();
    // Deactivation goes from the parent down, destruction from the child up, so a child's
    // OnDestroy runs before its parent's.
    EXPECT_EQ(ends, (Lines{"P:OnDeactivate", "C:OnDeactivate", "C:OnDestroy", "P:OnDestroy"}));
    // The parent still updated in the frame it was destroyed in.
    EXPECT_EQ(JournalOf("P:AfterUpdate").size(), 1u);
}

TEST_F(Lifecycle, DestroyingAComponentRemovesOnlyIt) {
    SceneObject& object = scene().CreateObject("A");
    auto& first = object.AddComponent<ProbeComponent>();
    auto& second = object.AddComponent<ProbeChild>();
    Ref<ProbeComponent> firstRef(first);
    engine.Frame();
    Journal().clear();
    Destroy(first);
    // ProbeChild is found when asked for as a ProbeComponent. The first probe would be the answer,
    // but it is passed over from the moment of Destroy, though it exists until the frame ends.
    EXPECT_EQ(object.GetComponent<ProbeComponent>(), &second) << "a component being destroyed is not found";
    engine.Frame();
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(object.components().size(), 1u);
    EXPECT_EQ(JournalOf("A:OnD"), (Lines{"A:OnDeactivate", "A:OnDestroy"}));
}

// One delayed destruction: the speed of game time, the frames to run, and whether the object still
// exists after them.
struct DelayCase {
    float timeScale;
    int frames;
    bool alive;
};

// GoogleTest finds PrintTo through the type's namespace and uses it to describe the parameter in
// its output, instead of printing raw bytes.
void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << "time scale " << c.timeScale << ", " << c.frames << " frames";
}

class DelayedDestroy : public EngineTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestroy, CountsGameSeconds) {
    const DelayCase& c = GetParam();
    SceneObject& object = scene().CreateObject("A");
    Ref<SceneObject> ref(object);
    engine.clock().SetTimeScale(c.timeScale);
    Destroy(object, 0.5);
    Frames(c.frames);
    EXPECT_EQ(static_cast<bool>(ref), c.alive);
}

// The delay is 0.5 game seconds. At scale 1, 29 frames make about 0.483 and 30 make 0.5; at scale
// 2, 14 frames make about 0.467 and 15 make 0.5. At scale 0 no game time passes, so the object
// outlives any number of frames.
INSTANTIATE_TEST_SUITE_P(Lifecycle, DelayedDestroy,
                         ::testing::Values(DelayCase{1, 29, true}, DelayCase{1, 30, false},
                                           DelayCase{0, 120, true}, DelayCase{2, 15, false},
                                           DelayCase{2, 14, true}));

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    ProbeComponent& bad = AddProbe("Bad");
    AddProbe("Good");
    // Stays set, so it throws in both frames. Bad was made before Good, so a throw that ended the
    // pass would keep Good from being called.
    bad.onUpdate = [](ProbeComponent&) { throw std::runtime_error("boom"); };
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(JournalOf("Good:Update").size(), 2u);
    EXPECT_EQ(JournalOf("Good:AfterUpdate").size(), 2u);
    EXPECT_TRUE(LogHas("Update of ProbeComponent on /Bad failed: boom"));
}

TEST_F(Lifecycle, ExceptionInOnActivateDoesNotStopTheActivation) {
    SceneObject& parent = scene().CreateObject("P");
    parent.SetActive(false);
    auto& probe = parent.AddComponent<ProbeComponent>();
    probe.onActivate = [](ProbeComponent&) { throw std::runtime_error("no"); };
    parent.CreateChild("C").AddComponent<ProbeComponent>();
    // P is activated before its child, so the throw comes while C is still waiting for its turn.
    parent.SetActive(true);
    EXPECT_EQ(JournalOf("C:"), (Lines{"C:OnCreate", "C:OnActivate"}));
    EXPECT_TRUE(LogHas("OnActivate of ProbeComponent on /P failed: no"));
}

TEST_F(Lifecycle, ReparentingActivatesOrDeactivatesByTheNewParent) {
    SceneObject& off = scene().CreateObject("Off");
    off.SetActive(false);
    SceneObject& mover = scene().CreateObject("M");
    mover.AddComponent<ProbeComponent>();
    mover.transform().SetPosition({1, 2, 3});
    off.transform().SetPosition({10, 0, 0});
    Journal().clear();
    mover.SetParent(&off);
    EXPECT_FALSE(mover.activeInHierarchy());
    EXPECT_EQ(Journal(), (Lines{"M:OnDeactivate"}));
    EXPECT_EQ(mover.Path(), "/Off/M");
    EXPECT_NEAR(mover.transform().position().x, 1, 1e-5);
    // SetParent keeps the place in the world and recomputes the local position: 1 under a parent
    // at 10 gives -9.
    EXPECT_NEAR(mover.transform().localPosition().x, -9, 1e-5);
    // Without a parent the object goes back to the top of the scene, where only its own switch
    // counts, so it is active again.
    mover.SetParent(nullptr);
    EXPECT_TRUE(mover.activeInHierarchy());
    EXPECT_EQ(mover.Path(), "/M");
}

TEST_F(Lifecycle, FixedStepsFollowGameTime) {
    AddProbe("A");
    engine.Frame();
    EXPECT_EQ(JournalOf("A:PhysicsStep").size(), 1u);
    engine.clock().SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(JournalOf("A:PhysicsStep").size(), 1u);
    engine.clock().SetTimeScale(2);
    Frames(3);
    // At double speed a frame covers two fixed steps: 1 from the first frame, none while time
    // stood still, and 3 times 2 here make 7.
    EXPECT_EQ(JournalOf("A:PhysicsStep").size(), 7u);
}

}  // namespace
}  // namespace ff

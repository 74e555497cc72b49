/*
 * Loads named scenes and templates through the engine and checks the objects that come out: field
 * values, hook calls, references, overrides and lifecycle order. Most tests call Load first, which
 * makes the named scene the current one, and then fetch components by scene path with At. Journal
 * is the shared record of lifecycle calls, so a test that compares it exactly either clears it
 * first or counts what the load itself added. The expected numbers live in the content files, so
 * those files and these tests have to change together.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/scene/EngineFixture.h"

namespace ff {
namespace {

class ContentLoad : public EngineTest {
protected:
    // A failed load comes back as a Status and is recorded with its reason. EXPECT is used because
    // the ASSERT macros need a function that returns void.
    SceneObject& Load(const std::string& name) {
        const Status loaded = engine.scenes().LoadSceneNow(name);
        EXPECT_TRUE(loaded) << loaded.error();
        return scene().root();
    }
    // Without a template argument this looks for ProbeComponent; other component types must be
    // named, as in At<ProbeChild>. The scene owns the component, so the reference ends with its
    // object.
    template <class T = ProbeComponent>
    T& At(const std::string& path) {
        SceneObject* object = scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        T* found = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
};

TEST_F(ContentLoad, EveryFieldKindReadsFromContent) {
    Load("Fields");
    auto& a = At("/A");
    EXPECT_EQ(a.count, 3);
    EXPECT_FLOAT_EQ(a.speed, 1.5f);
    EXPECT_TRUE(a.flag);
    EXPECT_EQ(a.label, "hello");
    EXPECT_EQ(a.mode, ProbeMode::Run);
    EXPECT_EQ(a.offset, Vec3(1, 0, -1));
    EXPECT_FLOAT_EQ(a.turn.w, 1);
    EXPECT_FLOAT_EQ(a.tint.r, 1);
    // The expected green is 128 / 255, about 0.502, hence a comparison with a tolerance.
    EXPECT_NEAR(a.tint.g, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(a.tint.b, 0);
    EXPECT_FLOAT_EQ(a.tint.a, 1);
    EXPECT_EQ(a.numbers, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(a.record.label, "rec");
    EXPECT_FLOAT_EQ(a.record.weight, 2.5f);
    EXPECT_EQ(a.other.Get(), scene().Find("/B/Deep"));
    ASSERT_TRUE(a.peer);
    // A peer refers to a component, while other refers to an object, so the peer's owner is what
    // gets compared with the path lookup.
    EXPECT_EQ(&a.peer->object(), scene().Find("/B"));
    ASSERT_TRUE(a.data);
    EXPECT_EQ(a.data->power, 5);
    EXPECT_EQ(a.data->path(), "assets/power.json");
    EXPECT_EQ(a.onFire.calls().size(), 8u);

    const SceneObject& object = a.object();
    EXPECT_EQ(object.tag(), "Player");
    EXPECT_EQ(object.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(object.transform().localScale(), Vec3(2, 2, 2));
    EXPECT_NEAR(object.transform().forward().x, 1, 1e-5) << "90 degrees about Y turns +Z to +X";

    auto& b = At<ProbeChild>("/B");
    EXPECT_FALSE(b.enabled());
    EXPECT_EQ(b.mode, ProbeMode::Walk);
    EXPECT_FLOAT_EQ(b.tint.b, 1);
    EXPECT_FLOAT_EQ(b.tint.a, 1);
}

TEST_F(ContentLoad, HookArgumentsOfEveryKindReachTheirOperations) {
    Load("Fields");
    auto& a = At("/A");
    auto& b = At<ProbeChild>("/B");
    // One Fire runs all eight calls counted above; the checks below read what they left on B, and
    // on Deep under it.
    a.Fire();
    EXPECT_EQ(b.count, 2);
    EXPECT_FLOAT_EQ(b.speed, 2);
    EXPECT_TRUE(b.flag);
    EXPECT_EQ(b.lastWords, "hi there");
    EXPECT_EQ(b.lastPointed, &a.object());
    EXPECT_EQ(b.peer.Get(), &a);
    ASSERT_TRUE(b.data);
    // Compares addresses, so two equal copies of the asset would fail.
    EXPECT_EQ(b.data.get(), a.data.get()) << "an asset is loaded once and shared";
    EXPECT_FALSE(scene().Find("/B/Deep")->activeSelf());
}

TEST_F(ContentLoad, HookSkipsTargetsThatWereDestroyed) {
    Load("Fields");
    auto& a = At("/A");
    Destroy(*scene().Find("/B"));
    // The frame comes before the checks so that the destruction has taken effect and the peer
    // reads as empty.
    engine.Frame();
    ASSERT_FALSE(a.peer);
    a.Fire();
    // The scene gives A a count of 3, so 4 shows that a call not aimed at B still ran.
    EXPECT_EQ(a.count, 4) << "the hook ran without its destroyed targets";
    // Skipping a dead target leaves its entry in the hook's list.
    EXPECT_EQ(a.onFire.calls().size(), 8u);
}

TEST_F(ContentLoad, TemplateInstancesTakeNamesTransformsAndOverrides) {
    Load("Templates");
    auto& first = At("/First");
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(first.object().transform().localPosition(), Vec3(5, 0, 0));
    EXPECT_FALSE(scene().Find("/First/Light")->activeSelf());

    auto& second = At("/Second");
    EXPECT_EQ(second.count, 9);
    EXPECT_EQ(second.object().tag(), "Enemy");
    EXPECT_EQ(At<ProbeChild>("/Second/Body").label, "changed");
    EXPECT_EQ(At<ProbeChild>("/First/Body").label, "body") << "an override changes one instance only";
    SceneObject* light = scene().Find("/Second/Light");
    // Stricter than activeSelf: the parents must be active too.
    EXPECT_TRUE(light->activeInHierarchy());
    EXPECT_EQ(light->transform().localPosition(), Vec3(0, 3, 0));
}

TEST_F(ContentLoad, RelativeReferencesResolveInsideTheirOwnInstance) {
    Load("Templates");
    // All three instances have a child called Body, so a reference resolved against the wrong root
    // would land on another instance's child.
    for (const std::string name : {"/First", "/Second", "/Nest/Inner"}) {
        auto& root = At(name);
        EXPECT_EQ(root.other.Get(), scene().Find(name + "/Body")) << name;
        EXPECT_EQ(root.peer.Get(), &At<ProbeChild>(name + "/Body")) << name;
        EXPECT_EQ(At<ProbeChild>(name + "/Body").other.Get(), &root.object()) << "\".\" is the instance root";
    }
    EXPECT_EQ(At("/Nest").other.Get(), scene().Find("/Nest/Inner/Body"));
    EXPECT_EQ(At<ProbeChild>("/Nest/Inner/Body").extra, 7) << "an override inside a template";
}

TEST_F(ContentLoad, LoadedObjectsGoThroughTheLifecycleOnlyWhenTheSceneGoesLive) {
    auto staged = engine.content().BuildScene("Small");
    EXPECT_TRUE(Journal().empty()) << "building a scene runs no lifecycle";
    ASSERT_NE(staged->Find("/Keeper"), nullptr);
    // A built scene stays silent until this call, which creates and then activates its objects.
    staged->GoLive();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Keeper:OnCreate", "Keeper:OnActivate"}));
    staged->Unload();
    EXPECT_EQ(Journal().back(), "Keeper:OnDestroy");
}

TEST_F(ContentLoad, AFailedLoadLeavesTheCurrentSceneRunning) {
    Load("Small");
    auto& keeper = At("/Keeper");
    // Drops the entries of the first load, so that a Keeper:OnDestroy found below could only come
    // from the failed one.
    Journal().clear();
    ASSERT_FALSE(engine.scenes().LoadSceneNow("Broken"));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Small");
    EXPECT_TRUE(keeper.object().activeInHierarchy());
    engine.Frame();
    // Exactly one update for one frame: the old scene neither stopped nor got registered twice.
    EXPECT_EQ(JournalOf("Keeper:Update").size(), 1u);
    EXPECT_TRUE(JournalOf("Keeper:OnDestroy").empty());
}

TEST_F(ContentLoad, AFailedLoadGivesTheSameReasonEveryTime) {
    const Status first = engine.scenes().LoadSceneNow("Broken");
    // Repeats the load in the same engine, so anything the first failure left in a cache would
    // show up as a different message.
    const Status second = engine.scenes().LoadSceneNow("Broken");
    ASSERT_TRUE(!first && !second);
    EXPECT_NE(first.error().find("templates/not_there.json: cannot be read"), std::string::npos)
        << first.error();
    EXPECT_EQ(first.error(), second.error());
}

TEST_F(ContentLoad, AnAssetIsCachedAndAskedForByType) {
    auto asset = engine.content().LoadAsset("assets/power.json", ProbeAsset::StaticType());
    // Asking by the base type Asset is allowed and gives the same cached object.
    EXPECT_EQ(asset, engine.content().LoadAsset("assets/power.json", Asset::StaticType()));
    try {
        engine.content().LoadAsset("assets/power.json", OtherAsset::StaticType());
        ADD_FAILURE() << "a cached asset of another type was handed out";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "assets/power.json: is a ProbeAsset, not a OtherAsset");
    }
}

TEST_F(ContentLoad, SpawnBuildsATemplateAtAPoseAndActivatesIt) {
    Load("Small");
    auto prefab = engine.content().LoadTemplate("templates/probe.json");
    SceneObject* parent = scene().Find("/Plain");
    parent->transform().SetPosition({10, 0, 0});
    Journal().clear();
    // The pose is in world space: with the parent at x = 10 and the spawn at x = 11, the local x
    // becomes 1.
    SceneObject* spawned = Spawn(*prefab, {11, 0, 0}, math::Euler({0, 90, 0}), parent);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Path(), "/Plain/Probe");
    EXPECT_NEAR(spawned->transform().localPosition().x, 1, 1e-5);
    EXPECT_NEAR(spawned->transform().position().x, 11, 1e-5);
    // The root is created and activated before its child Body is created.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Probe:OnCreate", "Probe:OnActivate", "Body:OnCreate",
                                                   "Body:OnActivate"}));
    auto& root = *spawned->GetComponent<ProbeComponent>();
    EXPECT_EQ(root.other.Get(), spawned->Find("Body"));

    // With no parent given, the instance goes under the scene root. Quat takes w first, so (1, 0,
    // 0, 0) is no rotation.
    SceneObject* again = Spawn(*prefab, {}, Quat(1, 0, 0, 0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->parent(), &scene().root());
    EXPECT_EQ(again->GetComponent<ProbeComponent>()->other.Get(), again->Find("Body"));
}

TEST_F(ContentLoad, SpawningABrokenTemplateLogsAndBuildsNothing) {
    Load("Small");
    // Loading this template succeeds; its fault only appears when Spawn builds it, and is then
    // reported by a null result and a log line.
    auto broken = engine.content().LoadTemplate("templates/broken_field.json");
    const size_t before = scene().root().childCount();
    EXPECT_EQ(Spawn(*broken, {}, Quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(scene().root().childCount(), before);
    EXPECT_TRUE(LogHas("cannot spawn templates/broken_field.json"));
    EXPECT_TRUE(Journal().size() == 2u) << "only Keeper's creation; nothing of the template was created";
}

// Two dots are refused only as a whole path segment, so "x..y.json" passes while "a/../../x.json"
// does not. Empty segments, a leading "./", a trailing slash and backslashes are refused as well.
TEST(ContentPaths, OnlyRelativePathsInsideTheFolderAreSafe) {
    for (const char* good : {"a.json", "templates/x.json", "a/b/c.json", "x..y.json"})
        EXPECT_TRUE(IsSafeContentPath(good)) << good;
    for (const char* bad :
         {"", "/etc/passwd", "../x.json", "a/../../x.json", "a//b.json", "./a.json", "a/", "a\\b.json", ".."})
        EXPECT_FALSE(IsSafeContentPath(bad)) << bad;
}

}  // namespace
}  // namespace ff

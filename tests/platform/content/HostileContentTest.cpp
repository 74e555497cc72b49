// Content a modder or a damaged install can hand the game: absurd nesting, numbers no double
// holds, templates that multiply, links that lead out of the content folder. Each load must fail
// with one content error that names the file, never crash, hang or read outside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/ContentCheck.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/LoadContext.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/BoundedJson.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

std::string Repeat(const std::string& part, size_t times) {
    std::string out;
    // Reserves the full size once, as some cases repeat a part 100000 times.
    out.reserve(part.size() * times);
    for (size_t i = 0; i < times; ++i) out += part;
    return out;
}

// A value nested `depth` times in a component field.
std::string DeepField(const std::string& open, const std::string& close, size_t depth) {
    // The text around the field already opens five levels, so the whole document is nested depth +
    // 5 deep. With "[" and "]" and a depth of 2, the field reads [[]].
    return R"({"objects": [{"components": [{"type": "ProbeComponent", "numbers": )" + Repeat(open, depth) +
           Repeat(close, depth) + "}]}]}";
}

std::string NestedChildren(size_t depth) {
    // Each step opens an object and its children array, so it costs two levels of JSON nesting for
    // one scene object.
    return R"({"objects": [)" + Repeat(R"({"name": "N", "children": [)", depth) + Repeat("]}", depth) + "]}";
}

// Templates t0 ... t{count-1}; each holds `copies` instances of the next, the last a probe.
void WriteTemplateChain(const fs::path& root, size_t count, size_t copies) {
    // With two copies the object count roughly doubles per file: for a count of 3, t2 is 1 object,
    // t1 is 1 + 2 * 1 = 3 and t0 is 1 + 2 * 3 = 7. In general t0 expands to 2^count - 1 objects,
    // while the files themselves stay tiny.
    fs::create_directories(root / "templates" / "chain");
    for (size_t i = 0; i < count; ++i) {
        // The stream is local to the loop body, so each file is flushed and closed before the next
        // one is opened.
        std::ofstream out(root / "templates" / "chain" / ("t" + std::to_string(i) + ".json"));
        // The last file links to nothing, which ends the chain.
        if (i + 1 == count) {
            out << R"({"name": "Leaf"})";
            continue;
        }
        const std::string next = R"({"template": "templates/chain/t)" + std::to_string(i + 1) + R"(.json"})";
        std::string children;
        for (size_t c = 0; c < copies; ++c) children += (c ? "," : "") + next;
        out << R"({"name": "T", "children": [)" << children << "]}";
    }
}

// Gives each test its own writable copy of the test content, plus a sibling folder that serves as
// the target for links leading out of it. The process id in both names keeps test programs running
// side by side apart; tests within one process reuse the names, so the folders are wiped before
// and after each.
class HostileContent : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("fistfall-hostile-" + std::to_string(getpid()));
        outside = fs::temp_directory_path() / ("fistfall-hostile-outside-" + std::to_string(getpid()));
        // Leftovers of an interrupted run must go first, because the copy below fails on files
        // that already exist.
        fs::remove_all(root);
        fs::remove_all(outside);
        fs::copy(FISTFALL_TEST_DATA "/content", root, fs::copy_options::recursive);
        fs::create_directories(outside);
    }
    void TearDown() override {
        // Removing a tree deletes the links in it and not what they point to.
        fs::remove_all(root);
        fs::remove_all(outside);
    }
    void WriteScene(const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // an engine reads it.
        std::ofstream(root / "scenes" / "Case.scene.json") << text;
    }
    // The error of loading scene "Case", which must fail.
    std::string LoadError(size_t objectLimit = ContentLibrary::kMaxExpandedObjects) const {
        Engine engine(Engine::Options{.contentRoot = root});
        engine.content().SetObjectLimit(objectLimit);
        const Status loaded = engine.scenes().LoadSceneNow("Case");
        EXPECT_FALSE(loaded) << "the load should fail";
        return loaded.error();
    }

    fs::path root;
    fs::path outside;
};

struct HostileScene {
    const char* name;
    // A function and not a string, so the huge texts are built only when their case runs.
    std::function<std::string()> scene;
    std::vector<std::string> parts;  // in the error, besides the file
};

// HostileContent already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HostileScenes : public HostileContent, public ::testing::WithParamInterface<HostileScene> {};

TEST_P(HostileScenes, FailWithAContentErrorNamingTheFile) {
    WriteScene(GetParam().scene());
    const std::string error = LoadError();
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix check.
    EXPECT_EQ(error.rfind("scenes/Case.scene.json: ", 0), 0u) << error;
    for (const auto& part : GetParam().parts) EXPECT_NE(error.find(part), std::string::npos) << error;
    // Matters most for the deeply nested cases, whose text runs to hundreds of thousands of
    // characters.
    EXPECT_LT(error.size(), 400u) << "an error quotes no more than a short piece of the file";
}

// Built from the constant so that the expected message follows a change of the limit.
const std::string kTooDeep = "nested deeper than " + std::to_string(BoundedJson::kMaxDepth) + " levels";

// DeepField adds five levels of its own, so a field nested exactly kMaxDepth times is already past
// the limit. The largest double is about 1.8e308, which puts both 1e400 and -2e308 out of range.
// The closing lambda turns each case name into the test name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Content, HostileScenes,
    ::testing::Values(
        HostileScene{"DeepArrayInAField", [] { return DeepField("[", "]", 100000); }, {kTooDeep}},
        HostileScene{"DeepObjectInAField", [] { return DeepField(R"({"a":)", "}", 100000); }, {kTooDeep}},
        HostileScene{"DeepChildren", [] { return NestedChildren(20000); }, {kTooDeep}},
        HostileScene{
            "JustPastTheDepthLimit", [] { return DeepField("[", "]", BoundedJson::kMaxDepth); }, {kTooDeep}},
        HostileScene{
            "NumberTooLargeForADouble",
            [] { return std::string(R"({"objects": [{"transform": {"position": [1e400, 0, 4]}}]})"); },
            {"line 1, column ", "number overflow", "1e400"}},
        HostileScene{
            "FileMarkerThatIsNotText",
            [] { return std::string(R"({"objects": [{"name": "A", "children": [{"$file": 5}]}]})"); },
            {"/objects/0/children/0: expected the file a template came from, got 5"}},
        HostileScene{
            "NegativeNumberTooLarge",
            [] { return std::string(R"({"objects": [{"transform": {"position": [0, -2e308, 4]}}]})"); },
            {"number overflow"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HostileContent, NestingJustInsideTheLimitStillParses) {
    // Here the brackets are the whole document, with no scene text around them to add levels.
    const size_t inside = BoundedJson::kMaxDepth - 1;
    const BoundedJson parsed = BoundedJson::Parse(Repeat("[", inside) + Repeat("]", inside), false);
    EXPECT_TRUE(parsed) << parsed.error;
}

TEST_F(HostileContent, ATemplateChainDeeperThanTheObjectLimitIsRefused) {
    // One copy per file gives a single line of objects, so the depth limit is what stops it and
    // not the total. Each file on its own is shallow, so the JSON nesting limit does not come into
    // play.
    WriteTemplateChain(root, ContentLibrary::kMaxObjectDepth + 20, 1);
    WriteScene(R"({"objects": [{"template": "templates/chain/t0.json"}]})");
    const std::string error = LoadError();
    EXPECT_NE(error.find("objects nested deeper than " + std::to_string(ContentLibrary::kMaxObjectDepth)),
              std::string::npos)
        << error;
}

// The tests lower the object cap so as to reach it quickly; the counting is the same.
constexpr size_t kTestObjectLimit = 1000;

TEST_F(HostileContent, TemplatesThatDoubleAtEachLevelStopAtTheObjectCap) {
    // Fully expanded this would be 2^28 - 1 objects, over 268 million, so the count has to stop
    // the work while it is under way and not afterwards.
    WriteTemplateChain(root, 28, 2);
    WriteScene(R"({"objects": [{"template": "templates/chain/t0.json"}]})");
    const std::string error = LoadError(kTestObjectLimit);
    // The number in the text is kTestObjectLimit written out; change both together.
    EXPECT_NE(error.find("expands to more than 1000 objects"), std::string::npos) << error;
}

// The checker once called such content sound after expanding a million objects, or aborted on it.
TEST(HostileContentCheck, TheCheckReportsContentThatExplodesOrOverflows) {
    const fs::path root = fs::temp_directory_path() / ("fistfall-hostile-check-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::copy(FISTFALL_TEST_DATA "/checks/sound", root, fs::copy_options::recursive);
    // t{i} expands to 2^(12-i) - 1 objects: t0 to t2 pass the cap, t3 onwards do not.
    WriteTemplateChain(root, 12, 2);
    std::ofstream(root / "scenes" / "Doubling.scene.json")
        << R"({"objects": [{"template": "templates/chain/t0.json"}]})";
    std::ofstream(root / "scenes" / "Huge.scene.json")
        << R"({"objects": [{"transform": {"position": [1e400, 0, 4]}}]})";
    std::ostringstream out;
    size_t problems = 0;
    {
        // The inner block ends the engine's life before its content folder is removed.
        Engine engine(Engine::Options{.contentRoot = root});
        // Against this cap of 1000, t2 with 1023 objects is just over and t3 with 511 is well
        // under.
        engine.content().SetObjectLimit(kTestObjectLimit);
        problems = CheckContent(engine, out);
    }
    // The report is already in memory, so the folder can go before the checks, and a failed check
    // leaves nothing on disk.
    fs::remove_all(root);
    const std::string report = out.str();
    EXPECT_GT(problems, 0u) << report;
    EXPECT_NE(report.find(": expands to more than 1000 objects\n"), std::string::npos) << report;
    // The bad number is reported along with the exploding templates, so one problem does not end
    // the check.
    EXPECT_NE(report.find("scenes/Huge.scene.json: line 1, column "), std::string::npos) << report;
    // A failed expansion leaves no count behind: the small templates after it are sound.
    EXPECT_EQ(report.find("templates/chain/t3.json"), std::string::npos) << report;
    EXPECT_EQ(report.find("templates/chain/t11.json"), std::string::npos) << report;
}

TEST_F(HostileContent, ManyTemplateInstancesInOneSceneStopAtTheObjectCap) {
    // Each instance (255 objects) stays under the cap; the scene as a whole does not.
    WriteTemplateChain(root, 8, 2);
    const std::string instance = R"({"template": "templates/chain/t0.json"})";
    std::string objects;
    // 1000 / 255 is 3 in whole numbers, so this writes 5 instances, or 1275 objects. The fourth
    // already crosses the cap, at 1020.
    for (size_t i = 0; i < kTestObjectLimit / 255 + 2; ++i) objects += (i ? "," : "") + instance;
    WriteScene(R"({"objects": [)" + objects + "]}");
    const std::string error = LoadError(kTestObjectLimit);
    // The wording differs from the "expands to" message of a single template: this count runs over
    // the whole scene.
    EXPECT_NE(error.find("builds more than 1000 objects"), std::string::npos) << error;
}

// Counts the object itself and everything below it, so a scene root without children gives 1.
size_t ObjectCount(const SceneObject& object) {
    size_t count = 1;
    for (const auto& child : object.children()) count += ObjectCount(*child);
    return count;
}

TEST(ContentLimits, TheShippedObjectCapIsFarAboveTheLargestAuthoredScene) {
    Engine engine;
    for (const std::string& name : engine.content().SceneNames()) {
        const auto scene = engine.content().BuildScene(name);
        // Asks for a tenfold margin. The count includes the scene root, which makes the check
        // slightly stricter.
        EXPECT_LT(ObjectCount(scene->root()) * 10, ContentLibrary::kMaxExpandedObjects) << name;
    }
}

TEST_F(HostileContent, TheBuilderRefusesADescriptionNestedPastTheObjectLimit) {
    // Descriptions made in code (a spawned template) reach the builder without the file reader.
    Json description = {{"name", "N"}};
    // Points at the innermost object so far. Each level's array is set once and not touched again,
    // so the pointer into it stays valid while the next level is added.
    Json* leaf = &description;
    for (size_t i = 0; i < 5000; ++i) {
        (*leaf)["children"] = Json::array({Json{{"name", "N"}}});
        leaf = &(*leaf)["children"][0];
    }
    Engine engine(Engine::Options{.contentRoot = root});
    // Receives whatever the builder creates, so no scene has to be loaded.
    SceneObject staging("staging");
    LoadContext context(engine.content(), nullptr, "made in code");
    try {
        ObjectBuilder(context).Build(description, staging);
        ADD_FAILURE() << "the build should fail";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("objects nested deeper than"), std::string::npos) << e.what();
    }
}

TEST_F(HostileContent, ATemplateLinkedToAFileOutsideIsNotLoaded) {
    std::ofstream(outside / "probe.json") << R"({"name": "FromOutside"})";
    // The path in the scene is a plain relative one, so its text gives no reason to refuse it;
    // only resolving the link shows where it leads. The target is a well-formed template, so its
    // location is the only ground for failure.
    fs::create_symlink(outside / "probe.json", root / "templates" / "linked.json");
    WriteScene(R"({"objects": [{"template": "templates/linked.json"}]})");
    const std::string error = LoadError();
    EXPECT_NE(error.find("templates/linked.json: leads outside the content folder"), std::string::npos)
        << error;
}

TEST_F(HostileContent, ASceneLinkedToAFileOutsideIsNeitherReadNorQuoted) {
    std::ofstream(outside / "secret") << "root:secret-password-hash";
    // The scene file itself is the link here, so WriteScene is not used: it would write through
    // the link into the target.
    fs::create_symlink(outside / "secret", root / "scenes" / "Case.scene.json");
    const std::string error = LoadError();
    EXPECT_NE(error.find("leads outside the content folder"), std::string::npos) << error;
    // Parse errors quote a piece of their input, so finding the target's text here would show that
    // it had been read.
    EXPECT_EQ(error.find("secret-password"), std::string::npos) << error;
}

TEST_F(HostileContent, AFolderLinkedFromOutsideIsRefused) {
    fs::create_directories(outside / "templates");
    std::ofstream(outside / "templates" / "probe.json") << R"({"name": "FromOutside"})";
    // The link is a folder in the middle of the path and the file at the end is an ordinary one,
    // so looking at the last segment alone would miss it.
    fs::create_directory_symlink(outside / "templates", root / "templates" / "mods");
    WriteScene(R"({"objects": [{"template": "templates/mods/probe.json"}]})");
    EXPECT_NE(LoadError().find("leads outside the content folder"), std::string::npos);
}

TEST_F(HostileContent, ALinkThatStaysInsideTheContentIsFollowed) {
    // The counterpart to the refusals above: the link is written as an absolute path, yet it ends
    // inside the content folder, and that is what counts.
    fs::create_symlink(root / "templates" / "probe.json", root / "templates" / "alias.json");
    WriteScene(R"({"objects": [{"template": "templates/alias.json"}]})");
    Engine engine(Engine::Options{.contentRoot = root});
    EXPECT_TRUE(engine.scenes().LoadSceneNow("Case"));
}

struct FolderCase {
    const char* name;
    // Gets an empty scratch folder, puts into it what the case needs and returns the path to open
    // as content.
    std::function<fs::path(const fs::path& scratch)> make;
    const char* reason;
};

class ContentFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ContentFolders, AFolderThatHoldsNoContentIsAProblem) {
    const fs::path scratch = fs::temp_directory_path() / ("fistfall-folders-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const ContentLibrary content(GetParam().make(scratch));
    // Constructing the library on a missing or wrong folder does not fail; the problem comes out
    // of this call, which therefore has to run before the scratch folder is removed.
    const Status folder = content.CheckFolder();
    fs::remove_all(scratch);
    ASSERT_FALSE(folder);
    EXPECT_NE(folder.error().find(GetParam().reason), std::string::npos) << folder.error();
}

// The last two cases expect the same reason: a scenes folder holding only other files counts as no
// scenes at all.
INSTANTIATE_TEST_SUITE_P(
    Content, ContentFolders,
    ::testing::Values(FolderCase{"Missing", [](const fs::path& s) { return s / "none"; }, "does not exist"},
                      FolderCase{"AFile",
                                 [](const fs::path& s) {
                                     std::ofstream(s / "file") << "x";
                                     return s / "file";
                                 },
                                 "is not a folder"},
                      FolderCase{"Empty", [](const fs::path& s) { return s; }, "holds no scenes"},
                      FolderCase{"ScenesWithoutSceneFiles",
                                 [](const fs::path& s) {
                                     fs::create_directories(s / "scenes");
                                     std::ofstream(s / "scenes" / "notes.txt") << "x";
                                     return s;
                                 },
                                 "holds no scenes"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ContentFolder, TheShippedTestContentHasNoProblem) {
    EXPECT_TRUE(ContentLibrary(FISTFALL_TEST_DATA "/content").CheckFolder());
}

}  // namespace
}  // namespace ff

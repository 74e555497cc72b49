/*
 * Checks that a faulty scene fails to load with a one-line message that says what is wrong and
 * where, and that the scene already running survives the failure. A table of cases feeds one
 * parameterised test, which writes the case's text over the same scene file in a temporary copy of
 * the test content and loads it by name in a new engine. The copy is made once for the whole
 * table, so cases can refer to the templates and assets in it. A separate test at the end covers
 * scene names that don't exist.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Probe.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

// One row of the table. The text members are plain pointers, which is enough because the rows are
// built from string literals that live for the whole run.
struct BadCase {
    // This also becomes the last part of the gtest name, through the lambda that closes the table,
    // so it must be unique and made of letters and digits.
    const char* name;
    const char* scene;  // the text of scenes/Case.scene.json
    // Parts the one-line message must hold: the file, the JSON location, the reason.
    std::vector<std::string> parts;
};

// gtest finds this function through the namespace of its argument, so it has to stay in the same
// namespace as BadCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// A copy of the test content with one scene file written per case.
class ContentErrors : public ::testing::TestWithParam<BadCase> {
protected:
    // Runs once before the first case of the table. The process id in the folder name keeps test
    // processes that run at the same time from writing over each other's scene file.
    static void SetUpTestSuite() {
        root() = fs::temp_directory_path() / ("fistfall-content-errors-" + std::to_string(getpid()));
        // Process ids are reused, so a run that ended early may have left this folder behind. The
        // copy below doesn't overwrite and would throw on the first file already there.
        fs::remove_all(root());
        // The macro is a string literal joined to "/content" at compile time. The recursive option
        // is needed for the subfolders; without it only the files directly in the content folder
        // would be copied.
        fs::copy(FISTFALL_TEST_DATA "/content", root(), fs::copy_options::recursive);
    }
    static void TearDownTestSuite() { fs::remove_all(root()); }
    // The path is static because gtest makes a new fixture object for each case while the folder
    // is shared by all of them. It is empty until SetUpTestSuite assigns through the returned
    // reference, so nothing that runs earlier, such as the building of the table, may use it.
    static fs::path& root() {
        static fs::path path;
        return path;
    }
};

// Each case passes through the same steps: write the file, load a good scene, try the bad one,
// then look at both the message and the scene that was there before.
TEST_P(ContentErrors, LoadFailsWithOneClearMessage) {
    const BadCase& c = GetParam();
    {
        // Opening the stream cuts the file to nothing, so a short case such as "[1, 2]" leaves no
        // tail of a longer one. The enclosing block matters too: the stream is flushed and closed
        // at its end, before the engine reads the file.
        std::ofstream out(root() / "scenes" / "Case.scene.json");
        out << c.scene;
    }
    // The engine is new for each case, so no scene loaded or registered by an earlier case is
    // still in it.
    Engine engine(Engine::Options{.contentRoot = root()});
    // This scene is built in code and doesn't depend on the content folder. Its one object is the
    // marker looked up at the end.
    engine.scenes().RegisterScene("Before", [](Scene& s) { s.CreateObject("Still"); });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Before"));
    // The result is kept in a named variable because the reference to its message is used until
    // the end of the checks.
    const Status loaded = engine.scenes().LoadSceneNow("Case");
    // If the load succeeds by mistake the test stops here, before it asks a successful result for
    // its error.
    ASSERT_FALSE(loaded) << "the load should fail";
    const std::string& error = loaded.error();
    // Each part is searched for on its own, so neither the order of the parts nor the text between
    // them is checked. A part may be just the end of a location: "/count" is found in
    // "/objects/0/components/0/count".
    for (const auto& part : c.parts)
        EXPECT_NE(error.find(part), std::string::npos) << "missing \"" << part << "\" in: " << error;
    // A message may quote the content, and the BadJson text spans several lines, so a line break
    // could slip in from there.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The name alone would not show that the old scene is intact, so its object is looked up as
    // well. Together they require that a failed load neither switches scenes nor empties the
    // current one.
    EXPECT_EQ(engine.scenes().activeSceneName(), "Before");
    EXPECT_NE(engine.scenes().active()->Find("/Still"), nullptr);
}

// The start of a message about the case's own file, up to where the JSON location or the reason
// follows. Cases whose fault lies inside a template leave it out and expect the template's path
// instead.
const char* const kScene = "scenes/Case.scene.json: ";

// Locations are slash-separated keys and array indexes counted from 0, so
// "/objects/1/components/0/peer" is in the second object. Only text that doesn't parse is located
// by line and column, both from 1: in BadJson the second comma is the 18th character of the third
// line. AssetPathGoesUp steps up and straight back into the same folder and must still be refused,
// so the rule concerns the ".." in the path and not where it ends. In TemplatesIncludeEachOther
// the loop is noticed in loop_b, where loop_a comes up again.
INSTANTIATE_TEST_SUITE_P(
    Content, ContentErrors,
    ::testing::Values(
        BadCase{"BadJson",
                "{\n  \"objects\": [\n    {\"name\": \"A\",, }\n  ]\n}",
                {kScene, "line 3, column 18", "not valid JSON"}},
        BadCase{"NotAnObject", "[1, 2]", {kScene, "a scene file is an object"}},
        BadCase{"UnknownSceneKey",
                R"({"objects": [], "lights": 1})",
                {kScene, "/lights", "unknown key \"lights\""}},
        BadCase{
            "ObjectsNotAnArray", R"({"objects": {}})", {kScene, "/objects: expected an array of objects"}},
        BadCase{"UnknownObjectKey",
                R"({"objects": [{"name": "A", "colour": 1}]})",
                {kScene, "/objects/0/colour", "unknown key \"colour\" in an object"}},
        BadCase{"UnknownComponentType",
                R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                {kScene, "/objects/0/components/0/type", "unknown component type \"Nope\""}},
        BadCase{"ComponentWithoutType",
                R"({"objects": [{"components": [{"count": 1}]}]})",
                {kScene, "/objects/0/components/0", "expected a component"}},
        BadCase{"UnknownField",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "nope": 1}]}]})",
                {kScene, "/objects/0/components/0", "ProbeComponent has no field \"nope\""}},
        BadCase{"ReadOnlyField",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "lastWords": "x"}]}]})",
                {kScene, "ProbeComponent.lastWords cannot be set"}},
        BadCase{"TextForInt",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "count": "three"}]}]})",
                {kScene, "/objects/0/components/0/count", "expected a whole number, got \"three\""}},
        BadCase{"FractionForInt",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "count": 1.5}]}]})",
                {kScene, "/count", "expected a whole number, got 1.5"}},
        BadCase{"NumberForBool",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "flag": 1}]}]})",
                {kScene, "/flag", "expected true or false"}},
        BadCase{"ShortVector",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "offset": [1, 2]}]}]})",
                {kScene, "/offset", "expected an array of 3 numbers"}},
        BadCase{"TextInVector",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "offset": [1, "x", 3]}]}]})",
                {kScene, "/offset/1", "expected a number"}},
        BadCase{"BadColour",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "tint": "#12345g"}]}]})",
                {kScene, "/tint", "expected a colour"}},
        BadCase{"ZeroQuaternion",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "turn": [0, 0, 0, 0]}]}]})",
                {kScene, "/turn", "must not be zero"}},
        BadCase{"UnknownEnumName",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "mode": "Fly"}]}]})",
                {kScene, "/mode", "unknown value \"Fly\""}},
        BadCase{"EnumNumberOutOfRange",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "mode": 7}]}]})",
                {kScene, "/objects/0/components/0/mode", "no value numbered 7"}},
        BadCase{"BadArrayItem",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "numbers": [1, true]}]}]})",
                {kScene, "/numbers/1", "expected a whole number"}},
        BadCase{"UnknownRecordField",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "record": {"size": 1}}]}]})",
                {kScene, "/record", "ProbeRecord has no field \"size\""}},
        BadCase{"BadTransformKey",
                R"({"objects": [{"transform": {"spin": [0, 0, 0]}}]})",
                {kScene, "/objects/0/transform/spin", "unknown key \"spin\" in a transform"}},
        BadCase{"MissingObject",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "other": "/Nobody"}]}]})",
                {kScene, "/objects/0/components/0/other", "no object at \"/Nobody\""}},
        BadCase{"PathWithoutRoot",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "other": "Nobody"}]}]})",
                {kScene, "/other", "an object path starts with \"/\""}},
        BadCase{"MissingComponent",
                R"({"objects": [{"name": "B"}, {"components": [{"type": "ProbeComponent", "peer": "/B"}]}]})",
                {kScene, "/objects/1/components/0/peer", "no ProbeComponent on \"/B\""}},
        BadCase{
            "ComponentOfUnrelatedType",
            R"({"objects": [{"name": "B"}, {"components": [{"type": "ProbeComponent", "peer": "/B:Transform"}]}]})",
            {kScene, "/peer", "unknown component type \"Transform\""}},
        BadCase{
            "HookMissingOperation",
            R"({"objects": [{"name": "A", "components": [{"type": "ProbeComponent", "onFire": [{"target": "/A:ProbeComponent", "call": "Nope"}]}]}]})",
            {kScene, "/objects/0/components/0/onFire/0", "ProbeComponent has no operation \"Nope\""}},
        BadCase{
            "HookOnObjectMissingOperation",
            R"({"objects": [{"name": "A", "components": [{"type": "ProbeComponent", "onFire": [{"target": "/A", "call": "Nope"}]}]}]})",
            {kScene, "/onFire/0", "nothing on \"/A\" has an operation \"Nope\""}},
        BadCase{
            "HookWrongArgument",
            R"({"objects": [{"name": "A", "components": [{"type": "ProbeComponent", "onFire": [{"target": "/A:ProbeComponent", "call": "Hit", "arg": "x"}]}]}]})",
            {kScene, "/onFire/0/arg", "expected a whole number, got \"x\""}},
        BadCase{
            "HookMissingArgument",
            R"({"objects": [{"name": "A", "components": [{"type": "ProbeComponent", "onFire": [{"target": "/A:ProbeComponent", "call": "Hit"}]}]}]})",
            {kScene, "/onFire/0", "Hit needs an argument"}},
        BadCase{
            "HookArgumentNotTaken",
            R"({"objects": [{"name": "A", "components": [{"type": "ProbeComponent", "onFire": [{"target": "/A:ProbeComponent", "call": "Fire", "arg": 1}]}]}]})",
            {kScene, "/onFire/0", "Fire takes no argument"}},
        BadCase{
            "HookArgumentMissingObject",
            R"({"objects": [{"name": "A", "components": [{"type": "ProbeComponent", "onFire": [{"target": "/A:ProbeComponent", "call": "Point", "arg": "/Gone"}]}]}]})",
            {kScene, "/onFire/0/arg", "no object at \"/Gone\""}},
        BadCase{
            "HookArgumentWrongAsset",
            R"({"objects": [{"name": "A", "components": [{"type": "ProbeComponent", "onFire": [{"target": "/A:ProbeComponent", "call": "Use", "arg": "assets/other.json"}]}]}]})",
            {kScene, "/onFire/0/arg", "a ProbeAsset is needed here, this is a OtherAsset"}},
        BadCase{
            "HookUnknownKey",
            R"({"objects": [{"name": "A", "components": [{"type": "ProbeComponent", "onFire": [{"target": "/A", "call": "SetActive", "args": 1}]}]}]})",
            {kScene, "/onFire/0", "unknown key \"args\""}},
        BadCase{"TemplateIncludesItself",
                R"({"objects": [{"template": "templates/self.json"}]})",
                {"templates/self.json: /children/0: ", "template \"templates/self.json\" contains itself"}},
        BadCase{"TemplatesIncludeEachOther",
                R"({"objects": [{"template": "templates/loop_a.json"}]})",
                {"templates/loop_b.json", "template \"templates/loop_a.json\" contains itself"}},
        BadCase{"TemplatePathGoesUp",
                R"({"objects": [{"template": "../content/templates/probe.json"}]})",
                {kScene, "/objects/0: ", "not a path inside the content folder"}},
        BadCase{"TemplatePathAbsolute",
                R"({"objects": [{"template": "/etc/hostname"}]})",
                {kScene, "/objects/0: ", "not a path inside the content folder"}},
        BadCase{"TemplateMissing",
                R"({"objects": [{"template": "templates/none.json"}]})",
                {kScene, "/objects/0: ", "templates/none.json: cannot be read"}},
        BadCase{
            "TemplateOverridesMissingChild",
            R"({"objects": [{"template": "templates/probe.json", "overrides": {"Nope:ProbeComponent": {"count": 1}}}]})",
            {kScene, "/objects/0/overrides/Nope:ProbeComponent", "the template has no object \"Nope\""}},
        BadCase{
            "TemplateOverridesMissingComponent",
            R"({"objects": [{"template": "templates/probe.json", "overrides": {"Light:ProbeComponent": {"count": 1}}}]})",
            {kScene, "/overrides/Light:ProbeComponent", "the template has no ProbeComponent on \"Light\""}},
        BadCase{
            "TemplateOverridesUnknownObjectKey",
            R"({"objects": [{"template": "templates/probe.json", "overrides": {"Light": {"colour": 1}}}]})",
            {kScene, "/overrides/Light", "not \"colour\""}},
        BadCase{
            "TemplateOverrideWithBadValue",
            R"({"objects": [{"template": "templates/probe.json", "overrides": {":ProbeComponent": {"count": "x"}}}]})",
            {"count", "expected a whole number, got \"x\""}},
        BadCase{"TemplateInstanceUnknownKey",
                R"({"objects": [{"template": "templates/probe.json", "colour": 1}]})",
                {kScene, "/objects/0/colour", "unknown key \"colour\" in a template instance"}},
        BadCase{
            "ErrorInsideATemplate",
            R"({"objects": [{"template": "templates/broken_field.json"}]})",
            {"templates/broken_field.json: /components/0/count", "expected a whole number, got \"many\""}},
        BadCase{
            "AssetPathGoesUp",
            R"({"objects": [{"components": [{"type": "ProbeComponent", "data": "assets/../assets/power.json"}]}]})",
            {kScene, "/objects/0/components/0/data", "not a path inside the content folder"}},
        BadCase{"AssetMissing",
                R"({"objects": [{"components": [{"type": "ProbeComponent", "data": "assets/none.json"}]}]})",
                {kScene, "/data", "assets/none.json: cannot be read"}},
        BadCase{
            "AssetOfUnknownType",
            R"({"objects": [{"components": [{"type": "ProbeComponent", "data": "assets/unknown_type.json"}]}]})",
            {kScene, "/data", "assets/unknown_type.json: /type: unknown asset type \"NoSuchAsset\""}},
        BadCase{
            "AssetOfWrongType",
            R"({"objects": [{"components": [{"type": "ProbeComponent", "data": "assets/other.json"}]}]})",
            {kScene, "/data", "assets/other.json: /type: a ProbeAsset is needed here, this is a OtherAsset"}},
        BadCase{
            "AssetFailsItsOwnCheck",
            R"({"objects": [{"components": [{"type": "ProbeComponent", "data": "assets/negative.json"}]}]})",
            {kScene, "/data", "assets/negative.json: /power: power must not be negative"}}),
    [](const auto& p) { return std::string(p.param.name); });

// A plain test may share the name ContentErrors because the table's suite is registered as
// "Content/ContentErrors". It doesn't use the fixture: it writes nothing, so it can read the test
// content in place.
TEST(ContentErrors, AnUnknownSceneIsAnError) {
    Engine engine(Engine::Options{.contentRoot = FISTFALL_TEST_DATA "/content"});
    // The whole message is compared here, which also shows that no file or location is put in
    // front when the name itself is unknown.
    EXPECT_EQ(engine.scenes().LoadSceneNow("NoSuchScene").error(), "no scene named \"NoSuchScene\"");
    // Seen from the scenes folder, this name leads back to the very file that "Small" stands for,
    // so a bare check for the file would find it. It must be refused because a scene name may not
    // step out of the folder.
    EXPECT_FALSE(engine.scenes().SceneExists("../scenes/Small"));
    // This gives the check above its meaning: the scene does exist, so the refusal can't be put
    // down to a file that isn't there.
    EXPECT_TRUE(engine.scenes().SceneExists("Small"));
}

}  // namespace
}  // namespace ff

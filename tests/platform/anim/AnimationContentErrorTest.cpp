/*
 * Feeds malformed controllers and clips to the content loader and checks that the error says where
 * the fault is and what it is. A case holds just the faulty JSON fragment; the test wraps it into
 * a whole file, writes that to a scratch folder, loads it through a new library and searches the
 * exception's text. The cases of one table overwrite the same file in turn. The last test turns to
 * the shared test content, which has to load without an exception.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AnimTestSupport.h"
#include "support/ScratchPath.h"

namespace ff::test {
namespace {

// A throw-away content folder holding one bad file next to good clips it may name.
class AnimationContentErrorTest : public ::testing::Test {
protected:
    // The scratch folder member is already constructed when this body runs. The good clip must
    // exist before any controller is loaded, or state A's clip reference would fail first and hide
    // the fault under test.
    AnimationContentErrorTest() {
        std::filesystem::create_directories(_root / "anim");
        Write("anim/ok.json", R"({"type":"AnimationClip","length":1,"tracks":[]})");
    }

    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // load reads it. An existing file is truncated, which lets the cases share one path.
    void Write(const std::string& path, const std::string& text) { std::ofstream(_root / path) << text; }
    // The load error's message, or "" when the file loads.
    std::string LoadError(const std::string& path, const TypeInfo& type) {
        // A new library for each call keeps anything loaded for an earlier case from answering for
        // the rewritten file.
        ContentLibrary content(_root.path());
        try {
            // Only ContentError is turned into text; another exception type escapes and fails the
            // test.
            content.LoadAsset(path, type);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

private:
    const ff::testing::ScratchPath _root{"content"};
};

struct BadFile {
    const char* what;
    const char* json;
    const char* location;  // expected in the message, with the file name
    const char* reason;
};

// State A, with a clip that loads, is at index 0 of the states; Controller adds B, which has no
// clip, at index 1.
constexpr const char* kState = R"({"name":"A","clip":"anim/ok.json"})";

// The body lands right after the "states" array, so it must begin with a comma, as in
// ,"defaultState":"C". A body may repeat the "states" key: the cases that do expect a location
// inside their own array, so the later key has to win over the one written here. The parameters
// are a trigger "go" and an int "n", which the condition cases use or deliberately miss.
std::string Controller(const std::string& body) {
    return std::string(R"({"type":"AnimatorController","parameters":[{"name":"go","type":"Trigger"},)") +
           R"({"name":"n","type":"Int"}],"states":[)" + kState + R"(,{"name":"B"}])" + body + "}";
}

TEST_F(AnimationContentErrorTest, ABadControllerFailsToLoadNamingFileAndLocation) {
    // Locations are paths into the JSON with indices from 0: /transitions/0/conditions/0/mode is
    // the mode of the first condition of the first transition. Where the fault is a file that
    // cannot be read, the location is that file's name instead.
    const BadFile cases[] = {
        {"transition to nowhere",
         R"(,"transitions":[{"from":"A","to":"Nowhere","conditions":[{"parameter":"go"}]}])",
         "/transitions/0/to", "no state named \"Nowhere\""},
        {"transition from nowhere",
         R"(,"transitions":[{"from":"Z","to":"B","conditions":[{"parameter":"go"}]}])", "/transitions/0/from",
         "no state named \"Z\""},
        {"missing parameter", R"(,"transitions":[{"from":"A","to":"B","conditions":[{"parameter":"gone"}]}])",
         "/transitions/0/conditions/0/parameter", "no parameter named \"gone\""},
        {"mode against type",
         R"(,"anyStateTransitions":[{"to":"B","conditions":[{"parameter":"go","mode":"Greater"}]}])",
         "/anyStateTransitions/0/conditions/0/mode", "does not apply"},
        {"int tested as a bool",
         R"(,"transitions":[{"from":"A","to":"B","conditions":[{"parameter":"n","mode":"If"}]}])",
         "/transitions/0/conditions/0/mode", "does not apply"},
        {"no condition, no exit time", R"(,"transitions":[{"from":"A","to":"B"}])", "/transitions/0",
         "needs a condition or an exit time"},
        {"missing default state", R"(,"defaultState":"C")", "/defaultState", "no state named \"C\""},
        {"unknown mode",
         R"(,"transitions":[{"from":"A","to":"B","conditions":[{"parameter":"go","mode":"Maybe"}]}])",
         "/transitions/0/conditions/0/mode", "unknown value \"Maybe\""},
        {"unknown hook type",
         R"(,"defaultState":"A","transitions":[],"anyStateTransitions":[],"states":[{"name":"A","hooks":[{"type":"SetNothing"}]}])",
         "/states/0/hooks/0/type", "not a state hook type"},
        {"hook field", R"(,"states":[{"name":"A","hooks":[{"type":"SetEnemyState","enemyState":"Flying"}]}])",
         "/states/0/hooks/0/enemyState", "unknown value \"Flying\""},
        {"missing clip file", R"(,"states":[{"name":"A","clip":"anim/none.json"}])", "anim/none.json",
         "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("anim/bad.controller.json", Controller(c.json));
        const std::string error = LoadError("anim/bad.controller.json", AnimatorController::StaticType());
        // Checks just the folder, since the file named may be the controller itself or a clip it
        // refers to.
        EXPECT_NE(error.find("anim/"), std::string::npos) << error;
        EXPECT_NE(error.find(c.location), std::string::npos) << error;
        // An empty error, from a file that loaded after all, fails all three searches, because
        // find returns npos for each.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(AnimationContentErrorTest, ABadClipFailsToLoadNamingFileAndLocation) {
    // These fragments follow the "type" member and its comma, so unlike the controller bodies they
    // start without one. Each breaks one rule: for example, keys at times 1 and 0 are reported at
    // /tracks/0/keys/1, the key that steps back in time, and an event at 2 in a clip of length 1
    // is rejected as lying after the end.
    const BadFile cases[] = {
        {"keys out of order",
         R"("tracks":[{"path":"A","property":"LocalPosition","keys":[{"time":1,"value":[0,0,0]},{"time":0,"value":[1,0,0]}]}])",
         "/tracks/0/keys/1", "time order"},
        {"rotation of two numbers",
         R"("tracks":[{"path":"A","property":"LocalRotation","keys":[{"time":0,"value":[0,1]}]}])",
         "/tracks/0/keys/0/value", "an array of 3 or 4"},
        {"fill given a vector",
         R"("tracks":[{"path":"A","property":"FillAmount","keys":[{"time":0,"value":[0,1,0]}]}])",
         "/tracks/0/keys/0", "one number"},
        {"unknown property", R"("tracks":[{"path":"A","property":"Size","keys":[{"time":0,"value":1}]}])",
         "/tracks/0/property", "unknown value \"Size\""},
        {"track without keys", R"("tracks":[{"path":"A","property":"Alpha","keys":[]}])", "/tracks/0",
         "at least one key"},
        {"root motion on a child",
         R"("tracks":[{"path":"A","property":"RootMotion","keys":[{"time":0,"value":[0,0,0]}]}])",
         "/tracks/0", "path must be empty"},
        {"event past the end", R"("length":1,"events":[{"time":2,"function":"Hit"}])", "anim/bad.json",
         "after the clip's length"},
        {"event without a function", R"("events":[{"time":0.5}])", "/events/0", "needs a \"function\""},
        {"event asset missing",
         R"("events":[{"time":0.5,"function":"Hit","arg":{"asset":"anim/gone.json"}}])", "anim/gone.json",
         "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("anim/bad.json", std::string(R"({"type":"AnimationClip",)") + c.json + "}");
        const std::string error = LoadError("anim/bad.json", AnimationClip::StaticType());
        EXPECT_NE(error.find("anim/"), std::string::npos) << error;
        EXPECT_NE(error.find(c.location), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The counterpart to the failures above: a loader that rejected everything would pass those tests
// but not this one.
TEST_F(AnimationContentErrorTest, TheTestRigContentLoads) {
    ContentLibrary content(FISTFALL_TEST_DATA);
    for (const char* path : {"anim/fighter.controller.json", "anim/stride.controller.json"})
        EXPECT_NO_THROW(content.LoadAsset(path, AnimatorController::StaticType())) << path;
}

}  // namespace
}  // namespace ff::test

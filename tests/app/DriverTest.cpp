/*
 * Exercises the driver's text commands: a line goes in, one line of JSON comes out, and the tests
 * check both the answer and what it did to the engine. Three fixtures share this pattern: one over
 * the test content, one whose preferences live in a store file, and one over the game's own
 * content. Commands build on each other within a test, so a scene has to be loaded before its
 * objects can be named, and frames pass only when a command such as step, wait or scene runs them.
 * Preferences, the log, the clock and the random seed are reached the same way.
 */
#include "app/Driver.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/scene/Probe.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/DeviceClock.h"
#include "support/DriverCalls.h"

namespace ff {
namespace {

// A driver over the test content, answering as parsed JSON.
class DriverTest : public ::testing::Test, protected testing::DriverCalls {
protected:
    // DriverCalls receives a reference to driver before that member is built, so it must not use
    // it during construction. The engine comes before the driver in the member list because the
    // driver is built from it.
    DriverTest()
        : DriverCalls(driver),
          engine(Engine::Options{.contentRoot = FISTFALL_TEST_DATA "/content"}),
          driver(engine) {
        // The journal is reached through a free function and not owned by the fixture. Entries
        // left by an earlier test could otherwise satisfy a check such as the one for A:Start.
        Journal().clear();
    }
    // ::testing::Test has a Run of its own.
    using DriverCalls::Run;

    Engine engine;
    Driver driver;
};

// Compares raw text, since parsed JSON would hide the order of the keys and the way numbers are
// written. One frame is 1/60 s, printed to nine decimals as 0.016666667.
TEST_F(DriverTest, AnswersAreOneJsonLineWithOkFirst) {
    EXPECT_EQ(driver.Execute("step"), R"({"ok":true,"frame":1,"realTime":0.016666667,"time":0.016666667})");
    EXPECT_EQ(driver.Execute("nonsense"), R"({"ok":false,"error":"unknown command \"nonsense\""})");
    EXPECT_EQ(driver.Execute("quit"), R"({"ok":true})");
    EXPECT_TRUE(driver.quitRequested());
}

// Loading runs a frame before the answer is given, so the frame count is already 1 and Start has
// run when the caller sees ok.
TEST_F(DriverTest, SceneLoadsAndRunsOneFrame) {
    const Json answer = Ok("scene Fields");
    EXPECT_EQ(answer["scene"], "Fields");
    EXPECT_EQ(answer["frame"], 1);
    EXPECT_FALSE(JournalOf("A:Start").empty()) << "its objects have started";
}

// Frames add up across the commands: 3 from the step, 60 more for one second make 63, and 0.01 s
// is 0.6 of a frame but costs a whole one, giving 64. Half a second adds 30 for 94, and 94/60 is
// 1.566666667. Zero steps or seconds run nothing and only report.
TEST_F(DriverTest, StepAndWaitAdvanceFramesOfASixtiethOfASecond) {
    EXPECT_EQ(Ok("step 3")["frame"], 3);
    EXPECT_EQ(Ok("step 0")["frame"], 3);
    EXPECT_EQ(Ok("wait 1")["frame"], 63) << "wait 1 is 60 frames";
    EXPECT_EQ(Ok("wait 0.01")["frame"], 64) << "a wait shorter than a frame is one frame";
    EXPECT_EQ(Ok("wait 0")["frame"], 64);
    const Json info = Ok("wait 0.5");
    EXPECT_EQ(info["frame"], 94);
    EXPECT_DOUBLE_EQ(info["realTime"].get<double>(), 1.566666667) << "94 frames, to the nanosecond";
    // At scale 0 the frames still run and real time moves on; only game time stops.
    engine.clock().SetTimeScale(0);
    const Json frozen = Ok("wait 1");
    EXPECT_DOUBLE_EQ(frozen["time"].get<double>(), info["time"].get<double>()) << "game time stands still";
    EXPECT_GT(frozen["realTime"].get<double>(), info["realTime"].get<double>());
}

TEST_F(DriverTest, GetReadsFieldsPathsAndReferences) {
    Ok("scene Fields");
    EXPECT_EQ(Value("get /A:ProbeComponent count"), 3);
    EXPECT_EQ(Value("get @ProbeChild speed"), 4);
    EXPECT_EQ(Value("get @ProbeComponent label"), "hello") << "@Type finds the first one, depth first";
    EXPECT_EQ(Value("get /A transform.localPosition"), Json::array({1, 2, 3}));
    EXPECT_EQ(Value("get /Fields/A tag"), "Player") << "a path may start with the scene's name";
    // A reference is answered as a small object. One to a scene object gives path and active; one
    // to a component adds its type, as peer does below.
    EXPECT_EQ(Value("get /A:ProbeComponent other"), (Json{{"path", "/B/Deep"}, {"active", true}}));
    EXPECT_EQ(Value("get /A:ProbeComponent peer"),
              (Json{{"path", "/B"}, {"active", true}, {"type", "ProbeChild"}}));
    EXPECT_EQ(Value("get /A:ProbeComponent peer.speed"), 4) << "dots follow references";
    EXPECT_EQ(Value("get /A:ProbeComponent other.name"), "Deep");
    EXPECT_EQ(Value("get /A:ProbeComponent data.power"), 5);
    EXPECT_EQ(Value("get /A:ProbeComponent record.label"), "rec");
    EXPECT_EQ(Value("get /A ProbeComponent.count"), 3) << "an object's components by type name";
    EXPECT_EQ(Value("get /B/Deep active"), true);
}

// A value that parses as JSON is used as such; anything else is taken as plain text, which is why
// the label needs no quotes.
TEST_F(DriverTest, SetWritesJsonOrTheRestOfTheLineAsText) {
    Ok("scene Fields");
    Ok("set /A transform.position [4, 5, 6]");
    EXPECT_EQ(Value("get /A transform.position"), Json::array({4, 5, 6}));
    Ok("set /A:ProbeComponent label two words here");
    EXPECT_EQ(Value("get /A:ProbeComponent label"), "two words here");
    // For a reference field the quoted string is a path, looked up in the scene. null clears the
    // reference.
    Ok("set /A:ProbeComponent other \"/B\"");
    EXPECT_EQ(Value("get /A:ProbeComponent other.name"), "B");
    Ok("set /A:ProbeComponent other null");
    EXPECT_EQ(Value("get /A:ProbeComponent other"), nullptr);
    Ok("set /A:ProbeComponent mode \"Walk\"");
    EXPECT_EQ(Value("get /A:ProbeComponent mode"), "Walk");
    // The write follows peer to the component on /B, so it is read back from there and not from
    // /A.
    Ok("set /A:ProbeComponent peer.count 11");
    EXPECT_EQ(Value("get /B:ProbeChild count"), 11);
    // activeSelf is the object's own flag and can be written; active is worked out from the
    // parents as well and is read-only.
    Ok("set /A activeSelf false");
    EXPECT_EQ(Ok("active /A")["value"], false);
}

// The operation decides how its argument is read: the same kind of text becomes a number, a flag,
// the rest of the line, an object, a component or an asset. The component on /B is then inspected
// directly, so the checks do not depend on get.
TEST_F(DriverTest, CallRunsOperationsWithEachKindOfArgument) {
    Ok("scene Fields");
    Ok("call /B:ProbeChild Hit 5");
    Ok("call /B:ProbeChild Scale 0.5");
    Ok("call /B:ProbeChild Toggle true");
    Ok("call /B:ProbeChild Say the rest of the line");
    Ok("call /B:ProbeChild Point /A");
    Ok("call /B:ProbeChild Link /A:ProbeComponent");
    Ok("call /B:ProbeChild Use assets/power.json");
    auto* b = engine.scenes().active()->Find("/B")->GetComponent<ProbeChild>();
    EXPECT_EQ(b->count, 5);
    // The scene gives this component a speed of 4, and 4 scaled by 0.5 is 2.
    EXPECT_FLOAT_EQ(b->speed, 2);
    EXPECT_TRUE(b->flag);
    EXPECT_EQ(b->lastWords, "the rest of the line");
    EXPECT_EQ(b->lastPointed, engine.scenes().active()->Find("/A"));
    EXPECT_EQ(b->peer.Get(), engine.scenes().active()->Find("/A")->GetComponent<ProbeComponent>());
    ASSERT_TRUE(b->data);
    EXPECT_EQ(b->data->power, 5);
    // Fire is called on /A, yet the count on /B goes from 5 to 7, because a hook carries the event
    // across.
    Ok("call /A:ProbeComponent Fire");
    EXPECT_EQ(b->count, 7) << "the hook ran too";
    // A path without a type calls the operation on the object itself.
    Ok("call /B/Deep SetActive true");
    Ok("call /B/Deep SetActive false");
    EXPECT_EQ(Ok("active /B/Deep")["self"], false);
}

TEST_F(DriverTest, ComponentsShowTheirTransformAndEnabledFlag) {
    Ok("scene Fields");
    EXPECT_EQ(Value("get @ProbeChild enabled"), false);
    Ok("set @ProbeChild enabled true");
    EXPECT_EQ(Value("get /B:ProbeChild enabled"), true);
    Ok("set /A:ProbeComponent transform.localPosition [7, 8, 9]");
    EXPECT_EQ(Value("get /A:ProbeComponent transform.localPosition"), Json::array({7, 8, 9}));
    // The peer lives on /B, whose position must not change when /A is moved.
    EXPECT_EQ(Value("get /A:ProbeComponent peer.transform.localPosition"), Json::array({0, 0, 0}));
}

TEST_F(DriverTest, AnOperationThrowingAnythingIsLoggedNotPassedOn) {
    Ok("scene Fields");
    // Reading the log empties it, so the later read holds only what the failing call wrote.
    Ok("log");
    // The answer is still ok because the operation was found and called; its failure goes to the
    // log. The logged line carries no reason here, unlike the one for Fail in
    // LogClockLocaleAndSeed.
    EXPECT_EQ(driver.Execute("call /A:ProbeComponent FailOddly"), R"({"ok":true})");
    const Json lines = Ok("log")["lines"];
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "FailOddly failed");
}

// Each refusal names its own cause: not interactable, button disabled, object inactive, no button,
// no object. The count on /Target shows whether a hook ran, since it reaches 10 after the first
// click and must stay there until the last one.
TEST_F(DriverTest, ClickRunsHooksOnlyForActiveInteractableButtons) {
    Ok("scene Buttons");
    Ok("click /Canvas/Ready");
    EXPECT_EQ(Value("get /Target:ProbeComponent count"), 10);
    EXPECT_EQ(Error("click /Canvas/Locked"), "/Canvas/Locked is not interactable");
    EXPECT_EQ(Error("click /Canvas/Disabled"), "/Canvas/Disabled has its button disabled");
    EXPECT_EQ(Error("click /Canvas/Hidden/Inside"), "/Canvas/Hidden/Inside is not active");
    EXPECT_EQ(Error("click /Canvas/Bar"), "no Button on /Canvas/Bar");
    EXPECT_EQ(Error("click /Canvas/Nothing"), "no object at /Canvas/Nothing");
    EXPECT_EQ(Value("get /Target:ProbeComponent count"), 10) << "no refused click ran a hook";
    // Inside is active in itself, so switching on its parent is enough to make it clickable.
    Ok("call /Canvas/Hidden SetActive true");
    Ok("click /Canvas/Hidden/Inside");
    EXPECT_EQ(Value("get /Target:ProbeComponent count"), 11);
}

// Whole objects are compared, so an extra key would fail the test as surely as a missing one.
// Text, fill and interactable appear only where the object has something to report for them.
TEST_F(DriverTest, ReferenceReadoutsAddTextFillAndInteractable) {
    Ok("scene Buttons");
    Ok("set /Target:ProbeComponent other \"/Canvas/Ready\"");
    EXPECT_EQ(Value("get /Target:ProbeComponent other"),
              (Json{{"path", "/Canvas/Ready"}, {"active", true}, {"text", "Go"}, {"interactable", true}}));
    Ok("set /Target:ProbeComponent other \"/Canvas/Bar\"");
    EXPECT_EQ(Value("get /Target:ProbeComponent other"),
              (Json{{"path", "/Canvas/Bar"}, {"active", true}, {"fill", 0.5}}));
    // interactable reports the button's own setting and stays true although the object is
    // inactive, so it does not by itself mean that a click would be accepted.
    Ok("set /Target:ProbeComponent other \"/Canvas/Hidden/Inside\"");
    EXPECT_EQ(Value("get /Target:ProbeComponent other"),
              (Json{{"path", "/Canvas/Hidden/Inside"}, {"active", false}, {"interactable", true}}));
}

TEST_F(DriverTest, ActiveAndTreeShowTheHierarchy) {
    Ok("scene Buttons");
    // value takes the parents into account and self does not: Inside is switched on, but its
    // parent Hidden is off.
    EXPECT_EQ(Ok("active /Canvas/Hidden/Inside"), (Json{{"ok", true}, {"value", false}, {"self", true}}));
    // An object without components still lists an empty array, while Inside, which has no
    // children, has no children key at all.
    const Json tree = Value("tree /Canvas/Hidden");
    EXPECT_EQ(tree, (Json{{"name", "Hidden"},
                          {"active", false},
                          {"activeSelf", false},
                          {"components", Json::array()},
                          {"children", Json::array({{{"name", "Inside"},
                                                     {"active", false},
                                                     {"activeSelf", true},
                                                     {"components", Json::array({"Button"})}}})}}));
    // Without a path the answer is a list of scenes, each with its root objects, and includes
    // DontDestroyOnLoad.
    const Json all = Value("tree");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]["scene"], "Buttons");
    EXPECT_EQ(all[0]["objects"][0]["name"], "Target");
    EXPECT_EQ(all[1]["scene"], "DontDestroyOnLoad");
}

// The tap shows up in the first step as down and held, in the second as up and no longer held, and
// by the third the release has passed too.
TEST_F(DriverTest, KeyTapIsDownForExactlyOneFrame) {
    Input* input = Input::Current();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(Ok("key tap Space")["key"], 32);
    Ok("step");
    EXPECT_TRUE(input->GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input->GetKey(KeyCode::Space));
    Ok("step");
    EXPECT_FALSE(input->GetKey(KeyCode::Space));
    EXPECT_TRUE(input->GetKeyUp(KeyCode::Space));
    Ok("step");
    EXPECT_FALSE(input->GetKeyUp(KeyCode::Space));
}

// A key can be given by number or by name; 323 and Mouse0 are the same code, so one can release
// what the other pressed.
TEST_F(DriverTest, KeyDownHoldsUntilKeyUp) {
    Input* input = Input::Current();
    EXPECT_EQ(Ok("key down 323")["key"], 323);
    Ok("step 3");
    EXPECT_TRUE(input->GetKey(KeyCode::Mouse0));
    // GetKeyDown is true only in the frame of the press, which was the first of the three steps.
    EXPECT_FALSE(input->GetKeyDown(KeyCode::Mouse0));
    EXPECT_EQ(Ok("key up Mouse0")["key"], 323);
    Ok("step");
    EXPECT_FALSE(input->GetKey(KeyCode::Mouse0));
    EXPECT_TRUE(input->GetKeyUp(KeyCode::Mouse0));
}

TEST_F(DriverTest, PrefsGetSetDeleteAndDump) {
    // A missing key is not an error: the value is null and no type is given.
    EXPECT_EQ(Ok("prefs get Coins"), (Json{{"ok", true}, {"value", nullptr}}));
    Ok("prefs set Coins int 250");
    Ok("prefs set Volume float 0.5");
    // The text is the rest of the line as it stands, with its runs of spaces kept.
    Ok("prefs set Name text Sam   the   Brave");
    EXPECT_EQ(Ok("prefs get Coins"), (Json{{"ok", true}, {"value", 250}, {"type", "int"}}));
    EXPECT_EQ(Value("prefs get Name"), "Sam   the   Brave");
    const Json dump = Ok("prefs dump");
    EXPECT_EQ(dump["value"], (Json{{"Coins", 250}, {"Volume", 0.5}, {"Name", "Sam   the   Brave"}}));
    EXPECT_EQ(dump["types"], (Json{{"Coins", "int"}, {"Volume", "float"}, {"Name", "text"}}));
    Ok("prefs delete Coins");
    EXPECT_EQ(Value("prefs get Coins"), nullptr);
    // Deleting a key that is already gone still answers ok.
    Ok("prefs delete Coins");
}

TEST_F(DriverTest, LogClockLocaleAndSeed) {
    // Drops whatever was logged before, so that exactly one line is expected after Fail.
    Ok("log");
    Ok("scene Fields");
    Ok("call /A:ProbeComponent Fail");
    const Json lines = Ok("log")["lines"];
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Fail failed: probe failed on purpose");
    EXPECT_TRUE(Ok("log")["lines"].empty());

    EXPECT_EQ(Value("clock set 2026-03-04T05:06:07"), "2026-03-04T05:06:07");
    // Two seconds of frames move the device clock from 05:06:07 to 05:06:09.
    Ok("wait 2");
    EXPECT_EQ(DeviceClock::Now().ToIsoString(), "2026-03-04T05:06:09")
        << "the device clock runs with the frames";
    EXPECT_EQ(Value("locale de-DE"), "de-DE");
    EXPECT_EQ(Value("seed 42"), 42);
    // Only repeatability is checked: the same seed must give the same first draw, whatever that
    // number is.
    const int first = engine.random().Range(0, 1000000);
    Ok("seed 42");
    EXPECT_EQ(engine.random().Range(0, 1000000), first);
}

// A driver over a store file, read back through a connection of its own as another program would.
class DriverOnAStoreFile : public test::PrefsDirTest {
protected:
    // The engine is built as a member, before SetUp runs, so the file store is put in afterwards.
    // The base goes first because the store is opened with its help.
    void SetUp() override {
        PrefsDirTest::SetUp();
        engine.SetPrefs(OpenStore());
    }
    // A second, read-only connection sees only committed data, so a value found here has really
    // been saved. nullopt means there is no row for the key.
    std::optional<std::string> OnDisk(const std::string& key) {
        test::RawDb raw(dbPath, SQLITE_OPEN_READONLY);
        return raw.Text("SELECT value FROM preferences WHERE key = '" + key + "'");
    }
    // Returns the answer whether ok or not, so a test can look at a refusal too.
    Json Run(std::string_view line) { return Json::parse(driver.Execute(line)); }

    Engine engine{Engine::Options{.contentRoot = FISTFALL_TEST_DATA "/content"}};
    Driver driver{engine};
};

TEST_F(DriverOnAStoreFile, AnOkToAChangeMeansItIsOnDisk) {
    EXPECT_EQ(Run("prefs set Coins int 250")["ok"], true);
    // No step has run yet, so the command itself must have committed.
    EXPECT_EQ(OnDisk("Coins"), "250") << "before any frame";
    EXPECT_EQ(Run("prefs set Name text Sam the Brave")["ok"], true);
    EXPECT_EQ(OnDisk("Name"), "Sam the Brave");
    EXPECT_EQ(Run("prefs delete Coins")["ok"], true);
    EXPECT_EQ(OnDisk("Coins"), std::nullopt);
}

TEST_F(DriverOnAStoreFile, AChangeThatCannotBeSavedIsNotOk) {
    test::RawDb blocker(dbPath);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, and the driver's commit fails for as long
    // as this transaction is open.
    blocker.Exec("BEGIN IMMEDIATE");
    const Json answer = Run("prefs set Coins int 250");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_EQ(answer.value("error", ""), "kept in memory but not saved: database is locked");
    // A failed save does not undo the change in memory, and that is what lets a later commit write
    // it.
    EXPECT_EQ(Run("prefs get Coins")["value"], 250) << "the game still has it";
    // Gives up the lock; the next frame's commit then succeeds without the command being repeated.
    blocker.Exec("ROLLBACK");
    EXPECT_EQ(Run("step")["ok"], true);
    EXPECT_EQ(OnDisk("Coins"), "250") << "the frame's commit saves it once it can";
}

// The error is compared as a whole, so rewording a message in the driver means changing it here.
struct BadCommand {
    const char* line;
    const char* error;
};

TEST_F(DriverTest, BadCommandsGetClearErrors) {
    Ok("scene Fields");
    // The two upper limits agree: 1000000 seconds at 60 frames each are 60000000 frames.
    // 9223372036854775807 still fits a signed 64-bit integer and is refused as too large; one more
    // no longer fits and is refused as not a whole number.
    const BadCommand cases[] = {
        {"", "empty command"},
        {"   ", "empty command"},
        {"jump", "unknown command \"jump\""},
        {"scene", "usage: scene NAME"},
        {"scene Nowhere", "no scene named \"Nowhere\""},
        {"scene ../scenes/Fields", "no scene named \"../scenes/Fields\""},
        {"step x", "the frame count must be a whole number of at least 0, not \"x\""},
        {"step -1", "the frame count must be a whole number of at least 0, not \"-1\""},
        {"step 60000001", "the frame count must be at most 60000000, not \"60000001\""},
        {"step 9223372036854775807", "the frame count must be at most 60000000, not \"9223372036854775807\""},
        {"step 9223372036854775808",
         "the frame count must be a whole number of at least 0, not \"9223372036854775808\""},
        {"wait", "usage: wait SECONDS"},
        {"wait soon", "the seconds must be a number of at least 0, not \"soon\""},
        {"wait -1", "the seconds must be a number of at least 0, not \"-1\""},
        {"wait inf", "the seconds must be a number of at least 0, not \"inf\""},
        {"wait 1e300", "the seconds must be at most 1000000, not \"1e300\""},
        {"key down", "usage: key down|up|tap CODE"},
        {"key down 9999", "unknown key code 9999"},
        {"key down 200", "unknown key code 200"},
        {"key down Jump", "unknown key code \"Jump\""},
        {"key press 32", "usage: key down|up|tap CODE"},
        {"get /A:ProbeComponent", "usage: get TARGET FIELD"},
        {"get /Nobody:ProbeComponent count", "no object at /Nobody"},
        {"get A:ProbeComponent count", "no object at A"},
        {"get /A:Nope count", "unknown component type Nope"},
        {"get /A:ProbeChild count", "no ProbeChild on /A"},
        {"get @Nope count", "unknown component type Nope"},
        {"get @ProbeAsset power", "unknown component type ProbeAsset"},
        {"get @Button interactable", "no live Button"},
        {"get /A:ProbeComponent nope", "ProbeComponent has no field nope"},
        {"get /A:ProbeComponent count.more", "ProbeComponent.count leads nowhere further"},
        {"set /A:ProbeComponent count \"x\"", "value: /: expected a whole number, got \"x\""},
        {"set /A:ProbeComponent count 1.5", "value: /: expected a whole number, got 1.5"},
        {"set /A:ProbeComponent flag maybe", "value: /: expected true or false, got \"maybe\""},
        {"set /A:ProbeComponent lastWords hi", "ProbeComponent.lastWords is read-only"},
        {"set /A:ProbeComponent other \"/Nobody\"", "value: /: no object at \"/Nobody\""},
        {"set /A:ProbeComponent data \"assets/other.json\"",
         "assets/other.json: /type: a ProbeAsset is needed here, this is a OtherAsset"},
        {"set /A active false", "SceneObject.active is read-only"},
        {"call /A:ProbeComponent", "usage: call TARGET OPERATION [ARG]"},
        {"call /A:ProbeComponent Nope", "ProbeComponent has no operation Nope"},
        {"call /A:ProbeComponent Fire 3", "Fire takes no argument"},
        {"call /A:ProbeComponent Hit", "Hit takes a whole number"},
        {"call /A:ProbeComponent Hit 2.5", "Hit takes a whole number"},
        {"call /A:ProbeComponent Scale fast", "Scale takes a number"},
        {"call /A:ProbeComponent Toggle maybe", "Toggle takes true or false"},
        {"call /A:ProbeComponent Point /Nobody", "no object at /Nobody"},
        {"call /A:ProbeComponent Link /A", "Link takes a component, /Path:Type"},
        {"call /A:ProbeComponent Use assets/none.json", "assets/none.json: cannot be read"},
        {"call /A:ProbeComponent Use ../x.json", "../x.json: not a path inside the content folder"},
        {"click", "usage: click PATH"},
        {"active /Nobody", "no object at /Nobody"},
        {"tree /Nobody", "no object at /Nobody"},
        {"prefs", "usage: prefs get|set|delete|dump ..."},
        {"prefs get", "usage: prefs get KEY"},
        {"prefs set Coins int", "usage: prefs set KEY int|float|text VALUE"},
        {"prefs set Coins int many", "not a 32-bit whole number: \"many\""},
        {"prefs set Coins int 99999999999", "not a 32-bit whole number: \"99999999999\""},
        {"prefs set Volume float loud", "not a number: \"loud\""},
        {"prefs set Coins bool 1", "the type is int, float or text, not \"bool\""},
        {"prefs wipe", "usage: prefs get|set|delete|dump ..."},
        {"clock set tomorrow", "not a date and time YYYY-MM-DDTHH:MM:SS: \"tomorrow\""},
        {"clock get 2026-01-01T00:00:00", "usage: clock set YYYY-MM-DDTHH:MM:SS"},
        {"locale xx-XX", "unknown locale \"xx-XX\""},
        {"seed", "usage: seed N"},
        {"seed -3", "the seed is a whole number, not \"-3\""},
    };
    // The lines run one after another on the same driver, so a refused command must leave the
    // scene usable for those that follow.
    for (const auto& c : cases) EXPECT_EQ(Error(c.line), c.error) << c.line;
    EXPECT_EQ(engine.scenes().activeSceneName(), "Fields") << "no bad command changed the scene";
    EXPECT_FALSE(driver.quitRequested());
}

// Balanced brackets: Nested(2) gives "[[]]".
std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST_F(DriverTest, SetRefusesValuesNestedPastTheContentLimit) {
    Ok("scene Fields");
    // 129 is the first depth past the limit of 128, and 60000 is far beyond it.
    for (size_t depth : {size_t{129}, size_t{60000}}) {
        EXPECT_EQ(Error("set /A:ProbeComponent count " + Nested(depth)),
                  "the value is nested deeper than 128 levels")
            << depth;
        // Unclosed brackets are not valid JSON and would otherwise be taken as plain text. Getting
        // the same error shows that depth is judged before that choice is made.
        EXPECT_EQ(Error("set /A:ProbeComponent count " + std::string(depth, '[')),
                  "the value is nested deeper than 128 levels")
            << "unclosed, " << depth;
    }
    // At the limit the value is read, and the error quotes only its start.
    EXPECT_EQ(Error("set /A:ProbeComponent count " + Nested(128)),
              "value: /: expected a whole number, got " + std::string(37, '[') + "...");
}

// An array, an object and a string are each far longer than the message may be, so the quote must
// be cut for every one of these kinds.
TEST_F(DriverTest, SetErrorsQuoteOnlyTheStartOfALongValue) {
    Ok("scene Fields");
    std::string numbers;
    for (int i = 0; i < 20000; ++i) numbers += (i ? "," : "") + std::to_string(i);
    const std::string longText(100000, 'x');
    for (const std::string& value :
         {"[" + numbers + "]", "{\"a\": [" + numbers + "]}", "\"" + longText + "\""}) {
        const std::string error = Error("set /A:ProbeComponent count " + value);
        EXPECT_TRUE(error.starts_with("value: /: expected a whole number, got ")) << error.substr(0, 80);
        // The fixed start of the message is 39 characters. A quote cut to 37 characters plus three
        // dots brings it to 79, just within the limit.
        EXPECT_LE(error.size(), 80u) << error.substr(0, 80);
        EXPECT_TRUE(error.ends_with("...")) << error.substr(0, 80);
    }
}

TEST_F(DriverTest, LinesEndingInCarriageReturnsReadTheSame) {
    EXPECT_EQ(Ok("step 2\r")["frame"], 2);
    EXPECT_EQ(Ok("scene Fields\r")["scene"], "Fields");
    // Text runs to the end of the line, so a carriage return left in place would become part of
    // the stored name.
    Ok("prefs set Name text Sam\r");
    EXPECT_EQ(Value("prefs get Name\r"), "Sam");
    // A size of 1 means that ok is the only key in the answer.
    EXPECT_EQ(Ok("set /A:ProbeComponent label two words\r\n").size(), 1u);
    EXPECT_EQ(Value("get /A:ProbeComponent label"), "two words");
}

// Execute answers an empty line with an error, so it is Run that passes over blank lines and
// comments without output. Of the five lines only step 2 and quit answer, and the frame count of 2
// proves that step 5 was never carried out.
TEST_F(DriverTest, RunSkipsEmptyAndCommentLinesAndStopsAtQuit) {
    std::istringstream in("# a comment\n\nstep 2\nquit\nstep 5\n");
    std::ostringstream out;
    driver.Run(in, out);
    EXPECT_EQ(out.str(),
              "{\"ok\":true,\"frame\":2,\"realTime\":0.033333333,\"time\":0.033333333}\n{\"ok\":true}\n");
    EXPECT_EQ(engine.clock().frameCount(), 2);
}

// The worked example, driven end to end from the game's own content.
class SandboxDriving : public ::testing::Test, protected testing::DriverCalls {
protected:
    SandboxDriving() : DriverCalls(driver) {}
    using DriverCalls::Run;
    // Default options here, where the other fixtures name the test content folder.
    Engine engine;
    Driver driver{engine};
};

// The parts run in sequence on one scene and rely on what went before: the click leaves the count
// at 1, and the ticking test starts from there.
TEST_F(SandboxDriving, CounterButtonsCountdownAndSpawner) {
    ASSERT_EQ(Run("scene 0_Sandbox")["ok"], true);
    EXPECT_EQ(Run("get /Canvas/CountLabel:Text text")["value"], "0");
    EXPECT_EQ(Run("click /Canvas/PlusButton")["ok"], true);
    EXPECT_EQ(Run("get /Canvas/CountLabel:Text text")["value"], "1");
    EXPECT_EQ(Run("click /Canvas/LockedButton")["error"], "/Canvas/LockedButton is not interactable");
    EXPECT_EQ(Run("get @SandboxCounter label")["value"],
              (Json{{"path", "/Canvas/CountLabel"}, {"active", true}, {"text", "1"}, {"type", "Text"}}));

    EXPECT_EQ(Run("call @SandboxCounter StartTicking 0.5")["ok"], true);
    // Ticks every 0.5 s add two in one second, taking the count from 1 to 3.
    Run("wait 1");
    EXPECT_EQ(Run("get @SandboxCounter count")["value"], 3);
    Run("call @SandboxCounter StopTicking");
    // Another second without a change shows that the ticking has really stopped.
    Run("wait 1");
    EXPECT_EQ(Run("get @SandboxCounter count")["value"], 3);

    // With game time frozen, a countdown that still moves must be waiting on real time: it starts
    // at 3, stands at 1 after two seconds and is done after the third.
    engine.clock().SetTimeScale(0);
    Run("call @SandboxCounter StartCountdown");
    EXPECT_EQ(Run("get /Canvas/CountLabel:Text text")["value"], "3");
    EXPECT_EQ(Run("active /Canvas/DonePanel")["value"], false);
    Run("wait 2");
    EXPECT_EQ(Run("get @SandboxCounter countdownValue")["value"], 1) << "real-time waits run at time scale 0";
    Run("wait 1");
    EXPECT_EQ(Run("active /Canvas/DonePanel")["value"], true);
    EXPECT_EQ(Run("get /Canvas/DonePanel/Message:Text text")["value"], "Done!");
    // Puts game time back to normal speed before the spawner is tried.
    engine.clock().SetTimeScale(1);

    EXPECT_EQ(Run("get /CrateB:Spinner degreesPerSecond")["value"], -90);
    EXPECT_EQ(Run("get /CrateB/Label:Text text")["value"], "crate B");
    EXPECT_EQ(Run("get /CrateA/Label:Text text")["value"], "crate");

    Run("call @SandboxSpawner SpawnOne");
    EXPECT_EQ(Run("get @SandboxSpawner spawned")["value"], 1);
    // The spawned object is found at the root of the scene under the name Crate, with its child
    // Lid.
    EXPECT_EQ(Run("active /Crate/Lid")["value"], true);
    EXPECT_EQ(Run("get /Crate transform.position")["value"], Json::array({0, 0, 8}));
    Run("wait 2");
    // Once the crate is gone its path leads to no object, so the command is refused instead of
    // answering false.
    EXPECT_EQ(Run("active /Crate")["ok"], false) << "destroyed after its lifetime";
}

}  // namespace
}  // namespace ff

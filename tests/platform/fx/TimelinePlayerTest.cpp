/*
 * Plays a cut-scene timeline from the test data through a running engine and checks what comes out
 * of it: the signals and their times, the moves and switches of the target objects, and the effect
 * of stopping early. The fixture wires named signals and the end hook to a recorder component,
 * then activates the object; the tests step frames and read the recorder's list or the children's
 * state. The last test needs no engine: it writes broken timelines to a scratch folder and checks
 * the load errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/fx/TimelinePlayer.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "support/ScratchPath.h"

namespace ff::test {

// Notes each signal with the game time it arrived at.
class SignalRecorder : public Component {
    FF_TYPE(SignalRecorder, Component)
public:
    // Player() looks these operations up by name with FindOperation, so the strings here and there
    // must match.
    static void Describe(TypeBuilder<SignalRecorder>& t) {
        t.Operation("Signal", &SignalRecorder::Signal);
        t.Operation("StartGame", &SignalRecorder::StartGame);
    }
    // The stamp is the engine's clock, not the time since the cut-scene began. The two agree
    // because Player() runs before the first frame.
    void Signal(std::string name) { seen.emplace_back(std::move(name), Engine::Current().clock().time()); }
    void StartGame() { Signal("StartGame"); }
    std::vector<std::pair<std::string, double>> seen;
};
FF_REGISTER_TYPE(SignalRecorder)

class TimelinePlayerTest : public ::testing::Test {
protected:
    TimelinePlayerTest() : engine(Engine::Options{.contentRoot = FISTFALL_TEST_DATA}) {}

    TimelinePlayer& Player() {
        SceneObject& root = engine.scenes().persistent().CreateObject("CutScene");
        // The object stays inactive until the timeline, bindings and end hook are in place, so the
        // player never starts half wired; SetActive(true) at the end lets it go.
        root.SetActive(false);
        root.CreateChild("Camera");
        root.CreateChild("Logo");
        recorder = &root.AddComponent<SignalRecorder>();
        auto& player = root.AddComponent<TimelinePlayer>();
        player.timeline = std::dynamic_pointer_cast<Timeline>(
            engine.content().LoadAsset("anim/intro.timeline.json", Timeline::StaticType()));
        for (const char* name : {"ShowTitle", "Shake", "Last"}) {
            SignalBinding binding;
            binding.name = name;
            // The bound argument is the signal's own name, which lets one operation serve three
            // signals and still tell them apart in the list.
            binding.hook.Add(
                {recorder, nullptr, recorder->Type().FindOperation("Signal"), ArgValue(std::string(name))});
            player.signals.push_back(std::move(binding));
        }
        player.onFinished.Add({recorder, nullptr, recorder->Type().FindOperation("StartGame"), ArgValue()});
        cutScene = &root;
        root.SetActive(true);
        return player;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }

    Engine engine;
    SceneObject* cutScene = nullptr;
    SignalRecorder* recorder = nullptr;
};

TEST_F(TimelinePlayerTest, SignalsRunAtTheirTimesAndTheEndHookOnceAfterTheLast) {
    // The sink exists before Player(), so lines logged while loading or activating are caught too.
    BufferSink log;
    TimelinePlayer& player = Player();
    Frames(200);
    const std::pair<const char*, double> expected[] = {
        {"ShowTitle", 0.5}, {"Shake", 1.5}, {"Last", 2.0}, {"StartGame", 2.0}};
    ASSERT_EQ(recorder->seen.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(recorder->seen[i].first, expected[i].first);
        // A signal can only run on a frame, so it may come up to one frame (1/60 s) off its time;
        // 1e-9 absorbs rounding.
        EXPECT_NEAR(recorder->seen[i].second, expected[i].second, 1.0 / 60.0 + 1e-9) << expected[i].first;
    }
    EXPECT_FALSE(player.isPlaying());
    // A bad track path and an unbound signal are logged without halting playback. A report on
    // every one of the 200 frames would push the sum far past 2.
    int problems = 0;
    for (const auto& line : log.Lines())
        problems += (line.find("/Elsewhere/Gone") != std::string::npos) +
                    (line.find("\"Unbound\"") != std::string::npos);
    EXPECT_EQ(problems, 2);
}

TEST_F(TimelinePlayerTest, TracksMoveAndSwitchTheirTargets) {
    Player();
    SceneObject& camera = *cutScene->Find("Camera");
    SceneObject& logo = *cutScene->Find("Logo");
    EXPECT_FALSE(logo.activeSelf());
    // 30 frames are 0.5 s. The next 31 bring the clock to about 1.017 s, just past one second, by
    // which time the logo is on.
    Frames(30);
    EXPECT_NEAR(camera.transform().localPosition().z, 2.5f, 1e-3f);
    EXPECT_FALSE(logo.activeSelf());
    Frames(31);
    EXPECT_TRUE(logo.activeSelf());
    Frames(100);
    EXPECT_NEAR(camera.transform().localPosition().z, 10.f, 1e-5f);
}

TEST_F(TimelinePlayerTest, StopEndsPlaybackWithoutTheEndHook) {
    TimelinePlayer& player = Player();
    // 40 frames are about 0.67 s, after ShowTitle at 0.5 and before Shake at 1.5.
    Frames(40);
    player.Stop();
    Frames(200);
    ASSERT_EQ(recorder->seen.size(), 1u);
    EXPECT_EQ(recorder->seen[0].first, "ShowTitle");
}

TEST(Timeline, BadTracksAndSignalsAreLoadErrors) {
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"type":"Timeline","tracks":[{"path":"A","property":"Color","keys":[{"time":0,"value":[1,1,1]}]}]})",
         "/tracks/0/property"},
        {R"({"type":"Timeline","signals":[{"time":1}]})", "/signals/0: a signal needs a name"},
        {R"({"type":"Timeline","duration":1,"signals":[{"time":3,"name":"x"}]})",
         "after the cut-scene's duration"},
    };
    const testing::ScratchPath root("content");
    std::filesystem::create_directories(root);
    for (const auto& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the library reads it.
        std::ofstream(root / "bad.json") << c.json;
        ContentLibrary content(root.path());
        try {
            content.LoadAsset("bad.json", Timeline::StaticType());
            ADD_FAILURE() << c.json << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace ff::test

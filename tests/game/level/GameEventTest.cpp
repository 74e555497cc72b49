#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/GameEvent.h"
#include "level/GameEventListener.h"
#include "level/ScoreHandler.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

// Writes down which listener heard the channel; optionally leaves the channel, or switches another
// listener's object off or on, or raises a channel, while hearing it.
class Recorder : public Component {
    FF_TYPE(Recorder, Component)
public:
    static void Describe(TypeBuilder<Recorder>& t) { t.Operation("Heard", &Recorder::Heard); }
    void Heard() {
        heard->push_back(object().name());
        if (leaveWhenHeard)
            object().SetActive(false);
        if (switchWhenHeard)
            switchWhenHeard->SetActive(!switchWhenHeard->activeSelf());
        if (raiseWhenHeard)
            raiseWhenHeard->Raise();
    }
    std::vector<std::string>* heard = nullptr;
    bool leaveWhenHeard = false;
    SceneObject* switchWhenHeard = nullptr;
    GameEvent* raiseWhenHeard = nullptr;
};
FF_REGISTER_TYPE(Recorder)

class GameEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("channels", [this](Scene& scene) {
            for (const char* name : {"A", "B", "C", "D"}) {
                SceneObject& o = scene.CreateObject(name);
                o.SetActive(false);
                auto& recorder = o.AddComponent<Recorder>();
                recorder.heard = &heard;
                auto& listener = o.AddComponent<GameEventListener>();
                listener.gameEvent = channel;
                HookCall call;
                call.component = &recorder;
                call.operation = Recorder::StaticType().FindOperation("Heard");
                listener.responce.Add(call);
            }
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("channels"));
    }
    SceneObject& Object(const char* name) { return *engine.scenes().FindObject(std::string("/") + name); }

    Engine engine;
    std::shared_ptr<GameEvent> channel = std::make_shared<GameEvent>();
    std::vector<std::string> heard;
};

TEST_F(GameEventTest, ListenersAreCalledFromTheLastRegisteredBackToTheFirst) {
    Object("A").SetActive(true);
    Object("B").SetActive(true);
    channel->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"B", "A"}));
}

TEST_F(GameEventTest, OnlyActiveListenersHearAndReturningOnesGoToTheEnd) {
    Object("A").SetActive(true);
    Object("B").SetActive(true);
    Object("A").SetActive(false);
    channel->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"B"}));
    heard.clear();
    Object("A").SetActive(true);
    channel->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "B"}));
}

TEST_F(GameEventTest, AListenerMayLeaveWhileItIsCalled) {
    for (const char* name : {"A", "B", "C"}) Object(name).SetActive(true);
    Object("B").GetComponent<Recorder>()->leaveWhenHeard = true;
    channel->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(channel->listeners().size(), 2u);
}

// A, B and C are listening (C is heard first); D is not. While hearing the channel, one listener
// switches another listener's object: off if it listens, on if it does not.
struct SwitchDuringRaise {
    const char* hearer;
    const char* switched;
    std::vector<std::string> heard;
    std::vector<std::string> heardNextTime;
};

class GameEventSwitchTest : public GameEventTest, public ::testing::WithParamInterface<SwitchDuringRaise> {};

TEST_P(GameEventSwitchTest, NoListenerIsSkippedOrHeardTwice) {
    const SwitchDuringRaise& c = GetParam();
    for (const char* name : {"A", "B", "C"}) Object(name).SetActive(true);
    Object(c.hearer).GetComponent<Recorder>()->switchWhenHeard = &Object(c.switched);
    channel->Raise();
    EXPECT_EQ(heard, c.heard);
    Object(c.hearer).GetComponent<Recorder>()->switchWhenHeard = nullptr;
    heard.clear();
    channel->Raise();
    EXPECT_EQ(heard, c.heardNextTime);
}

INSTANTIATE_TEST_SUITE_P(
    ResponsesChangingTheList, GameEventSwitchTest,
    ::testing::Values(
        // Removing one still to come: it is not called, and the hearer is not called again.
        SwitchDuringRaise{"C", "A", {"C", "B"}, {"C", "B"}},
        SwitchDuringRaise{"C", "B", {"C", "A"}, {"C", "A"}},
        // Removing one already called changes nothing for the rest of this raise.
        SwitchDuringRaise{"B", "C", {"C", "B", "A"}, {"B", "A"}},
        // The last one called removes the first one called.
        SwitchDuringRaise{"A", "C", {"C", "B", "A"}, {"B", "A"}},
        // A listener that joins during a raise is first heard at the next one, and then first.
        SwitchDuringRaise{"B", "D", {"C", "B", "A"}, {"D", "C", "B", "A"}}),
    [](const auto& p) { return std::string(p.param.hearer) + "Switches" + p.param.switched; });

TEST_F(GameEventTest, AResponseMayRaiseItsOwnChannelAgain) {
    Object("A").SetActive(true);
    Object("B").SetActive(true);
    Object("C").SetActive(true);
    // B leaves and raises again: the inner raise hears C and A, then the outer one goes on to A.
    Object("B").GetComponent<Recorder>()->leaveWhenHeard = true;
    Object("B").GetComponent<Recorder>()->raiseWhenHeard = channel.get();
    channel->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"C", "B", "C", "A", "A"}));
    EXPECT_EQ(channel->listeners().size(), 2u);
}

TEST_F(GameEventTest, RegisteringTwiceKeepsOneEntryAndDestroyedListenersLeave) {
    Object("A").SetActive(true);
    auto* listener = Object("A").GetComponent<GameEventListener>();
    channel->RegisterEvent(listener);
    EXPECT_EQ(channel->listeners().size(), 1u);
    Destroy(Object("A"));
    engine.Frame();
    EXPECT_TRUE(channel->listeners().empty());
    channel->Raise();
    EXPECT_TRUE(heard.empty());
}

TEST(ScoreHandler, CountsEachColourOnItsOwnLabel) {
    Engine engine;
    engine.scenes().RegisterScene("demo", [](Scene& scene) {
        SceneObject& board = scene.CreateObject("Board");
        SceneObject& red = board.CreateChild("Red");
        SceneObject& green = board.CreateChild("Green");
        auto& scores = board.AddComponent<ScoreHandler>();
        scores.redScoreTxt = &red.AddComponent<Text>();
        scores.greenScoreTxt = &green.AddComponent<Text>();
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("demo"));
    auto* scores = engine.scenes().FindObject("/Board")->GetComponent<ScoreHandler>();
    scores->IncreaseGreenScore();
    scores->IncreaseGreenScore();
    scores->IncreaseRedScore();
    EXPECT_EQ(scores->greenScoreTxt->text, "2");
    EXPECT_EQ(scores->redScoreTxt->text, "1");
}

}  // namespace
}  // namespace ff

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

// Writes down which listener heard the channel; optionally leaves the channel while hearing it.
class Recorder : public Component {
    FF_TYPE(Recorder, Component)
public:
    static void Describe(TypeBuilder<Recorder>& t) { t.Operation("Heard", &Recorder::Heard); }
    void Heard() {
        heard->push_back(object().name());
        if (leaveWhenHeard) object().SetActive(false);
    }
    std::vector<std::string>* heard = nullptr;
    bool leaveWhenHeard = false;
};
FF_REGISTER_TYPE(Recorder)

class GameEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("channels", [this](Scene& scene) {
            for (const char* name : {"A", "B", "C"}) {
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
        ASSERT_FALSE(engine.scenes().LoadSceneNow("channels"));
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
    ASSERT_FALSE(engine.scenes().LoadSceneNow("demo"));
    auto* scores = engine.scenes().FindObject("/Board")->GetComponent<ScoreHandler>();
    scores->IncreaseGreenScore();
    scores->IncreaseGreenScore();
    scores->IncreaseRedScore();
    EXPECT_EQ(scores->greenScoreTxt->text, "2");
    EXPECT_EQ(scores->redScoreTxt->text, "1");
}

}  // namespace
}  // namespace ff

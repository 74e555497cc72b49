// Menus played with the keys and a gamepad: the focus steps to the nearest element in the
// direction pressed, Tab goes through in reading order, Enter and A press, a slider moves with
// left and right, a panel shown over a screen keeps the focus to itself, and Esc or B presses
// the topmost screen's way back.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFocus.h"

namespace ff {
namespace {

// Remembers which buttons were pressed, by their object's name.
class PressLog : public Component {
    FF_TYPE(PressLog, Component)
public:
    static void Describe(TypeBuilder<PressLog>& t) { t.Operation("Pressed", &PressLog::Pressed); }
    void Pressed(std::string name) { ++presses[name]; }
    std::map<std::string, int> presses;
};
FF_REGISTER_TYPE(PressLog)

// A main menu: PLAY in the middle, SETTINGS and STORE below it side by side, EXIT in the top
// right corner (the screen's way back), a volume slider at the bottom and a greyed button; and
// a settings panel, hidden, whose dimming covers the menu, with OK and a close button.
class UiFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize({1920, 1080});
        engine.scenes().RegisterScene("menu", [](Scene& scene) {
            PressLog& log = scene.CreateObject("Log").AddComponent<PressLog>();
            SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            MakeButton(canvas, log, "Play", {960, 640});
            MakeButton(canvas, log, "Settings", {760, 460});
            MakeButton(canvas, log, "Store", {1160, 460});
            MakeButton(canvas, log, "Exit", {1800, 1000}).cancel = true;
            MakeButton(canvas, log, "Locked", {1500, 460}).interactable = false;
            SceneObject& volume = Place(canvas, "Volume", {960, 200}, {400, 40});
            volume.AddComponent<Image>();
            volume.AddComponent<Slider>();
            SceneObject& panel = Place(canvas, "Panel", {960, 540}, {1920, 1080});
            panel.AddComponent<Image>();  // the dimming catches presses
            MakeButton(panel, log, "OkButton", {860, 400});
            MakeButton(panel, log, "CloseButton", {1060, 400});
            panel.SetActive(false);
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("menu"));
        log = engine.scenes().FindObject("/Log")->GetComponent<PressLog>();
    }
    static SceneObject& Place(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
        SceneObject& o = parent.CreateChild(name);
        auto& rect = o.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = Vec2(0);
        rect.anchoredPosition =
            centre - (parent.GetComponent<Canvas>() ? Vec2(0) : Canvas::RectOf(parent).min);
        rect.sizeDelta = size;
        return o;
    }
    static Button& MakeButton(SceneObject& parent, PressLog& log, const std::string& name, Vec2 centre) {
        SceneObject& o = Place(parent, name, centre, {300, 100});
        o.AddComponent<Image>();
        auto& button = o.AddComponent<Button>();
        HookCall call;
        call.component = &log;
        call.operation = PressLog::StaticType().FindOperation("Pressed");
        call.arg = name;
        button.onClick.Add(call);
        return button;
    }
    std::string Focused() const {
        if (const Button* b = focus.focusedButton())
            return b->object().name();
        if (const Slider* s = focus.focusedSlider())
            return s->object().name();
        return "";
    }
    SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) const {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        return e;
    }
    SDL_Event Pad(Uint8 button) const {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = button;
        return e;
    }

    Engine engine;
    UiFocus focus;
    PressLog* log = nullptr;
};

TEST_F(UiFocusTest, ArrowsStepToTheNearestElementThatWay) {
    using Step = UiFocus::Step;
    struct Case {
        Step step;
        const char* expected;
    };
    // The first step takes the element nearest the middle; a step goes to the nearest row (or
    // column) that way, to the element in it least off to the side; with nothing that way the
    // focus stays.
    const Case walk[] = {
        {Step::Down, "Play"},   {Step::Down, "Settings"}, {Step::Right, "Store"},   {Step::Right, "Exit"},
        {Step::Down, "Play"},   {Step::Down, "Settings"}, {Step::Down, "Volume"},   {Step::Down, "Volume"},
        {Step::Up, "Settings"}, {Step::Up, "Play"},       {Step::Left, "Settings"},
    };
    for (const Case& c : walk) {
        ASSERT_TRUE(focus.Move(c.step));
        EXPECT_EQ(Focused(), c.expected);
    }
    EXPECT_FALSE(engine.scenes().FindObject("/Canvas/Store")->GetComponent<Button>()->focused)
        << "only the focused element shows the ring";
}

TEST_F(UiFocusTest, TabGoesThroughInReadingOrderAndWrapsAround) {
    std::string order;
    for (int i = 0; i < 6; ++i) {
        focus.HandleEvent(Key(SDLK_TAB));
        order += Focused() + " ";
    }
    EXPECT_EQ(order, "Play Settings Store Volume Exit Play ") << "the first Tab takes the middle one";
    focus.HandleEvent(Key(SDLK_TAB, KMOD_LSHIFT));
    EXPECT_EQ(Focused(), "Exit");
}

TEST_F(UiFocusTest, EnterSpaceAndAPressTheFocusedButtonOnly) {
    EXPECT_TRUE(focus.HandleEvent(Key(SDLK_RETURN))) << "with nothing focused, Enter takes the focus";
    EXPECT_TRUE(log->presses.empty());
    focus.HandleEvent(Key(SDLK_RETURN));
    focus.HandleEvent(Key(SDLK_SPACE));
    focus.HandleEvent(Pad(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(log->presses["Play"], 3);
    EXPECT_EQ(log->presses.size(), 1u);
}

TEST_F(UiFocusTest, AFocusedSliderMovesWithLeftAndRight) {
    Slider* volume = engine.scenes().FindObject("/Canvas/Volume")->GetComponent<Slider>();
    volume->SetValue(0.5f);
    while (Focused() != "Volume") focus.Move(UiFocus::Step::Down);
    focus.HandleEvent(Key(SDLK_RIGHT));
    EXPECT_NEAR(volume->value(), 0.5f + UiFocus::kSliderStep, 1e-5f);
    focus.HandleEvent(Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    focus.HandleEvent(Key(SDLK_LEFT));
    EXPECT_NEAR(volume->value(), 0.5f - UiFocus::kSliderStep, 1e-5f);
    EXPECT_EQ(Focused(), "Volume");
}

TEST_F(UiFocusTest, APanelOverTheScreenKeepsTheFocusAndItsCloseButtonIsTheWayBack) {
    focus.Move(UiFocus::Step::Down);
    ASSERT_EQ(Focused(), "Play");
    engine.scenes().FindObject("/Canvas/Panel")->SetActive(true);
    std::vector<std::string> reachable;
    for (const UiFocus::Target& t : UiFocus::Targets()) reachable.push_back(t.object->name());
    EXPECT_EQ(reachable, (std::vector<std::string>{"OkButton", "CloseButton"}))
        << "the menu under the dimming is out of reach";
    focus.Move(UiFocus::Step::Right);
    EXPECT_EQ(Focused(), "OkButton") << "the hidden menu's button lost the focus to the panel";
    EXPECT_TRUE(focus.HandleEvent(Key(SDLK_ESCAPE)));
    EXPECT_EQ(log->presses["CloseButton"], 1);
    EXPECT_EQ(log->presses["Exit"], 0);
    engine.scenes().FindObject("/Canvas/Panel")->SetActive(false);
    EXPECT_TRUE(focus.HandleEvent(Pad(SDL_CONTROLLER_BUTTON_B)));
    EXPECT_EQ(log->presses["Exit"], 1) << "on the menu itself, the button marked as the way back";
}

TEST_F(UiFocusTest, NothingToFocusLeavesTheKeysToOthers) {
    engine.scenes().FindObject("/Canvas")->SetActive(false);
    EXPECT_FALSE(focus.HandleEvent(Key(SDLK_DOWN)));
    EXPECT_FALSE(focus.HandleEvent(Key(SDLK_ESCAPE)));
    EXPECT_FALSE(focus.HandleEvent(Key(SDLK_a)));
}

}  // namespace
}  // namespace ff

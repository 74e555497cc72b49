/*
 * Checks which element a pointer hits, when a button counts as clicked or looks pressed, and how a
 * slider follows a drag. The scene stacks overlapping buttons, images and sliders on three
 * canvases, and each button reports its clicks to a ClickCounter on its own object. Tests call
 * UiPointer directly with points in pixels, y up, or hand it SDL events, which count rows from the
 * top. Results show at once without running an engine frame, and the pointer keeps state between
 * calls, so the order of downs, moves and ups is what is being tested.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/input/SdlEvents.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPointer.h"

namespace ff {
namespace {

// Counts the presses of the button on its object.
class ClickCounter : public Component {
    FF_TYPE(ClickCounter, Component)
public:
    // MakeButton looks the operation up by this same text, so the two strings have to be changed
    // together.
    static void Describe(TypeBuilder<ClickCounter>& t) { t.Operation("Clicked", &ClickCounter::Clicked); }
    void Clicked() { ++clicks; }
    int clicks = 0;
};
FF_REGISTER_TYPE(ClickCounter)

SceneObject& Element(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
    // Takes the centre in canvas coordinates whatever the parent is, so nested elements can be
    // written with the same numbers the tests press. The parent must already have its rectangle,
    // because it is read here.
    SceneObject& o = parent.CreateChild(name);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = Vec2(0);
    // Anchored positions count from the parent's lower left corner, so a parent other than the
    // canvas has its own corner taken off. Back spans {660, 340} to {1260, 740}, so Icon at {760,
    // 540} is stored as {100, 200}.
    rect.anchoredPosition = centre - (parent.GetComponent<Canvas>() ? Vec2(0) : Canvas::RectOf(parent).min);
    rect.sizeDelta = size;
    return o;
}

// The Image gives the pointer something to land on, and the hook ties onClick to the counter on
// the same object, so clicks on different buttons are never mixed up.
Button& MakeButton(SceneObject& o) {
    o.AddComponent<Image>();
    auto& counter = o.AddComponent<ClickCounter>();
    auto& button = o.AddComponent<Button>();
    HookCall call;
    call.component = &counter;
    call.operation = ClickCounter::StaticType().FindOperation("Clicked");
    button.onClick.Add(call);
    return button;
}

// A menu canvas with overlapping buttons, and a pop-up canvas that sorts above it although it
// comes first in the scene.
class UiPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize({1920, 1080});
        engine.scenes().RegisterScene("menu", [](Scene& scene) {
            SceneObject& popup = scene.CreateObject("Popup");
            popup.AddComponent<Canvas>().sortOrder = 1;
            // Spans x 1050 to 1350 and so covers the right end of Back, which reaches 1260. A
            // press at {1160, 540} is inside both and must go to this panel.
            Element(popup, "Panel", {1200, 540}, {300, 300}).AddComponent<Image>();

            SceneObject& overlay = scene.CreateObject("Overlay");
            overlay.AddComponent<Canvas>().sortOrder = 2;
            // Lies on the highest canvas and fully covers UnderFlash, but with raycastTarget off
            // it must not stop the pointer.
            Element(overlay, "Flash", {1600, 300}, {300, 300}).AddComponent<Image>().raycastTarget = false;

            SceneObject& menu = scene.CreateObject("Menu");
            menu.AddComponent<Canvas>();
            SceneObject& back = Element(menu, "Back", {960, 540}, {600, 400});
            MakeButton(back);
            Element(back, "Icon", {760, 540}, {100, 100}).AddComponent<Image>();
            Element(back, "Caption", {960, 700}, {300, 60}).AddComponent<Text>();
            // Created after Back and inside its area, covering x 860 to 1060 and y 440 to 640.
            // Points such as {700, 400} still reach Back alone.
            MakeButton(Element(menu, "Front", {960, 540}, {200, 200}));
            MakeButton(Element(menu, "Locked", {200, 900}, {150, 150})).interactable = false;
            MakeButton(Element(menu, "UnderFlash", {1600, 300}, {100, 100}));
            SceneObject& hidden = Element(menu, "Hidden", {200, 200}, {300, 300});
            MakeButton(hidden);
            hidden.SetActive(false);
            SceneObject& volume = Element(menu, "Volume", {960, 200}, {400, 40});
            volume.AddComponent<Image>();
            // The track runs from x 760 to 1160, so with a maximum of 10 each 40 pixels are worth
            // 1.
            volume.AddComponent<Slider>().maxValue = 10;
            Element(volume, "Handle", {960, 200}, {40, 60}).AddComponent<Image>();
            SceneObject& locked = Element(menu, "LockedVolume", {960, 100}, {400, 40});
            locked.AddComponent<Image>();
            locked.AddComponent<Slider>().interactable = false;
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("menu"));
    }
    // Dereferences the object and its counter unchecked, so it cannot be asked about a button that
    // has been destroyed.
    int Clicks(const std::string& path) {
        return engine.scenes().FindObject(path)->GetComponent<ClickCounter>()->clicks;
    }

    // Reads the pressed look, which can come and go during one press; finished clicks are what
    // Clicks counts.
    bool Pressed(const std::string& path) {
        return engine.scenes().FindObject(path)->GetComponent<Button>()->pressed;
    }
    Slider& SliderOf(const std::string& path) {
        return *engine.scenes().FindObject(path)->GetComponent<Slider>();
    }

    Engine engine;
    UiPointer pointer;
};

TEST_F(UiPointerTest, TheTopmostElementUnderThePointerIsHit) {
    struct Case {
        Vec2 point;
        const char* hit;     // "" for nothing
        const char* button;  // "" for none
    };
    // HitTest gives the topmost element that catches the pointer, and ButtonAt the button that
    // element belongs to, which may be its parent. On Panel there is a hit but no button, so
    // covered buttons are not searched for.
    const Case cases[] = {
        {{960, 540}, "/Menu/Front", "/Menu/Front"},  // the later sibling is over the earlier one
        {{700, 400}, "/Menu/Back", "/Menu/Back"},
        {{760, 540}, "/Menu/Back/Icon", "/Menu/Back"},  // a child is over its parent and presses it
        {{960, 700}, "/Menu/Back", "/Menu/Back"},       // text does not catch the pointer
        {{1160, 540}, "/Popup/Panel", ""},              // the higher canvas covers the button
        {{200, 900}, "/Menu/Locked", "/Menu/Locked"},
        {{200, 200}, "", ""},  // inactive elements are not there
        {{1600, 300},
         "/Menu/UnderFlash",
         "/Menu/UnderFlash"},  // an image that catches no presses lets them through
        {{1700, 400}, "", ""},
        {{10, 10}, "", ""},
    };
    for (const auto& c : cases) {
        SceneObject* hit = UiPointer::HitTest(c.point);
        Button* button = UiPointer::ButtonAt(c.point);
        EXPECT_EQ(hit ? hit->Path() : "", c.hit) << c.point.x << "," << c.point.y;
        EXPECT_EQ(button ? button->object().Path() : "", c.button) << c.point.x << "," << c.point.y;
    }
}

TEST_F(UiPointerTest, APressLandsOnlyWhereThePointerWentDownAndUp) {
    EXPECT_TRUE(pointer.PointerDown(UiPointer::kMousePointer, {960, 540}));
    // The release is 40 pixels away from the press but still on Front, so it counts: the button
    // has to match, not the point.
    EXPECT_TRUE(pointer.PointerUp(UiPointer::kMousePointer, {1000, 560}));
    EXPECT_EQ(Clicks("/Menu/Front"), 1);
    EXPECT_EQ(Clicks("/Menu/Back"), 0);

    pointer.PointerDown(UiPointer::kMousePointer, {960, 540});
    pointer.PointerUp(UiPointer::kMousePointer, {700, 400});
    EXPECT_EQ(Clicks("/Menu/Front"), 1) << "released over another button";
    EXPECT_EQ(Clicks("/Menu/Back"), 0);

    pointer.PointerDown(UiPointer::kMousePointer, {700, 400});
    pointer.PointerUp(UiPointer::kMousePointer, {760, 540});
    EXPECT_EQ(Clicks("/Menu/Back"), 1) << "released over a child of the same button";

    pointer.PointerDown(UiPointer::kMousePointer, {200, 900});
    pointer.PointerUp(UiPointer::kMousePointer, {200, 900});
    EXPECT_EQ(Clicks("/Menu/Locked"), 0) << "not interactable";

    // Nothing was under the pointer when it went down, so the release is not taken either, even
    // though it is over Front.
    EXPECT_FALSE(pointer.PointerDown(UiPointer::kMousePointer, {10, 10}));
    EXPECT_FALSE(pointer.PointerUp(UiPointer::kMousePointer, {960, 540}));
    EXPECT_FALSE(pointer.PointerUp(42, {960, 540})) << "a pointer that never went down";
    EXPECT_EQ(Clicks("/Menu/Front"), 1);
}

TEST_F(UiPointerTest, FingersPressButtonsEachOnTheirOwn) {
    pointer.PointerDown(1, {960, 540});
    pointer.PointerDown(2, {700, 400});
    // The second finger lifts first, and its click must neither wait for the first finger nor end
    // that finger's press on Front.
    pointer.PointerUp(2, {700, 400});
    EXPECT_EQ(Clicks("/Menu/Back"), 1);
    EXPECT_EQ(Clicks("/Menu/Front"), 0);
    pointer.PointerUp(1, {960, 540});
    EXPECT_EQ(Clicks("/Menu/Front"), 1);
}

TEST_F(UiPointerTest, AButtonThatGoesAwayBeforeTheReleaseIsNotPressed) {
    pointer.PointerDown(1, {960, 540});
    engine.scenes().FindObject("/Menu/Front")->SetActive(false);
    // With Front inactive, Back is now the one under the pointer. The release is still taken,
    // because this pointer was down on something, but Back is not clicked as the press did not
    // begin there.
    EXPECT_TRUE(pointer.PointerUp(1, {960, 540}));
    EXPECT_EQ(Clicks("/Menu/Back"), 0);
    pointer.PointerDown(1, {960, 540});
    Destroy(*engine.scenes().FindObject("/Menu/Back"));
    // Runs a frame so that the destruction is complete before the release. The up is then not
    // taken at all, unlike the one for the merely inactive button.
    engine.Frame();
    EXPECT_FALSE(pointer.PointerUp(1, {960, 540}));
}

TEST_F(UiPointerTest, AButtonLooksPressedWhileAPointerThatWentDownOnItIsOverIt) {
    struct Step {
        const char* what;
        std::int64_t pointer;
        Vec2 point;
        bool front;  // Front's look after the step
        bool back;
    };
    // The rows are one continuous story, so each depends on the pointers left down by those before
    // it. A button looks pressed while at least one pointer that started on it is over it.
    const Step steps[] = {
        {"down", 1, {960, 540}, true, false},  {"move", 1, {1000, 560}, true, false},
        {"move", 1, {700, 400}, false, false},  // slid onto Back: neither, Back was not pressed
        {"move", 1, {960, 540}, true, false},   // back over Front
        {"down", 2, {980, 520}, true, false},   // a second finger on the same button
        {"up", 1, {960, 540}, true, false},     // the other finger still holds it
        {"move", 2, {10, 10}, false, false},   {"up", 2, {10, 10}, false, false},
        {"down", 3, {760, 540}, false, true},  // on Back's icon
        {"up", 3, {760, 540}, false, false},
    };
    for (const auto& s : steps) {
        const std::string what = s.what;
        if (what == "down")
            pointer.PointerDown(s.pointer, s.point);
        else if (what == "move")
            pointer.PointerMove(s.pointer, s.point);
        else
            pointer.PointerUp(s.pointer, s.point);
        EXPECT_EQ(Pressed("/Menu/Front"), s.front) << what << " " << s.pointer << " at " << s.point.x;
        EXPECT_EQ(Pressed("/Menu/Back"), s.back) << what << " " << s.pointer << " at " << s.point.x;
    }
    // Finger 1 lifted over Front, while finger 2, which also started there, lifted at {10, 10},
    // where no click follows.
    EXPECT_EQ(Clicks("/Menu/Front"), 1) << "only the first finger lifted over it";
    EXPECT_EQ(Clicks("/Menu/Back"), 1);
    // Hovering over a button without a press must not light it.
    EXPECT_FALSE(pointer.PointerMove(9, {960, 540})) << "a pointer that is not down";
    EXPECT_FALSE(Pressed("/Menu/Front"));
}

TEST_F(UiPointerTest, APointerDragsTheSliderItWentDownOnUntilItLifts) {
    Slider& volume = SliderOf("/Menu/Volume");
    struct Step {
        const char* what;
        Vec2 point;
        float value;
        bool taken;
    };
    // Rows build on each other. The value is (x - 760) / 400 * 10, kept within 0 and 10: x 860
    // gives 2.5 and x 1060 gives 7.5. The lift at x 960 would give 5 if it moved the slider, so
    // the 0 there shows that it does not.
    const Step steps[] = {
        {"down", {860, 200}, 2.5f, true},   // a quarter along the 400-pixel track
        {"move", {1060, 250}, 7.5f, true},  // off the track vertically still drags
        {"move", {1500, 900}, 10, true},    // past the end: the maximum
        {"move", {100, 200}, 0, true},     {"up", {960, 200}, 0, true},  // lifting does not move it
        {"move", {1160, 200}, 0, false},                                 // no pointer down any more
        {"down", {960, 200}, 5, true},                                   // on the handle: the slider under it
        {"up", {960, 200}, 5, true},
    };
    for (const auto& s : steps) {
        const std::string what = s.what;
        const bool taken = what == "down"   ? pointer.PointerDown(UiPointer::kMousePointer, s.point)
                           : what == "move" ? pointer.PointerMove(UiPointer::kMousePointer, s.point)
                                            : pointer.PointerUp(UiPointer::kMousePointer, s.point);
        EXPECT_FLOAT_EQ(volume.value(), s.value) << what << " at " << s.point.x;
        EXPECT_EQ(taken, s.taken) << what << " at " << s.point.x;
    }
    Slider& locked = SliderOf("/Menu/LockedVolume");
    // The point is well along the locked track, which would give a value above 0 if the press were
    // accepted. The slider does not even take the pointer.
    EXPECT_FALSE(pointer.PointerDown(UiPointer::kMousePointer, {1100, 100}));
    EXPECT_FLOAT_EQ(locked.value(), 0) << "not interactable";
}

TEST_F(UiPointerTest, SdlMotionEventsDragAndMoveOffButtons) {
    using test::FingerEvent;
    using test::MouseButtonEvent;
    using test::MouseMotionEvent;
    EXPECT_FALSE(pointer.HandleEvent(MouseMotionEvent(960, 540))) << "no button held";
    pointer.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 960, 540));
    EXPECT_TRUE(Pressed("/Menu/Front"));
    // The mouse went down on Front, so its motion is still taken out here over nothing; only the
    // pressed look goes.
    EXPECT_TRUE(pointer.HandleEvent(MouseMotionEvent(10, 10)));
    EXPECT_FALSE(Pressed("/Menu/Front"));
    pointer.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, false, 10, 10));
    EXPECT_EQ(Clicks("/Menu/Front"), 0);

    // y 200 from the bottom of a 1080 screen is row 880 from the top.
    pointer.HandleEvent(FingerEvent(SDL_FINGERDOWN, 4, 860.0f / 1920, 880.0f / 1080));
    EXPECT_TRUE(pointer.HandleEvent(FingerEvent(SDL_FINGERMOTION, 4, 1060.0f / 1920, 880.0f / 1080)));
    // The finger's x passes through a fraction of the screen width, so the value is compared with
    // some slack.
    EXPECT_NEAR(SliderOf("/Menu/Volume").value(), 7.5f, 1e-3f);
    // SDL_TOUCH_MOUSEID marks mouse events that SDL makes up from touches. The finger event has
    // already done the work, so the copy is not taken.
    EXPECT_FALSE(pointer.HandleEvent(MouseMotionEvent(960, 540, SDL_TOUCH_MOUSEID)));
}

TEST_F(UiPointerTest, SdlMouseAndFingerEventsPressButtons) {
    using test::FingerEvent;
    using test::MouseButtonEvent;
    // SDL counts rows from the top: y 540 from the top is 540 from the bottom of a 1080 screen.
    EXPECT_TRUE(pointer.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 960, 540)));
    EXPECT_TRUE(pointer.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, false, 960, 540)));
    EXPECT_EQ(Clicks("/Menu/Front"), 1);
    // The point is over Front, so it is the right button alone that makes this press go untaken.
    EXPECT_FALSE(pointer.HandleEvent(MouseButtonEvent(SDL_BUTTON_RIGHT, true, 960, 540)));
    // Accepting this copy of a touch as well as the finger event itself would press the button
    // twice.
    EXPECT_FALSE(pointer.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 960, 540, SDL_TOUCH_MOUSEID)));
    // Lands on Locked at {200, 900}. A locked button still takes the down and the up although it
    // gives no click, whereas a locked slider refuses the pointer.
    EXPECT_TRUE(pointer.HandleEvent(FingerEvent(SDL_FINGERDOWN, 5, 200.0f / 1920, 1 - 900.0f / 1080)));
    EXPECT_TRUE(pointer.HandleEvent(FingerEvent(SDL_FINGERUP, 5, 200.0f / 1920, 1 - 900.0f / 1080)));
    EXPECT_TRUE(pointer.HandleEvent(FingerEvent(SDL_FINGERDOWN, 6, 700.0f / 1920, 1 - 400.0f / 1080)));
    EXPECT_TRUE(pointer.HandleEvent(FingerEvent(SDL_FINGERUP, 6, 700.0f / 1920, 1 - 400.0f / 1080)));
    EXPECT_EQ(Clicks("/Menu/Back"), 1);
    // Still the single click from the mouse: the right button, the touch copy and the two fingers
    // added nothing to Front.
    EXPECT_EQ(Clicks("/Menu/Front"), 1);
}

}  // namespace
}  // namespace ff

/*
 * Moves a keyboard and gamepad focus over buttons and sliders by listing them afresh for each
 * step. HandleEvent routes an event to a helper, and the helpers lead to Move, Activate, Back,
 * Page or NudgeSlider. Targets walks the scenes, keeps what a centre press would reach and sorts
 * it into reading order; Move then picks an index and Focus makes the switch. The focused element
 * is held by Ref and looked up again in the new list, so one that has been hidden or covered loses
 * its place and the walk restarts from the screen's centre.
 */
#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiPointer.h"

namespace ff {
namespace {

// Names that say a button leads back or closes, for buttons not marked `cancel`.
constexpr std::array<std::string_view, 6> kBackNames{"BackButton",  "CloseButton", "NoButton",
                                                     "LaterButton", "SkipButton",  "ResumeButton"};

// Elements whose middles are closer than this in height (screen pixels) read as one row.
constexpr float kRowTolerance = 24;

// The hit is often a child such as a label, so the climb through the parents looks for the object
// itself. Something else on top at the centre leads up another branch and the result is false.
bool Reachable(SceneObject& object, const Rect& rect) {
    for (SceneObject* hit = UiPointer::HitTest(rect.center()); hit; hit = hit->parent())
        if (hit == &object)
            return true;
    return false;
}

void Collect(SceneObject& o, std::vector<UiFocus::Target>& out) {
    if (!o.activeInHierarchy())
        return;
    Button* button = o.GetComponent<Button>();
    // A button that is off does not count, which lets a slider on the same object be considered
    // instead.
    if (button && !(button->enabled() && button->interactable))
        button = nullptr;
    Slider* slider = button ? nullptr : o.GetComponent<Slider>();
    if (slider && !(slider->enabled() && slider->interactable))
        slider = nullptr;
    if ((button || slider) && Canvas::CanvasOf(o)) {
        const Rect rect = Canvas::ScreenRectOf(o, Screen::size());
        if (Reachable(o, rect))
            out.push_back({button, slider, &o, rect});
    }
    for (const auto& child : o.children()) Collect(*child, out);
}

// y grows upward, so the larger y reads first. Middles at y 500 and 490 are 10 apart, within the
// tolerance, so x decides; at 500 and 470 the upper one comes first.
bool ReadsBefore(const UiFocus::Target& a, const UiFocus::Target& b) {
    const Vec2 ca = a.rect.center(), cb = b.rect.center();
    if (std::abs(ca.y - cb.y) > kRowTolerance)
        return ca.y > cb.y;
    return ca.x < cb.x;
}

bool LeadsBack(const Button& button) {
    if (button.cancel)
        return true;
    return std::find(kBackNames.begin(), kBackNames.end(), button.object().name()) != kBackNames.end();
}

// How far `to` lies in the direction of `step` from `from` (<= 0: not that way), and how far
// off to the side, middle to middle.
struct Offset {
    float along = 0;
    float side = 0;
};

// From a middle at (100, 100) to one at (160, 130), Right gives along 60 and side 30, while Left
// gives along -60.
Offset OffsetOf(const Rect& from, const Rect& to, UiFocus::Step step) {
    const Vec2 d = to.center() - from.center();
    switch (step) {
        case UiFocus::Step::Left:
            return {-d.x, std::abs(d.y)};
        case UiFocus::Step::Right:
            return {d.x, std::abs(d.y)};
        case UiFocus::Step::Up:
            return {d.y, std::abs(d.x)};
        case UiFocus::Step::Down:
            return {-d.y, std::abs(d.x)};
        default:
            return {};
    }
}

}  // namespace

std::vector<UiFocus::Target> UiFocus::Targets() {
    std::vector<Target> targets;
    if (Engine* engine = Engine::TryCurrent())
        engine->scenes().ForEachScene([&](Scene& scene) { Collect(scene.root(), targets); });
    std::stable_sort(targets.begin(), targets.end(), ReadsBefore);
    return targets;
}

int UiFocus::Nearest(const std::vector<Target>& targets, const Rect& from, Step step) {
    // Left and right keep to the row when it goes on that way. Otherwise the nearest row (or
    // column) that way, then the element in it least off to the side; a tie goes to the first
    // in reading order.
    const bool sideways = step == Step::Left || step == Step::Right;
    // The vertical spans must truly overlap; edges that only touch do not make a row.
    auto inRow = [&](const Rect& r) { return r.min.y < from.max.y && from.min.y < r.max.y; };
    bool rowGoesOn = false;
    // The limit of 1 pixel leaves out the element the move starts from, whose own offset is 0.
    for (const Target& t : targets)
        rowGoesOn = rowGoesOn || (sideways && inRow(t.rect) && OffsetOf(from, t.rect, step).along > 1);
    auto eligible = [&](const Target& t) {
        return OffsetOf(from, t.rect, step).along > 1 && (!rowGoesOn || inRow(t.rect));
    };
    float nearest = -1;
    for (const Target& t : targets)
        if (const float along = OffsetOf(from, t.rect, step).along;
            eligible(t) && (nearest < 0 || along < nearest))
            nearest = along;
    int best = -1;
    float bestSide = 0;
    // Going Down from (100, 300) with middles at (40, 200) and (110, 180), along is 100 and 120.
    // The second is within 24 of the nearest, so both form one row, and its side of 10 beats 60.
    for (size_t i = 0; i < targets.size(); ++i) {
        const Offset offset = OffsetOf(from, targets[i].rect, step);
        if (!eligible(targets[i]) || offset.along > nearest + kRowTolerance)
            continue;
        if (best < 0 || offset.side < bestSide)
            best = static_cast<int>(i), bestSide = offset.side;
    }
    return best;
}

bool UiFocus::StillFocusable(const std::vector<Target>& targets, int& index) const {
    // Slider targets carry a null button and button targets a null slider, so an empty Ref has to
    // be ruled out first or it would match them.
    for (size_t i = 0; i < targets.size(); ++i)
        if ((_button && targets[i].button == _button.Get()) ||
            (_slider && targets[i].slider == _slider.Get())) {
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

bool UiFocus::Move(Step step) {
    const std::vector<Target> targets = Targets();
    if (targets.empty()) {
        Clear();
        return false;
    }
    int index = -1;
    // With no focus, or one no longer in the list, the step's direction is ignored and the target
    // nearest the centre is taken.
    if (!StillFocusable(targets, index)) {
        const Vec2 middle = Screen::size() * 0.5f;
        auto distance = [&](const Target& t) { return glm::distance(t.rect.center(), middle); };
        index =
            static_cast<int>(std::min_element(targets.begin(), targets.end(),
                                              [&](auto& a, auto& b) { return distance(a) < distance(b); }) -
                             targets.begin());
    } else if (step == Step::Next || step == Step::Previous) {
        const int count = static_cast<int>(targets.size());
        // Adding count - 1 steps back without going negative: with 5 targets, Previous from 0
        // gives (0 + 4) % 5 = 4.
        index = (index + (step == Step::Next ? 1 : count - 1)) % count;
    } else if (const int next = Nearest(targets, targets[index].rect, step); next >= 0) {
        index = next;
    }
    // When nothing lies that way the index is unchanged, so the same element is focused again and
    // scrolled into view, and the event still counts as used.
    Focus(targets[index]);
    return true;
}

void UiFocus::Focus(const Target& target) {
    // The old element's flag has to go out before the Refs are replaced, or it would stay marked
    // as focused.
    Clear();
    _button.Reset(target.button);
    _slider.Reset(target.slider);
    if (target.button)
        target.button->focused = true;
    if (target.slider)
        target.slider->focused = true;
    if (ScrollView* view = target.object->GetComponentInParent<ScrollView>())
        view->ScrollIntoView(*target.object);
}

void UiFocus::Clear() {
    if (Button* button = _button.Get())
        button->focused = false;
    if (Slider* slider = _slider.Get())
        slider->focused = false;
    _button.Reset();
    _slider.Reset();
}

bool UiFocus::Activate() {
    Button* button = _button.Get();
    if (!button)
        return false;
    // A refused press has answered the player through the button's onRefused already.
    static_cast<void>(button->Press());
    return true;
}

bool UiFocus::Back() {
    Button* back = nullptr;
    for (const Target& t : Targets())
        if (t.button && LeadsBack(*t.button) &&
            (!back || CompareDrawOrder(t.button->object(), back->object()) > 0))
            back = t.button;
    if (!back)
        return false;
    static_cast<void>(back->Press());
    return true;
}

bool UiFocus::Page(float pages) {
    // The list holding the focus comes first, then whatever ScrollViewAt finds for the centre of
    // the screen.
    SceneObject* focused = _button ? &_button->object() : (_slider ? &_slider->object() : nullptr);
    ScrollView* view = focused ? focused->GetComponentInParent<ScrollView>() : nullptr;
    if (!view)
        view = UiPointer::ScrollViewAt(Screen::size() * 0.5f);
    if (!view)
        return false;
    view->ScrollPages(pages);
    return true;
}

bool UiFocus::NudgeSlider(float direction) {
    Slider* slider = _slider.Get();
    if (!slider)
        return false;
    slider->SetNormalizedValue(slider->normalizedValue() + direction * kSliderStep);
    return true;
}

bool UiFocus::KeyDown(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_LEFT:
            // A focused slider takes left and right for itself, so Move runs only when none is
            // focused; Up, Down and Tab lead away from it.
            return NudgeSlider(-1) || Move(Step::Left);
        case SDLK_RIGHT:
            return NudgeSlider(1) || Move(Step::Right);
        case SDLK_UP:
            return Move(Step::Up);
        case SDLK_DOWN:
            return Move(Step::Down);
        case SDLK_TAB:
            return Move(key.keysym.mod & KMOD_SHIFT ? Step::Previous : Step::Next);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            // Key repeats are ignored so that holding the key presses once. With no button
            // focused, which includes a focused slider, the key moves the focus on instead.
            return key.repeat == 0 && (Activate() || Move(Step::Next));
        case SDLK_ESCAPE:
            return key.repeat == 0 && Back();
        case SDLK_PAGEUP:
            return Page(-1);
        case SDLK_PAGEDOWN:
            return Page(1);
        case SDLK_HOME:
            return Page(-1000);
        case SDLK_END:
            return Page(1000);
        default:
            return false;
    }
}

bool UiFocus::ControllerButton(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return NudgeSlider(-1) || Move(Step::Left);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return NudgeSlider(1) || Move(Step::Right);
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Move(Step::Up);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Move(Step::Down);
        case SDL_CONTROLLER_BUTTON_A:
            return Activate() || Move(Step::Next);
        case SDL_CONTROLLER_BUTTON_B:
            return Back();
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Page(-1);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Page(1);
        default:
            return false;
    }
}

bool UiFocus::StickMoved(const SDL_ControllerAxisEvent& axis) {
    if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX && axis.axis != SDL_CONTROLLER_AXIS_LEFTY)
        return false;
    const float lean = static_cast<float>(axis.value) / 32767.0f;
    // Two thresholds keep a wavering stick from stepping repeatedly. A raw 20000 is a lean of 0.61
    // and steps, 12000 is 0.37 and changes nothing, 9000 is 0.27 and arms the next step.
    if (std::abs(lean) < kStickLean * 0.5f) {
        _stickLeaning = false;
        return false;
    }
    if (_stickLeaning || std::abs(lean) < kStickLean)
        return false;
    _stickLeaning = true;
    // The stick's y grows downward.
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        return NudgeSlider(lean > 0 ? 1 : -1) || Move(lean > 0 ? Step::Right : Step::Left);
    return Move(lean > 0 ? Step::Down : Step::Up);
}

bool UiFocus::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            return KeyDown(event.key);
        case SDL_CONTROLLERBUTTONDOWN:
            return ControllerButton(event.cbutton.button);
        case SDL_CONTROLLERAXISMOTION:
            return StickMoved(event.caxis);
        default:
            return false;
    }
}

}  // namespace ff

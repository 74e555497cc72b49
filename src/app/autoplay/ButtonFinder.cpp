/*
 * Picks the one button worth pressing now and the screen point to press it at. Find walks the
 * object tree of each scene, recognises a button by the operation its onClick calls, and ranks it
 * by its place in kWanted. The lowest rank that can really be pressed wins, while an ad ready to
 * be closed is returned before the walk starts.
 */
#include "app/autoplay/ButtonFinder.h"

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/reflect/Hook.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiPointer.h"

namespace ff {
namespace {

using Purpose = ButtonView::Purpose;

struct Wanted {
    Purpose purpose;
    std::string_view operation;
    std::optional<int> code;
};

// In order of urgency: panels that interrupt play first, menus last.
constexpr Wanted kWanted[] = {
    {Purpose::Revive, "OnButtonClick", std::nullopt},
    {Purpose::CloseChest, "Close", std::nullopt},
    {Purpose::Later, "RateUsPanel", 2},
    // After a win, on to the next level; where there is none (the last level beaten), the levels.
    {Purpose::NextAfterWin, "LevelCompletePanel", 4},
    {Purpose::NextAfterWin, "LevelCompletePanel", 3},
    {Purpose::RetryAfterLoss, "LevelFailedPanel", 2},
    {Purpose::StartLevel, "IntroductionPanel", 1},
    // The day's reward covers the main menu until it is claimed and its panel has closed.
    {Purpose::ClaimDailyReward, "ClaimBtn", std::nullopt},
    {Purpose::Play, "PlayBtn", std::nullopt},
};
// The level button ranks just past the table: its nine entries take 0 to 8, so this is 9 and loses
// to them.
constexpr int kChooseLevelRank = static_cast<int>(std::size(kWanted));

}  // namespace

bool ButtonFinder::Calls(const Button& button, std::string_view operation, std::optional<int> code) {
    for (const HookCall& call : button.onClick.calls()) {
        if (!call.operation || call.operation->name != operation)
            continue;
        if (!code)
            return true;
        // An argument that is not an int gives null here and counts as no match; later calls are
        // still tried.
        if (const int* value = std::get_if<int>(&call.arg); value && *value == *code)
            return true;
    }
    return false;
}

std::optional<Vec2> ButtonFinder::PressPoint(const Button& button) {
    const SceneObject& object = button.object();
    if (!object.activeInHierarchy() || !button.enabled() || !button.interactable || !Canvas::CanvasOf(object))
        return std::nullopt;
    const Vec2 point = Canvas::ScreenRectOf(object, Screen::size()).center();
    // If the hit test at the centre finds another button or none, a press there would not reach
    // this one.
    if (UiPointer::ButtonAt(point) != &button)
        return std::nullopt;
    return point;
}

std::optional<ButtonView::Purpose> ButtonFinder::PurposeOf(const Button& button, int& rank) const {
    // Tried in ascending order, so a button with several matching calls gets its most urgent rank.
    for (int i = 0; i < kChooseLevelRank; ++i)
        if (Calls(button, kWanted[i].operation, kWanted[i].code)) {
            rank = i;
            return kWanted[i].purpose;
        }
    if (Calls(button, "OnLevelButtonClick", _storedLevel)) {
        rank = kChooseLevelRank;
        return Purpose::ChooseLevel;
    }
    return std::nullopt;
}

void ButtonFinder::Visit(const SceneObject& object, std::optional<ButtonView>& best, int& bestRank) const {
    if (!object.activeInHierarchy())
        return;
    if (const Button* button = object.GetComponent<Button>()) {
        int rank = 0;
        // The strict comparison keeps the first button found among equals. bestRank drops only
        // once a press point exists, so a covered urgent button does not shut out a reachable
        // lesser one.
        if (auto purpose = PurposeOf(*button, rank); purpose && rank < bestRank)
            if (auto point = PressPoint(*button)) {
                best = ButtonView{*purpose, *point};
                bestRank = rank;
            }
    }
    for (const auto& child : object.children()) Visit(*child, best, bestRank);
}

std::optional<ButtonView> ButtonFinder::Find() const {
    std::optional<ButtonView> best;
    // One above the worst rank, 10 against 9, so that a level button still passes the strict
    // comparison in Visit.
    int bestRank = kChooseLevelRank + 1;
    Engine* engine = Engine::TryCurrent();
    if (!engine)
        return best;
    // A full-screen ad covers everything; once it may be closed as seen, closing it comes first.
    if (auto* services = engine->GetSystem<Services>())
        if (const Button* close = services->overlay().closeWhenFinished())
            if (auto point = PressPoint(*close))
                return ButtonView{Purpose::CloseAd, *point};
    // best and bestRank carry over from scene to scene, so buttons compete across them.
    engine->scenes().ForEachScene([&](Scene& scene) { Visit(scene.root(), best, bestRank); });
    return best;
}

}  // namespace ff

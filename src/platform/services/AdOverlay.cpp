/*
 * Draws a full-screen ad, a purchase confirmation and a banner from ordinary scene objects, built
 * on first use in the persistent scene so that they outlast scene loads. The ad and the
 * confirmation share one card and its buttons: starting either drops the other, and what is held
 * decides what a press means. Tick counts the ad down and Refresh turns the time left into texts
 * and button state. The state is cleared before the closing callbacks run, so they may open the
 * next card.
 */
#include "platform/services/AdOverlay.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/AdOverlayButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

// Above every canvas of the game.
constexpr int kOverlaySortOrder = 10000;
// Shared, so the buttons keep one height in both modes. The card is 700 high around y 40 and ends
// at -310; a button 110 high around -410 begins at -355, leaving a gap of 45.
constexpr float kButtonsY = -410;

const Color kCloseColor{0.85f, 0.25f, 0.22f, 1};
const Color kConfirmColor{0.2f, 0.62f, 0.36f, 1};

void Paint(SceneObject& element, Color color) {
    if (auto* image = element.GetComponent<Image>())
        image->color = color;
}

void Place(SceneObject& element, Vec2 position) {
    if (auto* rect = element.GetComponent<RectTransform>())
        rect->anchoredPosition = position;
}

SceneObject& Element(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& element = parent.CreateChild(std::move(name));
    auto& rect = element.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return element;
}

SceneObject& FullScreen(SceneObject& parent, std::string name) {
    SceneObject& element = parent.CreateChild(std::move(name));
    auto& rect = element.AddComponent<RectTransform>();
    rect.anchorMin = Vec2(0);
    rect.anchorMax = Vec2(1);
    rect.sizeDelta = Vec2(0);
    return element;
}

Text& Label(SceneObject& parent, std::string name, Vec2 position, Vec2 size, float fontSize, Color color,
            bool bold) {
    SceneObject& element = Element(parent, std::move(name), Vec2(0.5f), position, size);
    auto& text = element.AddComponent<Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.bold = bold;
    return text;
}

// The press reaches onPress through an AdOverlayButton, as onClick is bound to a component's
// operation and not to a function. The caption comes back through label, because its text changes
// with the mode.
SceneObject& OverlayButton(SceneObject& parent, std::string name, Vec2 position, Color color, Text*& label,
                           std::function<void()> onPress) {
    SceneObject& element = Element(parent, std::move(name), Vec2(0.5f), position, Vec2(360, 110));
    auto& image = element.AddComponent<Image>();
    image.color = color;
    image.cornerRadius = 28;
    auto& handler = element.AddComponent<AdOverlayButton>();
    handler.onPress = std::move(onPress);
    auto& button = element.AddComponent<Button>();
    button.onClick.Add(
        {Ref<Component>(handler), {}, AdOverlayButton::StaticType().FindOperation("Press"), {}});
    label = &Label(element, "Label", Vec2(0), Vec2(340, 100), 44, Color{1, 1, 1, 1}, true);
    return element;
}

}  // namespace

AdOverlay::AdOverlay(Engine& engine) : _engine(engine) {}

void AdOverlay::Build() {
    // Show, Confirm and ShowBanner all come through here first, so once the objects exist this is
    // a plain check.
    if (_screen && _banner)
        return;
    SceneObject& root = _engine.scenes().persistent().CreateObject("AdOverlay");
    root.AddComponent<Canvas>().sortOrder = kOverlaySortOrder;

    SceneObject& screen = FullScreen(root, "Screen");
    screen.AddComponent<Image>().color = Color{0.03f, 0.04f, 0.08f, 0.94f};
    SceneObject& card = Element(screen, "Card", Vec2(0.5f), Vec2(0, 40), Vec2(1180, 700));
    auto& cardImage = card.AddComponent<Image>();
    cardImage.color = Color{0.13f, 0.16f, 0.27f, 1};
    cardImage.cornerRadius = 36;
    cardImage.outlineWidth = 6;
    cardImage.outlineColor = Color{0.98f, 0.78f, 0.2f, 1};
    _tag = Label(card, "Tag", Vec2(0, 290), Vec2(1100, 60), 34, Color{0.98f, 0.78f, 0.2f, 1}, true);
    _title = Label(card, "Title", Vec2(0, 140), Vec2(1100, 140), 92, Color{1, 1, 1, 1}, true);
    _line = Label(card, "Line", Vec2(0, -10), Vec2(1100, 120), 44, Color{0.85f, 0.88f, 0.95f, 1}, false);
    _countdown = Label(card, "Countdown", Vec2(0, -150), Vec2(1100, 80), 52, Color{1, 0.9f, 0.55f, 1}, true);
    Text* closeLabel = nullptr;
    Text* secondLabel = nullptr;
    // One button does both jobs; which one is decided at the press, by whether a confirmation is
    // waiting.
    _close = OverlayButton(screen, "Close", Vec2(0, kButtonsY), kCloseColor, closeLabel, [this] {
        if (_confirmation)
            Answer(true);
        else
            PressClose();
    });
    _second = OverlayButton(screen, "Cancel", Vec2(210, kButtonsY), Color{0.35f, 0.38f, 0.48f, 1},
                            secondLabel, [this] { Answer(false); });
    _closeLabel = closeLabel;
    _secondLabel = secondLabel;
    screen.SetActive(false);
    _screen = screen;

    // The standard banner's share of a landscape phone screen, flush with the top edge.
    SceneObject& banner = Element(root, "Banner", Vec2(0.5f, 1), Vec2(0, -36), Vec2(720, 72));
    auto& strip = banner.AddComponent<Image>();
    strip.color = Color{0.1f, 0.12f, 0.2f, 0.92f};
    strip.cornerRadius = 14;
    strip.outlineWidth = 3;
    strip.outlineColor = Color{0.98f, 0.78f, 0.2f, 1};
    // Lets presses through to the game's controls under the strip.
    strip.raycastTarget = false;
    _bannerText = Label(banner, "Text", Vec2(0), Vec2(700, 64), 28, Color{1, 1, 1, 1}, false);
    banner.SetActive(false);
    _banner = banner;
}

void AdOverlay::SetCard(const std::string& tag, const std::string& title, const std::string& line) {
    _tag->text = tag;
    _title->text = title;
    _line->text = line;
}

void AdOverlay::Show(FullScreenAd ad) {
    Build();
    _confirmation.reset();
    _remaining = ad.seconds;
    _earned = false;
    // A countdown of zero or more never gives -1, so the Refresh below writes the texts.
    _shownSeconds = -1;
    SetCard("AD  -  " + ad.label, ad.card.title, ad.card.line);
    _ad = std::move(ad);
    _second->SetActive(false);
    Place(*_close, Vec2(0, kButtonsY));
    Paint(*_close, kCloseColor);
    _screen->SetActive(true);
    Refresh();
}

void AdOverlay::Confirm(Confirmation confirmation) {
    Build();
    // Without an ad, Tick returns at once and cannot write over the text set below.
    _ad.reset();
    SetCard("TEST PURCHASE", confirmation.title, confirmation.line);
    _countdown->text = "This is a test purchase: no payment is taken.";
    _closeLabel->text = "CONFIRM";
    _secondLabel->text = "CANCEL";
    _close->SetActive(true);
    _second->SetActive(true);
    // Buttons 360 wide at -210 and 210 have their inner edges at -30 and 30, so 60 lies between
    // them.
    Place(*_close, Vec2(-210, kButtonsY));
    Paint(*_close, kConfirmColor);
    _confirmation = std::move(confirmation);
    _screen->SetActive(true);
}

void AdOverlay::Tick(double realSeconds) {
    if (!_ad)
        return;
    const bool wasRunning = _remaining > 0;
    _remaining = std::max(0.0, _remaining - realSeconds);
    if (wasRunning && _remaining <= 0 && _ad->rewarded && !_earned) {
        // Set before the callback, so a nested Tick or Finish cannot earn the reward twice. With
        // 0.3 seconds left, a tick of 0.5 clamps to 0 and earns it here once.
        _earned = true;
        if (_ad->onEarned)
            _ad->onEarned();
    }
    // onEarned may have closed the ad, and Refresh reads it.
    if (_ad)
        Refresh();
}

// Rounds up: 4.2 seconds left shows 5, and 0 appears only when the time is truly over.
void AdOverlay::Refresh() {
    // Texts change once a second, not every frame.
    const int seconds = static_cast<int>(std::ceil(_remaining));
    if (seconds == _shownSeconds)
        return;
    _shownSeconds = seconds;
    if (_ad->rewarded) {
        _countdown->text = seconds > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned!";
        _closeLabel->text = seconds > 0 ? "SKIP" : "CLOSE";
        _close->SetActive(true);
    } else {
        _countdown->text = seconds > 0 ? "You can close this ad in " + std::to_string(seconds) : "";
        _closeLabel->text = "CLOSE";
        // Hidden until the time is up, while a rewarded ad can be left early at the cost of the
        // reward.
        _close->SetActive(seconds == 0);
    }
}

const Button* AdOverlay::closeWhenFinished() const {
    if (!_ad || _remaining > 0 || !_close)
        return nullptr;
    return _close->GetComponent<Button>();
}

void AdOverlay::PressClose() {
    if (!_ad)
        return;
    if (!_ad->rewarded && _remaining > 0)
        return;
    Close();
}

void AdOverlay::Finish(bool watchedToEnd) {
    if (!_ad)
        return;
    // Running out the whole rest in one tick earns the reward the same way as watching does.
    if (watchedToEnd && _remaining > 0)
        Tick(_remaining);
    if (_ad)
        Close();
}

void AdOverlay::Close() {
    // Moved out first, since the reset destroys the ad that holds it, and called last, so that it
    // may show the next ad without this one hiding the screen again.
    std::function<void()> closed = std::move(_ad->onClosed);
    _ad.reset();
    _screen->SetActive(false);
    if (closed)
        closed();
}

void AdOverlay::Answer(bool confirmed) {
    if (!_confirmation)
        return;
    Confirmation answered = std::move(*_confirmation);
    _confirmation.reset();
    _screen->SetActive(false);
    // Refers to the local confirmation, as the member is already empty; a second press finds none
    // waiting and does nothing.
    const auto& then = confirmed ? answered.onConfirm : answered.onCancel;
    if (then)
        then();
}

void AdOverlay::ShowBanner(const std::string& text) {
    Build();
    _bannerText->text = text;
    _banner->SetActive(true);
}

void AdOverlay::HideBanner() {
    if (_banner)
        _banner->SetActive(false);
}

// False before the first Build too, when there is no banner yet.
bool AdOverlay::bannerShown() const {
    return _banner && _banner->activeSelf();
}

}  // namespace ff

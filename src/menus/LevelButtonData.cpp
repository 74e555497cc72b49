/*
 * Unlocks a level button, writes its stars and answers a refused press with a sideways shake.
 * Refuse notes where the tile rests and sets the time left; Update counts that down in unscaled
 * time and moves the tile along a fading sine wave until it is back at rest.
 */
#include "menus/LevelButtonData.h"

#include <algorithm>
#include <cmath>

#include "menus/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(LevelButtonData)

namespace {
// Swings per second of the locked tile's shake; it dies away linearly over the shake.
constexpr float kShakeFrequency = 14;
constexpr int kMostStars = 3;
}  // namespace

void LevelButtonData::Describe(TypeBuilder<LevelButtonData>& t) {
    t.Field("button", &LevelButtonData::button);
    t.Field("lockImg", &LevelButtonData::lockImg);
    t.Field("starsText", &LevelButtonData::starsText);
    t.Field("lockedSound", &LevelButtonData::lockedSound);
    t.Field("shakeSeconds", &LevelButtonData::shakeSeconds);
    t.Field("shakeAmplitude", &LevelButtonData::shakeAmplitude);
    t.Property("shaking", &LevelButtonData::shaking);
    t.Operation("Refuse", &LevelButtonData::Refuse);
}

void LevelButtonData::Unlock() {
    if (button)
        button->interactable = true;
    if (lockImg)
        lockImg->SetActive(false);
}

std::string LevelButtonData::StarsText(int stars) {
    // The count comes from storage, so it is kept in range: 5 shows three filled stars, and -1
    // shows nothing.
    stars = std::clamp(stars, 0, kMostStars);
    if (stars == 0)
        return "";
    std::string text;
    for (int i = 0; i < kMostStars; ++i) text += i < stars ? "\u2605" : "\u2606";
    return text;
}

void LevelButtonData::ShowStars(int stars) {
    if (starsText)
        starsText->text = StarsText(stars);
}

void LevelButtonData::Refuse() {
    SoundManager::PlayClick(lockedSound);
    auto* rect = GetComponent<RectTransform>();
    if (!rect)
        return;
    // A press during a shake starts it over from where the tile rests, not from the swing.
    if (_shakeLeft <= 0)
        _restPosition = rect->anchoredPosition;
    _shakeLeft = shakeSeconds;
}

void LevelButtonData::Update() {
    if (_shakeLeft <= 0)
        return;
    // Stopping at exactly 0 makes the last fade 0 too, which puts the tile precisely back on its
    // resting position.
    _shakeLeft = std::max(0.0f, _shakeLeft - Engine::Current().clock().unscaledDeltaTime());
    const float elapsed = shakeSeconds - _shakeLeft;
    const float fade = shakeSeconds > 0 ? _shakeLeft / shakeSeconds : 0;
    // With the defaults, 0.175 of 0.35 seconds left gives a fade of 0.5, so the swing reaches at
    // most 9 of its 18 pixels. The whole shake makes 0.35 * 14 = 4.9 swings.
    PlaceShake(shakeAmplitude * fade * std::sin(elapsed * kShakeFrequency * 2 * 3.14159265f));
}

// The offset is added to the resting position and not to the current one, so the frames do not add
// up to a drift.
void LevelButtonData::PlaceShake(float offset) {
    if (auto* rect = GetComponent<RectTransform>())
        rect->anchoredPosition = _restPosition + Vec2(offset, 0);
}

}  // namespace ff

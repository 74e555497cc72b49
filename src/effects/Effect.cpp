/*
 * Takes one coin piece through two phases per activation: every frame it grows, then either
 * gathers at its parent's centre or, once _isReachToZero is set, flies to the target. The target
 * comes from the EffectController on the parent, while the sound, amount and labels used on
 * landing come from the authored _effectController. Landing switches the piece off; the piece
 * marked isFirstEffect also hands the reward to the label's MainTextEffect.
 */
#include "effects/Effect.h"

#include <string>

#include "core/CoinBalance.h"
#include "core/Helper.h"
#include "effects/EffectController.h"
#include "effects/MainTextEffect.h"
#include "effects/UiPlacement.h"
#include "menus/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"

namespace ff {

FF_REGISTER_TYPE(Effect)

namespace {
// Two points (or scales) are the same when they are closer than this, squared.
constexpr float kSameSquared = 1e-10f;

// Comparing squares avoids a square root; the limit of 1e-10 stands for a distance of 1e-5.
bool Same(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < kSameSquared;
}

bool Same(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < kSameSquared;
}

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    const Vec3 moved = math::MoveTowards(Vec3(from, 0), Vec3(to, 0), maxStep);
    return {moved.x, moved.y};
}

// Moves the element's centre towards `to` by at most `maxStep`; true once it is there.
bool StepTowards(SceneObject& element, Vec2 to, float maxStep) {
    const Vec2 moved = MoveTowards(ui::CentreOf(element), to, maxStep);
    ui::MoveCentreTo(element, moved);
    return Same(moved, to);
}

}  // namespace

void Effect::Describe(TypeBuilder<Effect>& t) {
    t.Field("_effectController", &Effect::_effectController);
    t.Field("scaleSpeed", &Effect::scaleSpeed);
    t.Field("moveToZeroSpeed", &Effect::moveToZeroSpeed);
    t.Field("moveToTargetSpeed", &Effect::moveToTargetSpeed);
    t.Field("isFirstEffect", &Effect::isFirstEffect);
}

void Effect::OnActivate() {
    _isReachToZero = false;
    transform().SetLocalScale(Vec3(0));
    SceneObject* parent = object().parent();
    // Read again on each activation, so a target changed between flights takes effect. Without a
    // controller the target is null and Fly does nothing.
    const EffectController* controller = parent ? parent->GetComponent<EffectController>() : nullptr;
    _target = controller ? controller->target : Ref<SceneObject>();
}

void Effect::Update() {
    const float dt = Engine::Current().clock().deltaTime();
    Grow(dt);
    if (!_isReachToZero)
        Gather(dt);
    else
        Fly(dt);
}

void Effect::Grow(float deltaTime) {
    // Each frame closes a share of the remaining gap, so growth slows near full size: at speed 6
    // and a 0.02 s frame, scale 0 becomes 0.12, then 0.2256.
    const Vec3 scale = transform().localScale();
    if (!Same(scale, Vec3(1)))
        transform().SetLocalScale(math::Lerp(scale, Vec3(1), scaleSpeed * deltaTime));
}

void Effect::Gather(float deltaTime) {
    SceneObject* parent = object().parent();
    if (!parent)
        return;
    const Vec2 centre = ui::CentreOf(*parent);
    StepTowards(object(), centre, moveToZeroSpeed * deltaTime);
    // The flight starts on the next frame.
    if (Same(ui::CentreOf(object()), centre))
        _isReachToZero = true;
}

void Effect::Fly(float deltaTime) {
    if (!_target)
        return;
    // At the default speed a frame of 1/60 s moves the piece by up to 40 pixels.
    if (StepTowards(object(), ui::CentreOf(*_target), moveToTargetSpeed * deltaTime))
        Land();
}

void Effect::Land() {
    object().SetActive(false);
    EffectController* controller = _effectController.Get();
    if (!controller)
        return;
    if (SoundManager::Instance)
        SoundManager::Instance->PlaySound(controller->coinAddSound, 1);
    if (!isFirstEffect)
        return;
    Text* main = controller->mainText.Get();
    // The controller's effectText takes precedence over mainText; with neither set, the landing
    // ends here.
    Text* rolling = controller->effectText ? controller->effectText.Get() : main;
    if (!rolling)
        return;
    if (auto* rollUp = rolling->GetComponent<MainTextEffect>()) {
        // Must be set before DoEffect, which adds coinValue to the label's number when it is
        // called.
        rollUp->coinValue = controller->totalCoins;
        rollUp->DoEffect();
    }
    // A panel's own label rolls up; the screen's main label shows the stored balance at once.
    if (main && main != rolling)
        main->text = CoinBalanceText();
}

}  // namespace ff

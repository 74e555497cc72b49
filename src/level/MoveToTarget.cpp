/*
 * Flies the icon to the key slot: activation resets it and looks up the target, Move starts it,
 * and Update steps it until arrival, then shows the slot and hides the icon.
 */
#include "level/MoveToTarget.h"

#include "menus/Chest.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(MoveToTarget)

void MoveToTarget::Describe(TypeBuilder<MoveToTarget>& t) {
    t.Field("speed", &MoveToTarget::speed);
    t.Operation("Move", &MoveToTarget::Move);
}

void MoveToTarget::OnActivate() {
    transform().SetLocalPosition(Vec3(0));
    target = Chest::Instance ? Chest::Instance->GetGamePlayKey() : nullptr;
}

void MoveToTarget::Update() {
    if (!_move || !target)
        return;
    const Vec3 goal = target->transform().position();
    // MoveTowards stops at the goal instead of passing it, which lets the exact comparison below
    // succeed. At speed 1500 a 0.02 second frame covers 30 units.
    const Vec3 next =
        math::MoveTowards(transform().position(), goal, speed * Engine::Current().clock().deltaTime());
    transform().SetPosition(next);
    // Compared before the parent's frame rounds it, so a parented icon still arrives.
    if (next != goal)
        return;
    _move = false;
    if (Chest::Instance)
        if (SceneObject* slot = Chest::Instance->GetGamePlayKey())
            slot->SetActive(true);
    object().SetActive(false);
}

}  // namespace ff

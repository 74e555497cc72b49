/*
 * Moves an object by sweeping its collider through the physics world, or directly when there is
 * nothing to sweep, and reports the object to that world when the body turns on or off.
 */
#include "platform/physics/CharacterBody.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(CharacterBody)

void CharacterBody::Describe(TypeBuilder<CharacterBody>& t) {
    t.CheckedField("skinWidth", &CharacterBody::skinWidth, [](float v) {
        return v >= 0 ? std::string() : "skinWidth must not be negative, got " + std::to_string(v);
    });
    t.Property("collided", &CharacterBody::collided);
}

void CharacterBody::OnActivate() {
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->ComponentsChanged(object());
}

void CharacterBody::OnDeactivate() {
    // NavSystem::GatherCrowd skips an inactive body without touching this flag, so it would stay
    // set if not cleared here.
    inCrowd = false;
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->ComponentsChanged(object());
}

Collider* CharacterBody::collider() {
    return _collider.Get(object());
}

Vec3 CharacterBody::Move(const Vec3& delta) {
    _collided = false;
    PhysicsWorld* world = PhysicsWorld::Current();
    Collider* collider = this->collider();
    // A trigger or a disabled collider is not swept: the whole delta is applied and collided()
    // stays false from the reset above.
    if (!world || !collider || !collider->isActiveAndEnabled() || collider->isTrigger) {
        transform().Translate(delta);
        return delta;
    }
    return world->MoveCharacter(*collider, delta, std::max(skinWidth, 0.0f), _collided);
}

}  // namespace ff

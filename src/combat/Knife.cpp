/*
 * Launches the knife once in Start, adjusts its fall on each physics step and resolves its first
 * contact. The _dontMove flag divides its life: while it is false the gravity correction runs and
 * contacts count, and once OnContact sets it the knife only lets its spin fade. Strike chooses the
 * reaction by the tag of the object touched.
 */
#include "combat/Knife.h"

#include <memory>
#include <vector>

#include "combat/DataScript.h"
#include "combat/EnemyAI.h"
#include "core/Helper.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Knife)

void Knife::Describe(TypeBuilder<Knife>& t) {
    t.Field("direction", &Knife::direction);
    t.Field("speed", &Knife::speed);
    t.Field("animator", &Knife::animator);
    t.Property("dontMove", &Knife::dontMove);
}

void Knife::Start() {
    _audioSource = GetComponent<AudioSource>();
    _rigidbody = GetComponent<Rigidbody>();
    if (_rigidbody)
        _rigidbody->SetVelocity(direction * speed);
    // The countdown starts here and not at the strike, so a knife that hits after 3 seconds
    // remains for just 1 more.
    Destroy(object(), kLifeSeconds);
}

void Knife::PhysicsStep() {
    if (!_dontMove) {
        // The knife falls at half gravity whether or not its body is authored to feel gravity:
        // with gravity on it pushes back half of it, with gravity off it pulls itself down by half.
        if (_rigidbody) {
            const Vec3 half = Physics::gravity() * 0.5f;
            _rigidbody->AddForce(_rigidbody->useGravity ? -half : half, ForceMode::Acceleration);
        }
        return;
    }
    // Each step removes a fraction of what is left: with a step of 0.02, speed 1 becomes 0.98,
    // then 0.9604, so it fades without a sudden stop.
    if (animator)
        animator->speed = math::Lerp(animator->speed, 0.0f, Engine::Current().clock().fixedDeltaTime());
}

namespace {
void PlayOneOf(AudioSource& source, const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (clips.empty())
        return;
    const int pick = Engine::Current().random().Range(0, static_cast<int>(clips.size()));
    if (clips[static_cast<size_t>(pick)])
        source.PlayOneShot(clips[static_cast<size_t>(pick)]);
}
}  // namespace

void Knife::OnContact(const Contact& contact) {
    // Strike dereferences _audioSource and the other object, so both are checked first; _dontMove
    // makes later contacts do nothing.
    if (_dontMove || !_audioSource || !contact.otherObject)
        return;
    Strike(*contact.otherObject);
    _dontMove = true;
}

void Knife::Strike(SceneObject& other) {
    const DataScript* data = DataScript::Instance;
    if (other.CompareTag(Helper::Tags::Enemy)) {
        // The enemy is notified before the data check, so the hit counts even when no sounds or
        // particles are available.
        if (auto* enemy = other.GetComponentInParent<EnemyAI>())
            enemy->OnKnifeHit();
        if (!data)
            return;
        PlayOneOf(*_audioSource, data->knifeBodyHitSound);
        if (data->bloodSplashParticles)
            Spawn(*data->bloodSplashParticles, transform().position(), Quat(1, 0, 0, 0));
        return;
    }
    if (other.CompareTag(Helper::Tags::Player) || !data)
        return;
    PlayOneOf(*_audioSource, data->knifeWallHitSound);
}

}  // namespace ff

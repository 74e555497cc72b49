#pragma once
// The thrown knife: flies straight from the thrower's hand, dropping at half gravity, strikes
// the first thing it touches (hurting an enemy, clinking off anything but the player) and is
// gone four seconds after it was thrown.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace ff {

class Animator;
class AudioSource;
class Rigidbody;

class Knife : public Component {
    FF_TYPE(Knife, Component)
public:
    static void Describe(TypeBuilder<Knife>& t);
    static constexpr double kLifeSeconds = 4;

    void Start() override;
    void PhysicsStep() override;
    void OnContact(const Contact& contact) override;

    bool dontMove() const { return _dontMove; }

    // Set by the thrower before the knife's first frame.
    Vec3 direction{0};
    // Units per second.
    float speed = 100;
    // The spin, which winds down once the knife has struck.
    Ref<Animator> animator;

private:
    void Strike(SceneObject& other);

    Ref<Rigidbody> _rigidbody;
    bool _dontMove = false;
    Ref<AudioSource> _audioSource;
};

}  // namespace ff

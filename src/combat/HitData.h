#pragma once
// One kind of blow: where it strikes from, how far it reaches, what it asks of the struck
// fighter, and the particles it leaves. Attack clips carry it as their hit events' argument.
#include <memory>

#include "combat/CombatTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Asset.h"
#include "platform/content/Template.h"

namespace ff {

class HitData : public Asset {
    FF_TYPE(HitData, Asset)
public:
    static void Describe(TypeBuilder<HitData>& t);

    std::shared_ptr<Template> particals;
    std::shared_ptr<AudioClip> hitSound;
    float force = 0;
    // The blow lands only while the fighters are at most this far apart.
    float attackDistance = 1.5f;
    // Health the blow takes from an enemy it lands on; the bare-handed blows all take 10.
    int damage = 10;
    BodyPart bodyPart = BodyPart::RightHand;
    ReactionType reactionType = ReactionType::SmallHit;
};

}  // namespace ff

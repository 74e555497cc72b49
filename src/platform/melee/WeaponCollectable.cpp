/*
 * Describes the weapon reference and the collected flag as named fields; the pickup itself is
 * handled by CollectMeleeControl.
 */
#include "platform/melee/WeaponCollectable.h"

#include "platform/melee/MeleeWeapon.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(WeaponCollectable)

void WeaponCollectable::Describe(TypeBuilder<WeaponCollectable>& t) {
    t.Field("weapon", &WeaponCollectable::weapon);
    t.Field("collected", &WeaponCollectable::collected);
}

}  // namespace ff

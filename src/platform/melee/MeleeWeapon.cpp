/*
 * Registers the weapon type and describes its move set and strong-attack permission as named
 * fields.
 */
#include "platform/melee/MeleeWeapon.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(MeleeWeapon)

void MeleeWeapon::Describe(TypeBuilder<MeleeWeapon>& t) {
    t.Field("moveSet", &MeleeWeapon::moveSet);
    t.Field("allowStrongAttacks", &MeleeWeapon::allowStrongAttacks);
}

}  // namespace ff

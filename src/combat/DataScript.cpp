/*
 * Registers the table's fields under the names they are looked up by, and keeps the shared
 * Instance pointer in step with the component's life. Creation sets the pointer and destruction
 * clears it, but only for the table it currently names.
 */
#include "combat/DataScript.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(DataScript)

void DataScript::Describe(TypeBuilder<DataScript>& t) {
    // Each string names the member beside it; a field added to the class needs its own line here
    // to be described as well.
    t.Field("enemyBlockParticles", &DataScript::enemyBlockParticles);
    t.Field("bloodSplashParticles", &DataScript::bloodSplashParticles);
    t.Field("playerSuperPunchLightingEffect", &DataScript::playerSuperPunchLightingEffect);
    t.Field("playerSuperPunchHitEffect", &DataScript::playerSuperPunchHitEffect);
    t.Field("playKickLastAttackActionParticle", &DataScript::playKickLastAttackActionParticle);
    t.Field("knife", &DataScript::knife);
    t.Field("blockSound", &DataScript::blockSound);
    t.Field("enemyDeathSound", &DataScript::enemyDeathSound);
    t.Field("playerDeathSound", &DataScript::playerDeathSound);
    // This field and the next are lists of clips, though they are registered just like the single
    // ones.
    t.Field("knifeWallHitSound", &DataScript::knifeWallHitSound);
    t.Field("knifeBodyHitSound", &DataScript::knifeBodyHitSound);
    t.Field("powerPunchLightingSound", &DataScript::powerPunchLightingSound);
    t.Field("powerPunchPlayerSound1", &DataScript::powerPunchPlayerSound1);
    t.Field("powerPunchPlayerSound2", &DataScript::powerPunchPlayerSound2);
    t.Field("powerPunchHitSound", &DataScript::powerPunchHitSound);
    t.Field("powerPunchPistolSound", &DataScript::powerPunchPistolSound);
    t.Field("koSound", &DataScript::koSound);
    t.Field("koYouWinSound", &DataScript::koYouWinSound);
    t.Field("battleEndSound", &DataScript::battleEndSound);
    t.Field("pointEnableSound", &DataScript::pointEnableSound);
    t.Field("pointDisableSound", &DataScript::pointDisableSound);
    t.Field("levelFailedSound", &DataScript::levelFailedSound);
    t.Field("buttonClickSound", &DataScript::buttonClickSound);
}

// A table created later takes over from an earlier one without any check, so the last one created
// wins.
void DataScript::OnCreate() {
    Instance = this;
}

void DataScript::OnDestroy() {
    // If table B is created before table A is destroyed, Instance already names B; the test keeps
    // A's destruction from clearing it.
    if (Instance == this)
        Instance = nullptr;
}

}  // namespace ff

/*
 * Gathers effects and sounds in one component, which code elsewhere can reach through the static
 * Instance instead of holding its own reference. OnCreate and OnDestroy maintain that pointer, so
 * it is null before the first table is created and after the current one is destroyed.
 */
#pragma once
// The level scene's table of shared effect templates and sound clips.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/Template.h"
#include "platform/scene/Component.h"

namespace ff {

class DataScript : public Component {
    FF_TYPE(DataScript, Component)
public:
    static void Describe(TypeBuilder<DataScript>& t);
    // The most recently created table.
    static inline DataScript* Instance = nullptr;

    void OnCreate() override;
    // Instance does not own the table, so it has to be cleared here or it would point to a
    // destroyed component.
    void OnDestroy() override;

    // The single templates and clips start as null pointers and stay so until they are filled in,
    // so test one before using it.
    std::shared_ptr<Template> enemyBlockParticles;
    std::shared_ptr<Template> bloodSplashParticles;
    std::shared_ptr<Template> playerSuperPunchLightingEffect;
    std::shared_ptr<Template> playerSuperPunchHitEffect;
    std::shared_ptr<Template> playKickLastAttackActionParticle;
    std::shared_ptr<Template> knife;
    std::shared_ptr<AudioClip> blockSound;
    std::shared_ptr<AudioClip> enemyDeathSound;
    std::shared_ptr<AudioClip> playerDeathSound;
    // These two lists start empty; check the size before picking a clip by index.
    std::vector<std::shared_ptr<AudioClip>> knifeWallHitSound;
    std::vector<std::shared_ptr<AudioClip>> knifeBodyHitSound;
    std::shared_ptr<AudioClip> powerPunchLightingSound;
    std::shared_ptr<AudioClip> powerPunchPlayerSound1;
    std::shared_ptr<AudioClip> powerPunchPlayerSound2;
    std::shared_ptr<AudioClip> powerPunchHitSound;
    std::shared_ptr<AudioClip> powerPunchPistolSound;
    std::shared_ptr<AudioClip> koSound;
    std::shared_ptr<AudioClip> koYouWinSound;
    std::shared_ptr<AudioClip> battleEndSound;
    std::shared_ptr<AudioClip> pointEnableSound;
    std::shared_ptr<AudioClip> pointDisableSound;
    std::shared_ptr<AudioClip> levelFailedSound;
    std::shared_ptr<AudioClip> buttonClickSound;
};

}  // namespace ff

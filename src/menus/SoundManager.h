#pragma once
// The game's one sound service: the music source and the shared effects source that menus,
// panels and pickups play their one-shots on. It lives for the whole run (a later copy removes
// itself) and every frame eases the music down while a level's match is not running.
#include <memory>

#include "platform/scene/Component.h"

namespace ff {

class AudioClip;
class AudioSource;

class SoundManager : public Component {
    FF_TYPE(SoundManager, Component)
public:
    static void Describe(TypeBuilder<SoundManager>& t);
    static inline SoundManager* Instance = nullptr;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

    // Plays the clip once on the effects source.
    void PlaySound(const std::shared_ptr<AudioClip>& clip, float volume);
    void SetVolume(float volume);
    // Plays a clip once at full volume on the effects source of the running sound service, if any.
    static void PlayClick(const std::shared_ptr<AudioClip>& clip);

    Ref<AudioSource> audioSource;
    Ref<AudioSource> buttonClickAudioSource;

private:
    // The music volume a level fades down to while its match is not running.
    float _completeVolume = 0.1f;
};

}  // namespace ff

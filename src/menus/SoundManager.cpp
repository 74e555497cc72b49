/*
 * Holds the music and effects sources and steers the music volume. Each frame Update eases it down
 * while a level waits for its match, and otherwise up to the stored music preference. One-shots go
 * from the static PlayClick through Instance to the effects source.
 */
#include "menus/SoundManager.h"

#include "core/Helper.h"
#include "core/RunLongService.h"
#include "level/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/math/Math.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace ff {

FF_REGISTER_TYPE(SoundManager)

void SoundManager::Describe(TypeBuilder<SoundManager>& t) {
    t.Field("audioSource", &SoundManager::audioSource);
    t.Field("buttonClickAudioSource", &SoundManager::buttonClickAudioSource);
    t.Operation("SetVolume", &SoundManager::SetVolume);
}

void SoundManager::OnCreate() {
    TakeRunLongSlot(*this, Instance);
}

void SoundManager::OnDestroy() {
    // A surplus copy that removes itself must not clear the first copy's slot.
    if (Instance == this)
        Instance = nullptr;
}

void SoundManager::Update() {
    if (!audioSource)
        return;
    Engine& engine = Engine::Current();
    const float step = engine.clock().deltaTime();
    float& volume = audioSource->volume;
    const bool matchWaiting = engine.scenes().activeSceneName() == Helper::Scenes::Levels &&
                              GameManager::Instance && !GameManager::Instance->isGame;
    if (matchWaiting) {
        // Each frame closes a share of the gap equal to the frame time: at a step of 0.02, a
        // volume of 0.5 becomes 0.492.
        if (volume > _completeVolume)
            volume = math::Lerp(volume, _completeVolume, step);
        return;
    }
    const float music = engine.prefs().GetFloat(Helper::PrefKeys::Music);
    // This branch only raises the music; a lower setting takes effect through SetVolume.
    if (volume < music)
        volume = math::Lerp(volume, music, step);
}

void SoundManager::PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (buttonClickAudioSource && clip)
        buttonClickAudioSource->PlayOneShot(clip, volume);
}

void SoundManager::SetVolume(float volume) {
    if (audioSource)
        audioSource->volume = volume;
}

void SoundManager::PlayClick(const std::shared_ptr<AudioClip>& clip) {
    if (Instance)
        Instance->PlaySound(clip, 1);
}

}  // namespace ff

/*
 * Keeps a settings panel's two sliders in step with the stored volumes. Activation loads the
 * preferences into the sliders; after that, a slider change applies its volume at once and writes
 * it back. The _loading flag separates the two directions, so that filling a slider is not taken
 * for the player moving it.
 */
#include "menus/SoundSettings.h"

#include "core/Helper.h"
#include "menus/SoundManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Slider.h"

namespace ff {

FF_REGISTER_TYPE(SoundSettings)

void SoundSettings::Describe(TypeBuilder<SoundSettings>& t) {
    t.Field("soundSlider", &SoundSettings::soundSlider);
    t.Field("musicSlider", &SoundSettings::musicSlider);
    t.Operation("SoundChanged", &SoundSettings::SoundChanged);
    t.Operation("MusicChanged", &SoundSettings::MusicChanged);
}

void SoundSettings::OnActivate() {
    const PreferenceStore& prefs = Engine::Current().prefs();
    // Raised before the first SetValue, so a change handler run during loading returns early and
    // stores nothing.
    _loading = true;
    // A volume never stored keeps the slider's authored value.
    if (soundSlider && prefs.HasKey(Helper::PrefKeys::Sound))
        soundSlider->SetValue(prefs.GetFloat(Helper::PrefKeys::Sound));
    if (musicSlider && prefs.HasKey(Helper::PrefKeys::Music))
        musicSlider->SetValue(prefs.GetFloat(Helper::PrefKeys::Music));
    _loading = false;
}

void SoundSettings::SoundChanged() {
    if (_loading || !soundSlider)
        return;
    AudioListener::volume = soundSlider->value();
    Engine::Current().prefs().SetFloat(Helper::PrefKeys::Sound, soundSlider->value());
}

void SoundSettings::MusicChanged() {
    if (_loading || !musicSlider)
        return;
    if (SoundManager::Instance)
        SoundManager::Instance->SetVolume(musicSlider->value());
    // Stored even when no sound service is running, so the player's choice is kept.
    Engine::Current().prefs().SetFloat(Helper::PrefKeys::Music, musicSlider->value());
}

}  // namespace ff

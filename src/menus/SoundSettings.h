#pragma once
// The sound and music volumes where a menu other than the main one offers them (the pause menu):
// the sliders show the stored volumes whenever the panel opens, and each change is heard at once
// and stored, as the main menu's settings do.
#include "platform/scene/Component.h"

namespace ff {

class Slider;

class SoundSettings : public Component {
    FF_TYPE(SoundSettings, Component)
public:
    static void Describe(TypeBuilder<SoundSettings>& t);

    void OnActivate() override;
    // Bound to the sliders' onValueChanged.
    void SoundChanged();
    void MusicChanged();

    Ref<Slider> soundSlider;
    Ref<Slider> musicSlider;

private:
    // Set while the sliders are being filled from the store, so that filling them stores nothing.
    bool _loading = false;
};

}  // namespace ff

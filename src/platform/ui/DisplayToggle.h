#pragma once
// A settings button that switches full screen or vsync on and off, and a label that says which
// it is now ("FULL SCREEN: ON"). Without a window it changes nothing and says so truthfully.
#include <string>

#include "platform/reflect/Enum.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ff {

class Text;

enum class DisplaySetting { FullScreen, VSync };
FF_ENUM_NAMES(DisplaySetting, "FullScreen", "VSync");

class DisplayToggle : public Component {
    FF_TYPE(DisplayToggle, Component)
public:
    static void Describe(TypeBuilder<DisplayToggle>& t);

    void Update() override;
    // Asks for the setting the other way round.
    void Toggle();
    bool on() const;
    // What the label reads for the setting's state.
    std::string Caption() const;

    DisplaySetting setting = DisplaySetting::FullScreen;
    Ref<Text> label;
};

}  // namespace ff

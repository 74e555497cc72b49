#pragma once
// A button of the ad overlay: its press runs what the overlay gave it, so that the overlay's
// buttons are pressed like any other (pointer, touch, the driver's click).
#include <functional>

#include "platform/scene/Component.h"

namespace ff {

class AdOverlayButton : public Component {
    FF_TYPE(AdOverlayButton, Component)
public:
    static void Describe(TypeBuilder<AdOverlayButton>& t);
    void Press() {
        if (onPress)
            onPress();
    }
    std::function<void()> onPress;
};

}  // namespace ff

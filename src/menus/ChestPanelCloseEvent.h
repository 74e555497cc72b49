#pragma once
// Ends the chest panel's "hide" animation: the panel switches itself off.
#include "platform/scene/Component.h"

namespace ff {

class ChestPanelCloseEvent : public Component {
    FF_TYPE(ChestPanelCloseEvent, Component)
public:
    static void Describe(TypeBuilder<ChestPanelCloseEvent>& t);
    void OnClose();
};

}  // namespace ff

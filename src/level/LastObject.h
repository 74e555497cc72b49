#pragma once
// Marks the final enemy group of a level: its activation tells the match the last fight is on.
#include "platform/scene/Component.h"

namespace ff {

class LastObject : public Component {
    FF_TYPE(LastObject, Component)
public:
    void OnActivate() override;
};

}  // namespace ff

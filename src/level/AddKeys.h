#pragma once
// A key pickup in a level: the player walking into it hands the key to the chest and it goes.
#include "platform/scene/Component.h"

namespace ff {

class AddKeys : public Component {
    FF_TYPE(AddKeys, Component)
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ff

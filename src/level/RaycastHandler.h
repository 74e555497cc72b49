#pragma once
// Turns a click or tap on a cube of the click demo into a raise of that colour's channel.
#include <memory>

#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

namespace ff {

class GameEvent;

class RaycastHandler : public Component {
    FF_TYPE(RaycastHandler, Component)
public:
    // How far from the camera a cube still counts, in world units.
    static constexpr float kMaxDistance = 200;

    static void Describe(TypeBuilder<RaycastHandler>& t);
    void Update() override;

    std::shared_ptr<GameEvent> redHitEvent;
    std::shared_ptr<GameEvent> greenHitEvent;
    // The last cast's result, kept to reuse its storage.
    RaycastHit hitInfo;

private:
    void RaiseFor(const SceneObject& hit) const;
};

}  // namespace ff

#pragma once
// Runs its response whenever its channel is raised, while its object is active.
#include <memory>

#include "platform/reflect/Hook.h"
#include "platform/scene/Component.h"

namespace ff {

class GameEvent;

class GameEventListener : public Component {
    FF_TYPE(GameEventListener, Component)
public:
    static void Describe(TypeBuilder<GameEventListener>& t);

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnEventRaised();

    std::shared_ptr<GameEvent> gameEvent;
    Hook responce;
};

}  // namespace ff

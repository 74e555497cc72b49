#include "level/GameEventListener.h"

#include "level/GameEvent.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(GameEventListener)

void GameEventListener::Describe(TypeBuilder<GameEventListener>& t) {
    t.Field("gameEvent", &GameEventListener::gameEvent);
    t.Field("responce", &GameEventListener::responce);
    t.Operation("OnEventRaised", &GameEventListener::OnEventRaised);
}

void GameEventListener::OnActivate() {
    if (gameEvent)
        gameEvent->RegisterEvent(this);
}

void GameEventListener::OnDeactivate() {
    if (gameEvent)
        gameEvent->UnRegisterEvent(this);
}

// The channel outlives scenes; a listener destroyed while registered must not stay on it.
void GameEventListener::OnDestroy() {
    if (gameEvent)
        gameEvent->UnRegisterEvent(this);
}

void GameEventListener::OnEventRaised() {
    responce.Invoke();
}

}  // namespace ff

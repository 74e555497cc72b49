#include "level/GameEvent.h"

#include <algorithm>

#include "level/GameEventListener.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(GameEvent)

void GameEvent::Describe(TypeBuilder<GameEvent>& t) { t.Operation("Raise", &GameEvent::Raise); }

void GameEvent::RegisterEvent(GameEventListener* listener) {
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) _listeners.push_back(listener);
}

void GameEvent::UnRegisterEvent(GameEventListener* listener) { std::erase(_listeners, listener); }

void GameEvent::Raise() {
    // Backwards by index: a listener that removes itself only shifts the ones already called.
    for (size_t i = _listeners.size(); i-- > 0;)
        if (i < _listeners.size()) _listeners[i]->OnEventRaised();
}

}  // namespace ff

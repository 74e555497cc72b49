#include "level/GameEvent.h"

#include <algorithm>

#include "level/GameEventListener.h"
#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(GameEvent)

void GameEvent::Describe(TypeBuilder<GameEvent>& t) {
    t.Operation("Raise", &GameEvent::Raise);
}

void GameEvent::RegisterEvent(GameEventListener* listener) {
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

void GameEvent::UnRegisterEvent(GameEventListener* listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end())
        return;
    // While a raise walks the list, positions must not shift under it: leave a gap instead.
    if (_raising > 0)
        *it = nullptr;
    else
        _listeners.erase(it);
}

void GameEvent::Raise() {
    // Backwards by index over the listeners there at the start; ones registered by a response are
    // appended above the walk and first heard at the next raise.
    ++_raising;
    for (size_t i = _listeners.size(); i-- > 0;)
        if (GameEventListener* listener = _listeners[i])
            listener->OnEventRaised();
    if (--_raising == 0)
        std::erase(_listeners, nullptr);
}

}  // namespace ff

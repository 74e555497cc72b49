#pragma once
// An event channel: a shared data asset that senders raise and listeners on active objects hear,
// so that neither needs to know the other.
#include <vector>

#include "platform/content/Asset.h"

namespace ff {

class GameEventListener;

class GameEvent : public Asset {
    FF_TYPE(GameEvent, Asset)
public:
    static void Describe(TypeBuilder<GameEvent>& t);

    // Adds the listener once; a second registration changes nothing.
    void RegisterEvent(GameEventListener* listener);
    void UnRegisterEvent(GameEventListener* listener);
    // Calls the listeners from the most recently registered back to the first. A listener may
    // unregister itself while it is called.
    void Raise();
    const std::vector<GameEventListener*>& listeners() const { return _listeners; }

private:
    std::vector<GameEventListener*> _listeners;
};

}  // namespace ff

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
    // Calls the listeners from the most recently registered back to the first. A response may
    // unregister any listener (it is then not called) or register one (first heard next time),
    // and may raise a channel again.
    void Raise();
    // Between raises: the registered listeners in registration order.
    const std::vector<GameEventListener*>& listeners() const { return _listeners; }

private:
    // Unregistered listeners leave a null here until the outermost raise ends.
    std::vector<GameEventListener*> _listeners;
    int _raising = 0;
};

}  // namespace ff

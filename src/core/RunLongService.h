#pragma once
// The rule of the services that live for the whole run (sound, ads): the first copy keeps its
// object across scene loads; a copy in a later scene switches its object off at once, so nothing
// on it starts, and removes it at the end of the frame.
#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"

namespace ff {

// Returns whether `self` took the slot.
template <class T>
bool TakeRunLongSlot(T& self, T*& instance) {
    if (instance && instance != &self) {
        self.object().SetActive(false);
        Destroy(self.object());
        return false;
    }
    instance = &self;
    Engine::Current().scenes().DontDestroyOnLoad(self.object());
    return true;
}

}  // namespace ff

#pragma once
// Picks the one component of a kind that sets the look of the frame (the sun, the sky and fog):
// of the enabled ones on active objects, the one with the highest `priority`, and of equals the
// first in scene order. A level can so bring its own sky into a scene that has a default one.
//
// They are looked for on the scenes' top objects and those objects' children only (a scene's
// "Sun", a level's "Sky"): the search runs every frame, and a walk of every fighter's bones for
// them would cost the frame more than it is worth.
#include <vector>

#include "platform/scene/SceneObject.h"

namespace ff {

namespace detail {

template <class T>
void FindLeadingIn(const SceneObject& object, int depthLeft, const T*& best) {
    if (!object.activeInHierarchy())
        return;
    if (const T* found = object.GetComponent<T>(); found && found->enabled())
        if (!best || found->priority > best->priority)
            best = found;
    if (depthLeft > 0)
        for (const auto& child : object.children()) FindLeadingIn<T>(*child, depthLeft - 1, best);
}

}  // namespace detail

// Searches the children of each root (scene roots) and their children; null when there is none.
template <class T>
const T* FindLeading(const std::vector<const SceneObject*>& roots) {
    const T* best = nullptr;
    for (const SceneObject* root : roots)
        for (const auto& child : root->children()) detail::FindLeadingIn<T>(*child, 1, best);
    return best;
}

}  // namespace ff

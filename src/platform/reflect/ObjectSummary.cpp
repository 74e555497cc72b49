/*
 * Builds the JSON summary of a scene object, then lets each extension add to it in the order they
 * were added.
 */
#include "platform/reflect/ObjectSummary.h"

#include <vector>

#include "platform/scene/SceneObject.h"

namespace ff {
namespace {
// A static inside the function is built on first use, so extensions can be added during start-up.
std::vector<ObjectSummary::Extension>& Extensions() {
    static std::vector<ObjectSummary::Extension> extensions;
    return extensions;
}
}  // namespace

Json ObjectSummary::Of(const SceneObject* object) {
    if (!object)
        return nullptr;
    Json summary = {{"path", object->Path()}, {"active", object->activeInHierarchy()}};
    for (const auto& extend : Extensions()) extend(*object, summary);
    return summary;
}

void ObjectSummary::AddExtension(Extension extension) {
    Extensions().push_back(std::move(extension));
}

}  // namespace ff

#pragma once
// Builds scene objects from their content descriptions:
//   { "name", "tag", "active", "transform": {"position", "rotation", "scale"},
//     "components": [{ "type", "enabled", fields... }], "children": [...] }
// or a template instance { "template": "templates/x.json", "overrides": {...}, ... }.
#include "platform/content/LoadContext.h"

namespace ff {

class ObjectBuilder {
public:
    explicit ObjectBuilder(LoadContext& context) : _context(context) {}
    // Builds under `parent`, which must not be live yet; references resolve in RunDeferred.
    SceneObject& Build(const Json& description, SceneObject& parent);

private:
    SceneObject& BuildExpanded(const Json& description, SceneObject& parent);
    void ReadObjectKeys(SceneObject& object, const Json& description);
    void ReadTransform(SceneObject& object, const Json& transform);
    void AddComponent(SceneObject& object, const Json& description);

    LoadContext& _context;
    size_t _depth = 0;
    size_t _built = 0;
};

}  // namespace ff

#pragma once
// A template: a scene-object file that can be spawned any number of times (fighters, knives,
// effects). Fields that refer to one hold std::shared_ptr<Template>.
#include "platform/content/Asset.h"
#include "platform/math/Math.h"

namespace ff {

class SceneObject;

class Template : public Asset {
    FF_TYPE(Template, Asset)
public:
    // The object description with nested templates expanded.
    const Json& description() const { return _description; }
    void SetDescription(Json description) { _description = std::move(description); }

private:
    Json _description;
};

// Builds the template as a new object under `parent` (the active scene's root when null), placed
// at a world position and rotation, and activates it. On a content error the error is logged
// and nothing is spawned.
SceneObject* Spawn(const Template& source, const Vec3& position, const Quat& rotation,
                   SceneObject* parent = nullptr);

}  // namespace ff

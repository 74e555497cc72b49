#pragma once
// Spawns copies of a template in a row, and destroys them again after a delay.
#include <memory>

#include "platform/content/Template.h"
#include "platform/scene/Component.h"

namespace ff {

class SandboxSpawner : public Component {
    FF_TYPE(SandboxSpawner, Component)
public:
    static void Describe(TypeBuilder<SandboxSpawner>& t);

    void SpawnOne();

    std::shared_ptr<Template> prefab;
    Vec3 spacing{1.5f, 0, 0};
    float lifetime = 0;  // seconds of game time; 0 keeps them
    int spawned = 0;
};

}  // namespace ff

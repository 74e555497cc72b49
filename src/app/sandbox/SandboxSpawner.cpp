/*
 * Each call to SpawnOne places one more copy of the template along a line, using the count of
 * earlier copies as the position in the row.
 */
#include "app/sandbox/SandboxSpawner.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ff {

FF_REGISTER_TYPE(SandboxSpawner)

void SandboxSpawner::Describe(TypeBuilder<SandboxSpawner>& t) {
    t.Field("prefab", &SandboxSpawner::prefab);
    t.Field("spacing", &SandboxSpawner::spacing);
    t.Field("lifetime", &SandboxSpawner::lifetime);
    t.Property("spawned", [](SandboxSpawner& s) { return s.spawned; });
    t.Operation("SpawnOne", &SandboxSpawner::SpawnOne);
}

void SandboxSpawner::SpawnOne() {
    if (!prefab)
        return;
    // Spacing is added unrotated, in world axes: with 1.5 on x the third copy, when spawned is 2,
    // stands 3 units along.
    const Vec3 at = transform().position() + spacing * static_cast<float>(spawned);
    SceneObject* copy = Spawn(*prefab, at, transform().rotation());
    if (!copy)
        return;
    // Counted only after a copy exists, so a failed spawn leaves no gap in the row.
    ++spawned;
    if (lifetime > 0)
        Destroy(*copy, lifetime);
}

}  // namespace ff

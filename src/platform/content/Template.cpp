/*
 * Spawns a template in a scene: its tree is built under a temporary object, its references are
 * resolved and it is posed, and only then does it move under its real parent.
 */
#include "platform/content/Template.h"

#include "platform/content/LoadContext.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {

FF_REGISTER_TYPE(Template)

SceneObject* Spawn(const Template& source, const Vec3& position, const Quat& rotation, SceneObject* parent) {
    Engine& engine = Engine::Current();
    Scene* scene = parent ? parent->scene() : engine.scenes().active();
    if (!scene)
        return nullptr;
    SceneObject& target = parent ? *parent : scene->root();

    // Built off-scene first, so that no component is created before its fields are set.
    SceneObject staging("staging");
    LoadContext context(engine.content(), &scene->root(), source.path());
    SceneObject* built = nullptr;
    try {
        ObjectBuilder builder(context);
        built = &builder.Build(source.description(), staging);
        context.RunDeferred();
    } catch (const ContentError& e) {
        Log::Write(std::string("cannot spawn ") + source.path() + ": " + e.what());
        // The half-built tree goes with the staging object, so the scene never sees it.
        return nullptr;
    }
    // A target without a parent is a scene root, where world and local pose are taken as the same.
    const Transform* at = target.parent() ? &target.transform() : nullptr;
    // For an unrotated, unscaled target at x = 10, a world x of 12 becomes a local 2.
    built->transform().SetLocalPose(at ? at->InverseTransformPoint(position) : position,
                                    at ? glm::inverse(at->rotation()) * rotation : rotation);
    built->SetParent(&target, /*worldPositionStays=*/false);
    return built;
}

}  // namespace ff

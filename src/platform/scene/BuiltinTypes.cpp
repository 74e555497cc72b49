// The engine's own reflected types: scene objects and transforms, as content, hooks and the
// driver see them.
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace ff {
namespace {

// Entries with a setter can be written through the description; those with a getter alone can only
// be read.
void DescribeSceneObject(TypeBuilder<SceneObject>& t) {
    t.Property("name", &SceneObject::name, [](SceneObject& o, const std::string& v) { o.SetName(v); });
    t.Property("tag", &SceneObject::tag, [](SceneObject& o, const std::string& v) { o.SetTag(v); });
    t.Property("activeSelf", &SceneObject::activeSelf, &SceneObject::SetActive);
    // Two names for one getter. It also depends on the object's parents, so what can be written is
    // activeSelf, the object's own flag.
    t.Property("active", &SceneObject::activeInHierarchy);
    t.Property("activeInHierarchy", &SceneObject::activeInHierarchy);
    t.Property("path", &SceneObject::Path);
    // The lambda returns a reference, so a tool reaches the object's real transform and not a
    // copy.
    t.Part("transform", [](SceneObject& o) -> Transform& { return o.transform(); });
    t.Operation("SetActive", &SceneObject::SetActive);
}

void DescribeTransform(TypeBuilder<Transform>& t) {
    t.Property("position", &Transform::position, &Transform::SetPosition);
    t.Property("rotation", &Transform::rotation, &Transform::SetRotation);
    t.Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles);
    t.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
    t.Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation);
    t.Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
    t.Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
    // The three axes are bound without setters: through this description a transform is turned by
    // its rotation or Euler angles.
    t.Property("forward", &Transform::forward);
    t.Property("right", &Transform::right);
    t.Property("up", &Transform::up);
}

template <class T>
const TypeInfo& RegisterBuiltin(const char* name, void (*describe)(TypeBuilder<T>&)) {
    // The builder fills the registry's own entry in place. StaticType keeps a reference to it for
    // the rest of the run, so entries must not move when later types are added.
    TypeInfo& info = TypeRegistry::Get().Add(name);
    info.category = TypeCategory::Builtin;
    TypeBuilder<T> builder(info);
    describe(builder);
    return info;
}

}  // namespace

const TypeInfo& SceneObject::StaticType() {
    // A function-local static is initialised on the first call alone, so the type is registered
    // once and later calls return the same entry.
    static const TypeInfo& info = RegisterBuiltin<SceneObject>("SceneObject", DescribeSceneObject);
    return info;
}

const TypeInfo& Transform::StaticType() {
    static const TypeInfo& info = RegisterBuiltin<Transform>("Transform", DescribeTransform);
    return info;
}

}  // namespace ff

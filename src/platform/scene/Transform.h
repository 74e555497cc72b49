#pragma once
// Where a scene object is: its pose relative to its parent, and the world pose derived from it.
#include <cstdint>

#include "platform/math/Math.h"

namespace ff {

class SceneObject;
class TypeInfo;

class Transform {
public:
    static const TypeInfo& StaticType();
    explicit Transform(SceneObject& owner) : _object(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return _object; }
    Transform* parent() const;
    // Keeps the world pose by default; otherwise keeps the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    const Vec3& localPosition() const { return _position; }
    const Quat& localRotation() const { return _rotation; }
    const Vec3& localScale() const { return _scale; }
    Vec3 localEulerAngles() const { return math::EulerAngles(_rotation); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& r);
    void SetLocalScale(const Vec3& s);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }
    void SetLocalPose(const Vec3& position, const Quat& rotation);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& worldPosition);
    void SetRotation(const Quat& worldRotation);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& worldPosition, const Quat& worldRotation);

    Vec3 forward() const { return rotation() * math::Forward; }
    Vec3 right() const { return rotation() * math::Right; }
    Vec3 up() const { return rotation() * math::Up; }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    // Rises with every change to any transform's pose or parent, so a system mirroring poses
    // (physics) can tell that nothing moved since it last looked.
    static std::uint64_t changes() { return _changes; }

    // Turns so that forward points at `target`.
    void LookAt(const Vec3& target, const Vec3& up = math::Up);
    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
    // Turns by Euler angles about the object's own axes.
    void Rotate(const Vec3& eulerDegrees) { SetLocalRotation(_rotation * math::Euler(eulerDegrees)); }

private:
    friend class SceneObject;
    void MarkDirty();

    SceneObject& _object;
    Vec3 _position{0};
    Quat _rotation{1, 0, 0, 0};
    Vec3 _scale{1};
    mutable Mat4 _world{1};
    mutable Quat _worldRotation{1, 0, 0, 0};
    mutable bool _dirty = true;
    static inline std::uint64_t _changes = 0;
};

}  // namespace ff

#include "platform/scene/Transform.h"

#include "platform/scene/SceneObject.h"

namespace ff {

Transform* Transform::parent() const {
    SceneObject* p = _object.parent();
    // The scene root is not a place anyone stands; objects under it are at the top.
    return p && p->parent() ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    _object.SetParent(parent ? &parent->object() : nullptr, worldPositionStays);
}

void Transform::SetLocalPosition(const Vec3& p) {
    _position = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& r) {
    _rotation = glm::normalize(r);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    _scale = s;
    MarkDirty();
}

void Transform::SetLocalPose(const Vec3& position, const Quat& rotation) {
    _position = position;
    _rotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::MarkDirty() {
    ++_changes;
    // A dirty transform's descendants are dirty already: cleaning a child cleans its parents first.
    if (_dirty)
        return;
    _dirty = true;
    for (const auto& child : _object.children()) child->transform().MarkDirty();
}

namespace {

// translate * rotate * scale, written out: the same matrix without two full matrix products.
Mat4 LocalMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1);
    return m;
}

// parent * local for two poses (bottom rows 0 0 0 1), skipping the products with those zeros.
Mat4 ComposePoses(const Mat4& parent, const Mat4& local) {
    Mat4 m;
    for (int c = 0; c < 3; ++c)
        m[c] = parent[0] * local[c].x + parent[1] * local[c].y + parent[2] * local[c].z;
    m[3] = parent[0] * local[3].x + parent[1] * local[3].y + parent[2] * local[3].z + parent[3];
    return m;
}

}  // namespace

const Mat4& Transform::localToWorld() const {
    if (_dirty) {
        const Mat4 local = LocalMatrix(_position, _rotation, _scale);
        const Transform* p = parent();
        _world = p ? ComposePoses(p->localToWorld(), local) : local;
        // Kept with the matrix, so reading a deep bone's rotation does not walk its ancestors.
        _worldRotation = p ? glm::normalize(p->_worldRotation * _rotation) : _rotation;
        _dirty = false;
    }
    return _world;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? Vec3(localToWorld()[3]) : _position;
}

Quat Transform::rotation() const {
    if (!parent())
        return _rotation;
    localToWorld();
    return _worldRotation;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * _scale : _scale;
}

void Transform::SetPosition(const Vec3& worldPosition) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(const Quat& worldRotation) {
    const Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * worldRotation : worldRotation);
}

void Transform::SetPositionAndRotation(const Vec3& worldPosition, const Quat& worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1));
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 direction = target - position();
    if (glm::length(direction) < 1e-6f)
        return;
    SetRotation(math::LookRotation(direction, up));
}

}  // namespace ff

#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Guard.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace ff {

namespace {

enum class Motion { Static, Kinematic, Dynamic };

// Contact points farther apart than this (world units) do not count as touching.
constexpr float kTouchDistance = 0.01f;
// Sweeps and casts longer than this are cut short.
constexpr float kLongestRay = 1e5f;

btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t(std::min(a, b)) << 32) | std::max(a, b);
}

}  // namespace

// One collider's presence in the simulation. The world removes it when the collider leaves, so
// `collider` is live for as long as the body exists.
struct PhysicsWorld::Body {
    Collider* collider = nullptr;
    std::uint32_t id = 0;
    Motion motion = Motion::Static;
    bool trigger = false;
    int layer = 0;
    Vec3 parameters{0};
    Vec3 scale{1};
    Vec3 center{0};
    Vec4 rigidSettings{0};
    Ref<Rigidbody> rigidbody;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* rigid = nullptr;
    // The object's pose when last applied to the simulation or written back from it.
    Vec3 syncedPosition{0};
    Quat syncedRotation{1, 0, 0, 0};
    Vec3 velocityBefore{0};

    bool moves() const { return motion != Motion::Static; }
};

namespace {

using Body = PhysicsWorld::Body;

Body* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

Motion MotionOf(const Collider& collider, Rigidbody* rigidbody) {
    if (rigidbody)
        return rigidbody->isKinematic ? Motion::Kinematic : Motion::Dynamic;
    CharacterBody* character = collider.GetComponent<CharacterBody>();
    return character && character->isActiveAndEnabled() ? Motion::Kinematic : Motion::Static;
}

Vec4 RigidSettingsOf(const Rigidbody* rigidbody) {
    if (!rigidbody)
        return Vec4(0);
    return Vec4(rigidbody->mass, rigidbody->continuousCollision ? 1 : 0, rigidbody->freezeRotation ? 1 : 0,
                0);
}

// Decides which pairs the broadphase hands on to collision detection.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const std::vector<PhysicsWorld::IgnoredPair>& ignored) : _ignored(ignored) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const Body* a = BodyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const Body* b = BodyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (!a || !b || Ignored(a->collider, b->collider))
            return false;
        if (a->trigger || b->trigger)
            return a->trigger != b->trigger && (a->moves() || b->moves());
        return a->motion == Motion::Dynamic || b->motion == Motion::Dynamic;
    }

private:
    bool Ignored(const Collider* a, const Collider* b) const {
        for (const auto& [x, y] : _ignored)
            if ((x == a && y == b) || (x == b && y == a))
                return true;
        return false;
    }
    const std::vector<PhysicsWorld::IgnoredPair>& _ignored;
};

// The nearest solid collider on the wanted layers.
class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, int layerMask)
        : ClosestRayResultCallback(from, to), _layerMask(layerMask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return body && !body->trigger && ((1 << body->layer) & _layerMask) != 0;
    }

private:
    int _layerMask;
};

// The first solid static or kinematic collider a moving character runs into. Surfaces the move
// leaves or slides along are not obstacles, so a character standing on a floor can walk.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), _self(self), _direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Body* body = BodyOf(other);
        return other != _self && body && !body->trigger && body->motion != Motion::Dynamic;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(_direction) > -1e-4f)
            return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject* _self;
    btVector3 _direction;
};

btTransform ShapePose(const Body& body, const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position + rotation * (body.center * body.scale)));
}

void DeliverTo(Collider& self, const Ref<Collider>& other, bool trigger, const Contact& contact) {
    const auto& components = self.object().components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        Collider* otherCollider = other.Get();
        if (!otherCollider || !self.isActiveAndEnabled())
            return;
        if (!c->isActiveAndEnabled())
            continue;
        if (trigger)
            Guarded(*c, "OnTriggerEnter", [c, otherCollider] { c->OnTriggerEnter(*otherCollider); });
        else
            Guarded(*c, "OnContact", [c, &contact] { c->OnContact(contact); });
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _filter(std::make_unique<PairFilter>(_ignored)),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())) {
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setGravity(ToBt(_gravity));
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& body : _bodies) Unbuild(*body);
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));
}

void PhysicsWorld::Add(Collider& collider) {
    if (Find(collider))
        return;
    auto body = std::make_unique<Body>();
    body->collider = &collider;
    body->id = _nextId++;
    Build(*body);
    _bodies.push_back(std::move(body));
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    const auto same = [&](const IgnoredPair& p) {
        return (p.first == &a && p.second == &b) || (p.first == &b && p.second == &a);
    };
    std::erase_if(_ignored, same);
    if (ignore && Find(a) && Find(b))
        _ignored.emplace_back(&a, &b);
    // Pairs the broadphase already holds are decided again.
    for (Collider* c : {&a, &b})
        if (Body* body = Find(*c); body && body->object)
            _world->refreshBroadphaseProxy(body->object.get());
}

void PhysicsWorld::Remove(Collider& collider) {
    std::erase_if(_ignored,
                  [&](const IgnoredPair& p) { return p.first == &collider || p.second == &collider; });
    auto it =
        std::find_if(_bodies.begin(), _bodies.end(), [&](const auto& b) { return b->collider == &collider; });
    if (it == _bodies.end())
        return;
    Unbuild(**it);
    _bodies.erase(it);
}

PhysicsWorld::Body* PhysicsWorld::Find(const Collider& collider) const {
    for (const auto& body : _bodies)
        if (body->collider == &collider)
            return body.get();
    return nullptr;
}

void PhysicsWorld::Build(Body& body) {
    Collider& collider = *body.collider;
    Rigidbody* rigidbody = collider.attachedRigidbody();
    Transform& t = collider.transform();
    body.motion = MotionOf(collider, rigidbody);
    body.trigger = collider.isTrigger;
    body.layer = std::clamp(collider.layer, 0, 31);
    body.parameters = collider.ShapeParameters();
    body.scale = t.lossyScale();
    body.center = collider.center;
    body.rigidSettings = RigidSettingsOf(rigidbody);
    body.rigidbody.Reset(rigidbody);
    body.shape = collider.CreateShape(body.scale);
    body.syncedPosition = t.position();
    body.syncedRotation = t.rotation();

    if (rigidbody) {
        const bool dynamic = body.motion == Motion::Dynamic;
        const float mass = dynamic ? std::max(rigidbody->mass, 1e-4f) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic && !rigidbody->freezeRotation)
            body.shape->calculateLocalInertia(mass, inertia);
        auto rigid = std::make_unique<btRigidBody>(mass, nullptr, body.shape.get(), inertia);
        if (dynamic && rigidbody->continuousCollision) {
            const Vec3 half = collider.LocalHalfExtents() * glm::abs(body.scale);
            const float thinnest =
                std::max(std::min(half.x, std::min(half.y, half.z)), Collider::kMinimumSize);
            rigid->setCcdMotionThreshold(thinnest * 0.5f);
            rigid->setCcdSweptSphereRadius(thinnest * 0.8f);
        }
        if (rigidbody->freezeRotation)
            rigid->setAngularFactor(0);
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.rigid = rigid.get();
        body.object = std::move(rigid);
    } else {
        body.object = std::make_unique<btCollisionObject>();
        body.object->setCollisionShape(body.shape.get());
    }
    int flags = body.object->getCollisionFlags();
    if (body.motion == Motion::Kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.motion == Motion::Static)
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (body.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.object->setCollisionFlags(flags);
    body.object->forceActivationState(DISABLE_DEACTIVATION);
    body.object->setUserPointer(&body);
    body.object->setWorldTransform(ShapePose(body, body.syncedPosition, body.syncedRotation));
    body.object->setInterpolationWorldTransform(body.object->getWorldTransform());

    if (body.rigid) {
        _world->addRigidBody(body.rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        body.rigid->setGravity(rigidbody->useGravity ? ToBt(_gravity) : btVector3(0, 0, 0));
        rigidbody->Attach(body.motion == Motion::Dynamic ? body.rigid : nullptr);
    } else {
        _world->addCollisionObject(body.object.get(), btBroadphaseProxy::DefaultFilter,
                                   btBroadphaseProxy::AllFilter);
    }
}

void PhysicsWorld::Unbuild(Body& body) {
    if (!body.object)
        return;
    if (Rigidbody* rigidbody = body.rigidbody.Get())
        rigidbody->Attach(nullptr);
    _world->removeCollisionObject(body.object.get());
    body.object.reset();
    body.shape.reset();
    body.rigid = nullptr;
}

void PhysicsWorld::Sync(Body& body) {
    Collider& collider = *body.collider;
    Rigidbody* rigidbody = collider.attachedRigidbody();
    if (MotionOf(collider, rigidbody) != body.motion || collider.isTrigger != body.trigger ||
        std::clamp(collider.layer, 0, 31) != body.layer || collider.ShapeParameters() != body.parameters ||
        collider.center != body.center || collider.transform().lossyScale() != body.scale ||
        body.rigidbody != rigidbody || RigidSettingsOf(rigidbody) != body.rigidSettings) {
        Unbuild(body);
        Build(body);
        return;
    }
    SyncPose(body);
}

void PhysicsWorld::SyncPose(Body& body) {
    const Transform& t = body.collider->transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    if (position == body.syncedPosition && rotation == body.syncedRotation)
        return;
    body.syncedPosition = position;
    body.syncedRotation = rotation;
    body.object->setWorldTransform(ShapePose(body, position, rotation));
    if (body.motion == Motion::Dynamic) {
        body.object->setInterpolationWorldTransform(body.object->getWorldTransform());
        body.rigid->activate(true);
    }
    _world->updateSingleAabb(body.object.get());
}

void PhysicsWorld::SyncAll() {
    for (auto& body : _bodies) Sync(*body);
}

void PhysicsWorld::SyncPoses() {
    for (auto& body : _bodies) SyncPose(*body);
}

void PhysicsWorld::ApplyForces(float step) {
    for (auto& body : _bodies) {
        if (body->motion != Motion::Dynamic)
            continue;
        Rigidbody* rigidbody = body->rigidbody.Get();
        body->rigid->setGravity(rigidbody->useGravity ? ToBt(_gravity) : btVector3(0, 0, 0));
        if (const Vec3 a = rigidbody->TakeAcceleration(); a != Vec3(0))
            body->rigid->setLinearVelocity(body->rigid->getLinearVelocity() + ToBt(a * step));
        body->velocityBefore = FromBt(body->rigid->getLinearVelocity());
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& body : _bodies) {
        if (body->motion != Motion::Dynamic)
            continue;
        const btTransform& pose = body->rigid->getWorldTransform();
        const Quat rotation = FromBt(pose.getRotation());
        const Vec3 position = FromBt(pose.getOrigin()) - rotation * (body->center * body->scale);
        Transform& t = body->collider->transform();
        t.SetPositionAndRotation(position, rotation);
        body->syncedPosition = t.position();
        body->syncedRotation = t.rotation();
    }
}

void PhysicsWorld::FixedStep(float step) {
    SyncAll();
    ApplyForces(step);
    _world->stepSimulation(step, 0);
    WriteBack();
    GatherTouches();
    DeliverEvents();
}

void PhysicsWorld::GatherTouches() {
    _touches.clear();
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        int deepest = -1;
        for (int p = 0; p < m->getNumContacts(); ++p)
            if (m->getContactPoint(p).getDistance() <= kTouchDistance &&
                (deepest < 0 ||
                 m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()))
                deepest = p;
        Body* a = BodyOf(m->getBody0());
        Body* b = BodyOf(m->getBody1());
        if (deepest < 0 || !a || !b)
            continue;
        const btManifoldPoint& point = m->getContactPoint(deepest);
        _touches.push_back({PairKey(a->id, b->id), a, b,
                            FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                            FromBt(point.m_normalWorldOnB)});
    }
    std::sort(_touches.begin(), _touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });

    _touching.clear();
    _events.clear();
    for (const Touch& touch : _touches) {
        if (!_touching.empty() && _touching.back() == touch.key)
            continue;
        _touching.push_back(touch.key);
        if (!std::binary_search(_previous.begin(), _previous.end(), touch.key))
            _events.push_back(MakeEvent(touch));
    }
    _previous.swap(_touching);
}

PhysicsWorld::Event PhysicsWorld::MakeEvent(const Touch& touch) const {
    Event e{Ref<Collider>(touch.a->collider),
            Ref<Collider>(touch.b->collider),
            touch.a->trigger || touch.b->trigger,
            {},
            {}};
    const Vec3 va = touch.a->motion == Motion::Dynamic ? touch.a->velocityBefore : Vec3(0);
    const Vec3 vb = touch.b->motion == Motion::Dynamic ? touch.b->velocityBefore : Vec3(0);
    e.contactForA = {touch.b->collider, &touch.b->collider->object(), touch.point, touch.normalOnB, va - vb};
    e.contactForB = {touch.a->collider, &touch.a->collider->object(), touch.point, -touch.normalOnB, vb - va};
    return e;
}

void PhysicsWorld::DeliverEvents() {
    // Handlers may add or remove colliders, so the events are taken out of the member first.
    std::vector<Event> events;
    events.swap(_events);
    for (const Event& e : events) {
        if (Collider* a = e.a.Get())
            DeliverTo(*a, e.b, e.trigger, e.contactForA);
        if (Collider* b = e.b.Get())
            DeliverTo(*b, e.a, e.trigger, e.contactForB);
    }
    events.clear();
    if (_events.empty())
        _events.swap(events);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           int layerMask) {
    const float length = glm::length(direction);
    if (!(maxDistance > 0) || !(length > 0) || !std::isfinite(length))
        return false;
    SyncPoses();
    const Vec3 unit = direction / length;
    // Cast a little past the limit: Bullet drops a hit that lies exactly at the ray's end.
    const float reach = std::min(maxDistance, kLongestRay);
    const float tolerance = 1e-5f * std::max(1.0f, reach);
    const float cast = reach + 10 * tolerance;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * cast);
    RayCallback callback(from, to, layerMask);
    _world->rayTest(from, to, callback);
    if (!callback.hasHit())
        return false;
    const btCollisionObject* object = callback.m_collisionObject;
    // Bullet's cast against a convex shape is off by about 1e-5 of the ray's length; a second,
    // short cast at the hit gives the distance the range test needs.
    float distance = callback.m_closestHitFraction * cast;
    const float back = std::min(distance, 1.0f);
    const btVector3 nearFrom = ToBt(origin + unit * (distance - back));
    const btVector3 nearTo = ToBt(origin + unit * (distance + 1.0f));
    btCollisionWorld::ClosestRayResultCallback refine(nearFrom, nearTo);
    _world->rayTestSingle(btTransform(btQuaternion::getIdentity(), nearFrom),
                          btTransform(btQuaternion::getIdentity(), nearTo),
                          const_cast<btCollisionObject*>(object), object->getCollisionShape(),
                          object->getWorldTransform(), refine);
    if (refine.hasHit()) {
        distance = distance - back + refine.m_closestHitFraction * (back + 1.0f);
        callback.m_hitPointWorld = refine.m_hitPointWorld;
        callback.m_hitNormalWorld = refine.m_hitNormalWorld;
    }
    if (distance > reach + tolerance)
        return false;
    hit.collider.Reset(BodyOf(object)->collider);
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FromBt(callback.m_hitNormalWorld.normalized());
    hit.distance = distance;
    return true;
}

Vec3 PhysicsWorld::MoveCharacter(Collider& collider, const Vec3& delta, float skinWidth, bool& collided) {
    collided = false;
    Transform& t = collider.transform();
    SyncPoses();
    Body* body = Find(collider);
    if (!body || !body->shape->isConvex()) {
        t.Translate(delta);
        return delta;
    }
    const auto* shape = static_cast<const btConvexShape*>(body->shape.get());
    const btQuaternion rotation = ToBt(body->syncedRotation);
    const Vec3 start = FromBt(body->object->getWorldTransform().getOrigin());
    Vec3 position = start;
    Vec3 remaining = delta;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const float length = glm::length(remaining);
        if (length < 1e-6f)
            break;
        const btVector3 from = ToBt(position);
        const btVector3 to = ToBt(position + remaining);
        SweepCallback sweep(body->object.get(), from, to);
        _world->convexSweepTest(shape, btTransform(rotation, from), btTransform(rotation, to), sweep);
        if (!sweep.hasHit()) {
            position += remaining;
            break;
        }
        collided = true;
        const float fraction = sweep.m_closestHitFraction;
        const Vec3 direction = remaining / length;
        position += direction * std::max(length * fraction - skinWidth, 0.0f);
        const Vec3 normal = FromBt(sweep.m_hitNormalWorld.normalized());
        remaining *= 1 - fraction;
        remaining -= normal * glm::dot(remaining, normal);
    }
    const Vec3 moved = position - start;
    t.SetPosition(t.position() + moved);
    SyncPose(*body);
    return moved;
}

}  // namespace ff

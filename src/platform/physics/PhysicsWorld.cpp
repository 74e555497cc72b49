/*
 * Mirrors colliders into a Bullet world, steps it and turns newly touching pairs into component
 * callbacks. Each fixed step rebuilds bodies whose settings changed, applies forces, simulates,
 * writes dynamic poses back to the transforms and compares the touching pairs with those of the
 * step before. Queries between steps refresh poses only, and skip even that while the transform
 * change counter stands still. A body owns its Bullet object and shape, which must leave the world
 * before they are destroyed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Guard.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/CrowdObstacles.h"
#include "platform/physics/PhysicsBody.h"

namespace ff {

using namespace bullet;

namespace {

using Body = PhysicsWorld::Body;

// Contact points farther apart than this (world units) do not count as touching.
constexpr float kTouchDistance = 0.01f;

// The smaller id goes in the high half, so the order of the bodies does not matter: 7 and 3, or 3
// and 7, both give (3 << 32) | 7.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t(std::min(a, b)) << 32) | std::max(a, b);
}

// Reads the cached reference, and a disabled rigid body counts as none.
Rigidbody* EnabledRigidbody(const Body& body) {
    Rigidbody* rigidbody = body.attached.Get();
    return rigidbody && rigidbody->isActiveAndEnabled() ? rigidbody : nullptr;
}

// A rigid body drives the first collider on its object; any others ride along with the object.
Rigidbody* DrivingRigidbody(const Body& body) {
    return body.firstCollider ? EnabledRigidbody(body) : nullptr;
}

Motion MotionOf(const Body& body) {
    if (Rigidbody* driving = DrivingRigidbody(body))
        return driving->isKinematic ? Motion::Kinematic : Motion::Dynamic;
    // Reached by a further collider on an object with a rigid body. It is Kinematic even if that
    // rigid body is dynamic, because it follows the transform that WriteBack moves.
    if (EnabledRigidbody(body))
        return Motion::Kinematic;
    const CharacterBody* character = body.character.Get();
    return character && character->isActiveAndEnabled() ? Motion::Kinematic : Motion::Static;
}

// Packs settings that Build bakes into the Bullet body, so Sync can spot a change with one
// comparison. useGravity is left out because ApplyForces sets it again every step.
Vec4 RigidSettingsOf(const Rigidbody* rigidbody) {
    if (!rigidbody)
        return Vec4(0);
    return Vec4(rigidbody->mass, rigidbody->continuousCollision ? 1 : 0, rigidbody->freezeRotation ? 1 : 0,
                0);
}

// Decides which pairs the broadphase hands on to collision detection.
class PairFilter : public btOverlapFilterCallback {
public:
    // Holds a reference to the world's list, so later changes to it are seen at the next decision.
    explicit PairFilter(const std::vector<PhysicsWorld::IgnoredPair>& ignored) : _ignored(ignored) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const Body* a = BodyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const Body* b = BodyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (!a || !b || &a->collider->object() == &b->collider->object() || Ignored(a->collider, b->collider))
            return false;
        // A trigger pairs only with a solid, and only if one of the two moves, so a trigger
        // standing in static scenery reports nothing.
        if (a->trigger || b->trigger)
            return a->trigger != b->trigger && (a->moves() || b->moves());
        // Solids need a dynamic side. A kinematic character against a wall makes no pair here;
        // MoveCharacter finds the wall by sweeping.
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

void DeliverTo(Collider& self, const Ref<Collider>& other, bool trigger, const Contact& contact) {
    const auto& components = self.object().components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        Collider* otherCollider = other.Get();
        // Checked before every component, because the previous handler may have destroyed the
        // other collider or disabled this one.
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

// Bullet keeps raw pointers to the dispatcher, broadphase, solver, configuration and filter
// without owning them, so they must outlive _world.
PhysicsWorld::PhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _filter(std::make_unique<PairFilter>(_ignored)),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())),
      _crowdObstacles(std::make_unique<CrowdObstacles>()) {
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setGravity(ToBt(_gravity));
}

PhysicsWorld::~PhysicsWorld() {
    // Members are destroyed after this body runs, so the world still exists while its objects are
    // taken out.
    for (auto& body : _bodies) Unbuild(*body);
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

// Dynamic bodies pick up the new value in the next ApplyForces, since Build excludes them from
// Bullet's world gravity.
void PhysicsWorld::SetGravity(const Vec3& gravity) {
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));
}

void PhysicsWorld::Add(Collider& collider) {
    if (Find(collider))
        return;
    auto body = std::make_unique<Body>();
    body->collider = &collider;
    // A collider removed and added again gets a new id, so a pair it was already touching is
    // reported anew.
    body->id = _nextId++;
    Build(*body);
    _bodyOf[&collider] = body.get();
    _bodies.push_back(std::move(body));
    // A value the change counter is not expected to hold, which makes the next SyncPoses visit the
    // bodies.
    _posesSyncedAt = ~std::uint64_t{0};
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    const auto same = [&](const IgnoredPair& p) {
        return (p.first == &a && p.second == &b) || (p.first == &b && p.second == &a);
    };
    // Dropping the old entry first means repeated calls leave one entry, and false simply ends the
    // ignoring.
    std::erase_if(_ignored, same);
    // Stored only while both colliders have bodies, because the entries are raw pointers and
    // Remove is what clears them.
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
    _bodyOf.erase(&collider);
    _bodies.erase(it);
}

PhysicsWorld::Body* PhysicsWorld::Find(const Collider& collider) const {
    const auto it = _bodyOf.find(&collider);
    return it == _bodyOf.end() ? nullptr : it->second;
}

// Only marks the bodies; the lookup waits for the next Sync, so several changes cost one lookup.
void PhysicsWorld::ComponentsChanged(const SceneObject& object) {
    _crowdObstacles->Forget();
    for (auto& body : _bodies)
        if (&body->collider->object() == &object)
            body->componentsKnown = false;
}

void PhysicsWorld::CrowdChanged() {
    // Membership decides who counts as a mover, so that list is stale, but the bodies need no
    // rebuild.
    _crowdObstacles->Forget();
}

void PhysicsWorld::LookUpComponents(Body& body) {
    const Collider& collider = *body.collider;
    body.attached.Reset(collider.GetComponent<Rigidbody>());
    body.character.Reset(collider.GetComponent<CharacterBody>());
    body.firstCollider = collider.GetComponent<Collider>() == &collider;
    body.componentsKnown = true;
}

// Records in the body the settings that Sync compares later. A new setting baked in here must also
// be recorded and compared there, or changes to it go unnoticed.
void PhysicsWorld::Build(Body& body) {
    Collider& collider = *body.collider;
    LookUpComponents(body);
    Rigidbody* rigidbody = DrivingRigidbody(body);
    Transform& t = collider.transform();
    body.motion = MotionOf(body);
    body.trigger = collider.isTrigger;
    // Ray casts shift 1 by the layer, so it must stay within an int's bits: 40 becomes 31 and -1
    // becomes 0.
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
        // Bullet takes mass 0 as immovable, so a dynamic body gets at least 0.0001.
        const float mass = dynamic ? std::max(rigidbody->mass, 1e-4f) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic && !rigidbody->freezeRotation)
            body.shape->calculateLocalInertia(mass, inertia);
        auto rigid = std::make_unique<btRigidBody>(mass, nullptr, body.shape.get(), inertia);
        if (dynamic && rigidbody->continuousCollision) {
            // Bullet sweeps a body only when it moves farther than the threshold in a step. Half
            // extents (0.5, 1, 0.2) at scale 1 give a thinnest of 0.2, so sweeping starts beyond
            // 0.1 units with a ball of radius 0.16. The absolute value keeps mirrored scales
            // positive.
            const Vec3 half = collider.LocalHalfExtents() * glm::abs(body.scale);
            const float thinnest =
                std::max(std::min(half.x, std::min(half.y, half.z)), Collider::kMinimumSize);
            rigid->setCcdMotionThreshold(thinnest * 0.5f);
            rigid->setCcdSweptSphereRadius(thinnest * 0.8f);
        }
        if (rigidbody->freezeRotation)
            rigid->setAngularFactor(0);
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // Taken before the move below, which leaves the local pointer null.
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
    // A trigger still gets contact points, which GatherTouches needs, but the solver does not push
    // on it.
    if (body.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.object->setCollisionFlags(flags);
    body.object->forceActivationState(DISABLE_DEACTIVATION);
    // Must be set before the object joins the world, because the pair filter may run at once and
    // rejects objects without a body.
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
    // Comes last because it reads the broadphase box, which exists only once the object is in the
    // world.
    _crowdObstacles->Added(body);
}

void PhysicsWorld::Unbuild(Body& body) {
    if (!body.object)
        return;
    // The component may hold the raw pointer Build gave it, so it gets null before the Bullet body
    // is destroyed.
    if (Rigidbody* rigidbody = body.rigidbody.Get())
        rigidbody->Attach(nullptr);
    _crowdObstacles->Leaving(body);
    // The object leaves the world before it is freed, and is freed before the shape it points to.
    _world->removeCollisionObject(body.object.get());
    body.object.reset();
    body.shape.reset();
    body.rigid = nullptr;
}

void PhysicsWorld::Sync(Body& body) {
    Collider& collider = *body.collider;
    if (!body.componentsKnown)
        LookUpComponents(body);
    Rigidbody* rigidbody = DrivingRigidbody(body);
    // Any difference from what Build recorded causes a rebuild. The Body and its id stay the same,
    // so a pair that goes on touching raises no second event.
    if (MotionOf(body) != body.motion || collider.isTrigger != body.trigger ||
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
    // Exact comparison works because the synced values were themselves read from the transform, so
    // an unmoved body matches.
    if (position == body.syncedPosition && rotation == body.syncedRotation)
        return;
    body.syncedPosition = position;
    body.syncedRotation = rotation;
    body.object->setWorldTransform(ShapePose(body, position, rotation));
    // A dynamic body is teleported, so both poses jump together. A kinematic rigid body keeps its
    // older interpolation pose, from which Bullet works out its velocity.
    if (body.motion == Motion::Dynamic) {
        body.object->setInterpolationWorldTransform(body.object->getWorldTransform());
        body.rigid->activate(true);
    }
    // The box must be refreshed before Moved, which copies it into the scenery tree.
    _world->updateSingleAabb(body.object.get());
    _crowdObstacles->Moved(body);
}

void PhysicsWorld::SyncAll() {
    for (auto& body : _bodies) Sync(*body);
}

// Compares poses, not settings: a collider resized between steps is queried at its old size until
// the next FixedStep.
void PhysicsWorld::SyncPoses() {
    if (_posesSyncedAt == Transform::changes())
        return;
    for (auto& body : _bodies) SyncPose(*body);
    _posesSyncedAt = Transform::changes();
}

void PhysicsWorld::ApplyForces(float step) {
    for (auto& body : _bodies) {
        if (body->motion != Motion::Dynamic)
            continue;
        // SyncAll has just rebuilt bodies whose driving rigid body changed, so a Dynamic body has
        // one here.
        Rigidbody* rigidbody = body->rigidbody.Get();
        body->rigid->setGravity(rigidbody->useGravity ? ToBt(_gravity) : btVector3(0, 0, 0));
        // An acceleration of 10 over a step of 0.02 adds 0.2 units per second.
        if (const Vec3 a = rigidbody->TakeAcceleration(); a != Vec3(0))
            body->rigid->setLinearVelocity(body->rigid->getLinearVelocity() + ToBt(a * step));
        // Saved before the solver alters it, so MakeEvent can report how fast the bodies met.
        body->velocityBefore = FromBt(body->rigid->getLinearVelocity());
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& body : _bodies) {
        if (body->motion != Motion::Dynamic)
            continue;
        const btTransform& pose = body->rigid->getWorldTransform();
        const Quat rotation = FromBt(pose.getRotation());
        // Undoes ShapePose. With center (0, 1, 0), scale 2 and no rotation, a Bullet origin at y 5
        // puts the object at y 3.
        const Vec3 position = FromBt(pose.getOrigin()) - rotation * (body->center * body->scale);
        Transform& t = body->collider->transform();
        t.SetPositionAndRotation(position, rotation);
        // Read back instead of copied, since the transform may round what it was given and
        // SyncPose would then see a false move.
        body->syncedPosition = t.position();
        body->syncedRotation = t.rotation();
    }
}

void PhysicsWorld::FixedStep(float step) {
    SyncAll();
    // WriteBack may move transforms after this, so the next query walks the bodies again and picks
    // up further colliders that ride along.
    _posesSyncedAt = Transform::changes();
    ApplyForces(step);
    // With zero substeps Bullet advances once by exactly this step instead of dividing the time
    // itself.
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
        // Finds the contact with the smallest distance, negative meaning overlap. Of 0.02, -0.01
        // and 0.004 the first is over the limit and the second wins.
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
    // Sorting puts duplicates of a pair side by side and leaves _touching in order, as next step's
    // binary search requires.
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
    // Keeps all touching pairs, not just new ones, so a pair is reported again only after a step
    // apart.
    _previous.swap(_touching);
}

PhysicsWorld::Event PhysicsWorld::MakeEvent(const Touch& touch) const {
    Event e{Ref<Collider>(touch.a->collider),
            Ref<Collider>(touch.b->collider),
            touch.a->trigger || touch.b->trigger,
            {},
            {}};
    // Bodies that are not dynamic count as still: A falling at (0, -5, 0) onto a floor gives A (0,
    // -5, 0) and B (0, 5, 0).
    const Vec3 va = touch.a->motion == Motion::Dynamic ? touch.a->velocityBefore : Vec3(0);
    const Vec3 vb = touch.b->motion == Motion::Dynamic ? touch.b->velocityBefore : Vec3(0);
    // Bullet's normal points from B towards A, so it faces A as it is and is negated for B.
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
        // Fetched only now, because the handlers run for the first side may have destroyed this
        // collider.
        if (Collider* b = e.b.Get())
            DeliverTo(*b, e.a, e.trigger, e.contactForB);
    }
    // Gives the emptied buffer back so its memory is reused, unless events were queued meanwhile.
    events.clear();
    if (_events.empty())
        _events.swap(events);
}

}  // namespace ff

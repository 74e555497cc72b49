#pragma once
// A small physics stage made in code: an engine with a physics world, one scene built by the
// test, and helpers for the objects the tests keep making.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff::test {

// Writes down every trigger and contact event its object receives.
class EventLog : public Component {
public:
    struct Entry {
        bool trigger;
        std::string otherName;
        std::string otherTag;
        Contact contact;
    };
    void OnTriggerEnter(Collider& other) override {
        entries.push_back({true, other.object().name(), other.object().tag(), {}});
    }
    void OnContact(const Contact& c) override {
        entries.push_back({false, c.otherObject->name(), c.otherObject->tag(), c});
    }
    int Count(bool trigger) const {
        int n = 0;
        for (const auto& e : entries) n += e.trigger == trigger ? 1 : 0;
        return n;
    }
    std::vector<Entry> entries;
};

class PhysicsScene : public ::testing::Test {
protected:
    void Load(std::function<void(Scene&)> build) {
        engine.scenes().RegisterScene("PhysicsTest", std::move(build));
        const Status loaded = engine.scenes().LoadSceneNow("PhysicsTest");
        ASSERT_TRUE(loaded) << loaded.error();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60.0);
    }
    SceneObject& Find(const std::string& path) { return *engine.scenes().active()->Find(path); }

    static SceneObject& Box(Scene& scene, const std::string& name, const Vec3& position, const Vec3& size,
                            bool trigger = false) {
        SceneObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return o;
    }
    // An upright fighter: a capsule 1.8 high with its feet at `feet`, moved by a character body.
    static SceneObject& Fighter(Scene& scene, const std::string& name, const Vec3& feet,
                                float radius = 0.4f) {
        SceneObject& o = scene.CreateObject(name);
        o.transform().SetPosition(feet);
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.radius = radius;
        capsule.height = 1.8f;
        capsule.center = Vec3(0, 0.9f, 0);
        o.AddComponent<CharacterBody>();
        return o;
    }

    Engine engine;
    PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();
};

}  // namespace ff::test

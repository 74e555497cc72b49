#pragma once
// A 40 x 40 stage for navigation tests: a floor with its top at y = 0, a wall across the middle
// (z = 0, from x = -20 to x = 12, so the way round is past x = 12), and a platform at z = 30
// that no walk reaches.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff::test {

class NavStage : public ::testing::Test {
protected:
    static void BuildStage(Scene& s) {
        s.CreateObject("Surface").AddComponent<NavMeshSurface>();
        Box(s, "Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
        Box(s, "Wall", Vec3(-4, 1.5f, 0), Vec3(32, 3, 0.5f));
        Box(s, "Island", Vec3(0, -0.5f, 30), Vec3(6, 1, 6));
    }
    static SceneObject& Box(Scene& s, const std::string& name, const Vec3& at, const Vec3& size) {
        SceneObject& o = s.CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }
    static NavAgent& Agent(Scene& s, const std::string& name, const Vec3& at) {
        SceneObject& o = s.CreateObject(name);
        o.transform().SetPosition(at);
        return o.AddComponent<NavAgent>();
    }
    void Load(std::function<void(Scene&)> extra = {}) {
        engine.scenes().RegisterScene("NavTest", [extra](Scene& s) {
            BuildStage(s);
            if (extra)
                extra(s);
        });
        const Status loaded = engine.scenes().LoadSceneNow("NavTest");
        ASSERT_TRUE(loaded) << loaded.error();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60.0);
    }
    NavAgent& AgentNamed(const std::string& name) {
        return *engine.scenes().active()->Find(name)->GetComponent<NavAgent>();
    }
    static float Flat(const Vec3& a, const Vec3& b) { return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)); }

    Engine engine;
    NavSystem& nav = engine.AddSystem<NavSystem>();
};

}  // namespace ff::test

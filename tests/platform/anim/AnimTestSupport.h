#pragma once
// Shared pieces of the animation tests: an engine reading the test content, a small rig
// (Fighter with Arm/Hand, a Bar image and a Badge) and a component that records the events it gets.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"

namespace ff::test {

class TestHitData : public Asset {
    FF_TYPE(TestHitData, Asset)
public:
    static void Describe(TypeBuilder<TestHitData>& t);
    int damage = 0;
};

// Records the animation events it receives, in order.
class EventRecorder : public Component {
    FF_TYPE(EventRecorder, Component)
public:
    static void Describe(TypeBuilder<EventRecorder>& t);
    void Ping(int value) { calls.push_back("Ping " + std::to_string(value)); }
    void Hit(const TestHitData& hit) { calls.push_back("Hit " + std::to_string(hit.damage)); }
    void Late(float value) { calls.push_back("Late " + std::to_string(value)); }
    size_t Count(std::string_view prefix) const;

    std::vector<std::string> calls;
};

inline constexpr double kFrame = 1.0 / 60.0;

struct AnimFixture {
    AnimFixture() : engine(Engine::Options{.contentRoot = FISTFALL_TEST_DATA}) {
        engine.AddSystem<AnimationSystem>();
    }

    // A fighter rig under the persistent scene, its animator playing `controllerPath`.
    Animator& MakeFighter(const std::string& controllerPath = "anim/fighter.controller.json") {
        fighter = &engine.scenes().persistent().CreateObject("Fighter");
        SceneObject& arm = fighter->CreateChild("Arm");
        arm.CreateChild("Hand");
        fighter->CreateChild("Bar").AddComponent<Image>();
        fighter->CreateChild("Badge");
        recorder = &fighter->AddComponent<EventRecorder>();
        animator = &fighter->AddComponent<Animator>();
        animator->controller = std::dynamic_pointer_cast<AnimatorController>(
            engine.content().LoadAsset(controllerPath, AnimatorController::StaticType()));
        return *animator;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    Vec3 Arm() const { return fighter->Find("Arm")->transform().localPosition(); }

    Engine engine;
    SceneObject* fighter = nullptr;
    EventRecorder* recorder = nullptr;
    Animator* animator = nullptr;
};

}  // namespace ff::test

/*
 * Checks that activating a freshly loaded scene copes with OnCreate calls that change the scene's
 * objects on the way. Each test registers a scene whose first object moves itself out or destroys
 * its neighbour, loads it with LoadSceneNow, and then reads the created flag of a later object to
 * see whether activation still reached it.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

// Moves its object to the persistent scene as soon as it is created, as services do.
class Persister : public Component {
    FF_TYPE(Persister, Component)
public:
    void OnCreate() override { Engine::Current().scenes().DontDestroyOnLoad(object()); }
};
FF_REGISTER_TYPE(Persister)

// Destroys its next sibling while the scene is still being activated.
class SiblingBreaker : public Component {
    FF_TYPE(SiblingBreaker, Component)
public:
    void OnCreate() override {
        // Needs a sibling after this one, as the child pointer is used without a check; in the
        // test below that is Doomed.
        Engine::Current().DestroyImmediate(*object().parent()->child(object().SiblingIndex() + 1));
    }
};
FF_REGISTER_TYPE(SiblingBreaker)

struct Created : Component {
    FF_TYPE(Created, Component)
public:
    void OnCreate() override { created = true; }
    bool created = false;
};
FF_REGISTER_TYPE(Created)

TEST(ActivationWhileMoving, AnObjectMovedAwayDuringActivationDoesNotHideItsNextSibling) {
    Engine engine;
    engine.scenes().RegisterScene("menu", [](Scene& scene) {
        // Service must come before Menu: when it leaves, Menu moves up into its place, and a walk
        // by plain index would step over it.
        scene.CreateObject("Service").AddComponent<Persister>();
        scene.CreateObject("Menu").AddComponent<Created>();
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("menu"));
    EXPECT_TRUE(engine.scenes().FindObject("/Menu")->GetComponent<Created>()->created);
    EXPECT_EQ(engine.scenes().persistent().Find("/Service")->name(), "Service");
}

TEST(ActivationWhileMoving, AnObjectDestroyedDuringActivationIsSkippedSafely) {
    Engine engine;
    engine.scenes().RegisterScene("menu", [](Scene& scene) {
        scene.CreateObject("Breaker").AddComponent<SiblingBreaker>();
        scene.CreateObject("Doomed").AddComponent<Created>();
        scene.CreateObject("Survivor").AddComponent<Created>();
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("menu"));
    EXPECT_EQ(engine.scenes().FindObject("/Doomed"), nullptr);
    EXPECT_TRUE(engine.scenes().FindObject("/Survivor")->GetComponent<Created>()->created);
}

}  // namespace
}  // namespace ff

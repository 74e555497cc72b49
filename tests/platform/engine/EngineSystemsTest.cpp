// Finding an engine's systems by type: the answer follows systems as they are added and never
// outlives the engine that gave it.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"

namespace ff {
namespace {

class First : public EngineSystem {};
class Second : public EngineSystem {};
class SecondKind : public Second {};

TEST(EngineSystems, EachTypeFindsItsSystemAsSystemsAreAdded) {
    Engine engine;
    EXPECT_EQ(engine.GetSystem<First>(), nullptr);
    First& first = engine.AddSystem<First>();
    EXPECT_EQ(engine.GetSystem<First>(), &first);
    EXPECT_EQ(engine.GetSystem<Second>(), nullptr) << "asked before it came";
    SecondKind& second = engine.AddSystem<SecondKind>();
    EXPECT_EQ(engine.GetSystem<Second>(), &second) << "found by its base type";
    EXPECT_EQ(engine.GetSystem<SecondKind>(), &second);
    EXPECT_EQ(engine.GetSystem<First>(), &first);
}

TEST(EngineSystems, ANewEngineFindsOnlyItsOwnSystems) {
    const First* old = nullptr;
    {
        Engine engine;
        old = &engine.AddSystem<First>();
        ASSERT_EQ(engine.GetSystem<First>(), old);
    }
    Engine engine;
    EXPECT_EQ(engine.GetSystem<First>(), nullptr);
    const First& fresh = engine.AddSystem<First>();
    EXPECT_EQ(engine.GetSystem<First>(), &fresh);
}

}  // namespace
}  // namespace ff

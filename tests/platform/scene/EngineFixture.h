#pragma once
// A running engine with an empty active scene, the probe journal cleared and the debug log
// captured: the common start of the scene, time and engine tests.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Probe.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ff {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(Engine::Options{.contentRoot = FISTFALL_TEST_DATA "/content"}) {
        Journal().clear();
        engine.scenes().RegisterScene("Empty", [](Scene&) {});
        EXPECT_TRUE(engine.scenes().LoadSceneNow("Empty"));
    }

    Scene& scene() { return *engine.scenes().active(); }
    // A live object at the top of the active scene with one probe on it.
    ProbeComponent& AddProbe(const std::string& name) {
        return scene().CreateObject(name).AddComponent<ProbeComponent>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame();
    }
    bool LogHas(const std::string& part) const {
        for (const auto& line : log.Lines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    Engine engine;
    BufferSink log;
};

}  // namespace ff

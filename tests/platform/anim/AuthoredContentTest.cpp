#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "platform/content/Template.h"
#include "platform/fx/ParticleSimulation.h"
#include "platform/fx/ParticleSystem.h"

namespace ff::test {

TEST(AuthoredContent, ATemplateWiresAnimatorEventsCutSceneAndParticlesFromContent) {
    AnimFixture f;
    f.engine.AddSystem<ParticleSimulation>();
    auto brawlerTemplate = f.engine.content().LoadTemplate("anim/brawler.json");
    SceneObject* brawler =
        Spawn(*brawlerTemplate, Vec3(0), Quat(1, 0, 0, 0), &f.engine.scenes().persistent().root());
    ASSERT_NE(brawler, nullptr);
    auto* recorder = brawler->GetComponent<EventRecorder>();
    EXPECT_EQ(brawler->Find("Sparks")->GetComponent<ParticleSystem>()->particleCount(), 8);
    f.Frames(150);
    // Clip events at 0.2 (Event3), 0.3 (Event2, an empty hook), 0.4 (Event1); the cut-scene's
    // signal at 0.5 and its end at 2.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Ping 30", "Ping 10", "Ping 5", "Ping 99"}));
    EXPECT_EQ(brawler->Find("Sparks"), nullptr);  // destroyed when its burst died out
}

}  // namespace ff::test

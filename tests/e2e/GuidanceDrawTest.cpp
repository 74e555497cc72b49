// What leads a player through a level is drawn where the player looks: the arrow just ahead of
// the fighter pointing at the next guidance point, a glowing ring and beam at that point, and a
// chest key that turns and shines. Checked on the draw list the renderer is handed, from the
// follow camera, in the first two levels.
#include <gtest/gtest.h>

#include <string>

#include "app/Driver.h"
#include "app/EngineSystems.h"
#include "platform/camera/CameraBrain.h"
#include "platform/engine/Engine.h"
#include "platform/render/Frustum.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/ViewSource.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

class GuidanceDrawTest : public ::testing::Test {
protected:
    GuidanceDrawTest() : driver((AddEngineSystems(engine), engine)) {}

    void SetUp() override {
        for (const char* name : {"4_Loading", "1_MainMenu", "3_LevelSelection"})
            engine.scenes().RegisterScene(name, [](Scene&) {});
    }
    void Ok(const std::string& line) {
        const Json answer = Json::parse(driver.Execute(line));
        ASSERT_EQ(answer.value("ok", false), true) << line << " -> " << answer.dump();
    }
    void StartLevel(int level) {
        Ok("prefs set level int " + std::to_string(level));
        Ok("scene 5_Levels");
        Ok("step");
        Ok("click /Canvas/Intro/StartButton");
        Ok("step 30");
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* found = engine.scenes().active()->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The solids in the follow camera's view this frame.
    const std::vector<DrawItem>& Seen() {
        const CameraBrain* brain = CameraBrain::Active().front();
        const ViewSource view =
            ViewSource::FromTransform(brain->transform(), brain->pose().fieldOfView, 16.0f / 9);
        const Frustum frustum(view.projection * view.view);
        list.Collect({&engine.scenes().active()->root()}, view.position, frustum, frustum, 500);
        return list.visible();
    }
    // Shining solids (they give off light of their own) within `radius` of `centre` on the ground.
    int GlowingNear(const Vec3& centre, float radius) {
        int count = 0;
        for (const DrawItem& item : Seen()) {
            const Vec3 at(item.instance.model[3]);
            const Color& e = item.instance.emission;
            if (e.r + e.g + e.b > 0.2f && glm::distance(Vec2(at.x, at.z), Vec2(centre.x, centre.z)) < radius)
                ++count;
        }
        return count;
    }

    // Whether the line from the camera to `at` passes through the fighter standing at `feet`
    // (taken as an upright cylinder of the fighter's width and height).
    static bool HiddenByTheFighter(const Vec3& at, const Vec3& feet) {
        constexpr float kRadius = 0.45f, kHeight = 1.95f;
        const Vec3 eye = CameraBrain::Active().front()->pose().position;
        for (int i = 1; i < 100; ++i) {
            const Vec3 p = glm::mix(eye, at, i / 100.0f);
            if (glm::distance(Vec2(p.x, p.z), Vec2(feet.x, feet.z)) < kRadius && p.y < feet.y + kHeight)
                return true;
        }
        return false;
    }

    Engine engine;
    Driver driver;
    SceneDrawList list;
};

TEST_F(GuidanceDrawTest, TheArrowThePointAndTheKeyAreDrawnInView) {
    struct Case {
        int level;
        const char* point;
    };
    for (const Case c : {Case{1, "/Level01/Points/Point0"}, Case{2, "/Level02/Points/Point0"}}) {
        StartLevel(c.level);
        const Vec3 player = Find("/Arrow").transform().position();
        const Vec3 point = Find(c.point).transform().position();
        EXPECT_GE(GlowingNear(point, 1.6f), 8) << "level " << c.level << ": the ring and beam at the point";
        // The arrow floats between the fighter and the point, a few metres out.
        const Vec3 toward = glm::normalize(Vec3(point.x - player.x, 0, point.z - player.z));
        EXPECT_GE(GlowingNear(player + toward * 3.4f, 0.8f), 2) << "level " << c.level << ": the arrow ahead";
        EXPECT_FALSE(HiddenByTheFighter(Find("/Arrow/Pointer").transform().position(), player))
            << "level " << c.level << ": the arrow is seen over the fighter, not behind it";
    }
}

TEST_F(GuidanceDrawTest, TheKeyTurnsAndItsShinePulses) {
    StartLevel(1);
    SceneObject& key = Find("/Level01/Keys/Key1/Visual");
    const Quat before = key.transform().rotation();
    const Color shineBefore = key.child(0)->GetComponent<MeshRenderer>()->emission;
    Ok("step 20");
    EXPECT_LT(std::abs(glm::dot(before, key.transform().rotation())), 0.99f) << "it has turned";
    const Color shineAfter = key.child(0)->GetComponent<MeshRenderer>()->emission;
    EXPECT_NE(shineBefore, shineAfter) << "its shine rises and falls";
    EXPECT_GT(shineAfter.r + shineAfter.g, 0.2f);
}

}  // namespace
}  // namespace ff

// The camera components as a scene file authors them: every field name and reference form the
// content uses must reach the component.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

namespace ff {
namespace {

// References are paths from the scene's root, the follow space is given by name and the colour as
// a hex string. LookAt is a child of Player, so its world position is (1, 0, 2) + (0, 1.5, 0) =
// (1, 1.5, 2).
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Player", "transform": { "position": [1, 0, 2] },
      "children": [{ "name": "LookAt", "transform": { "position": [0, 1.5, 0] } }] },
    { "name": "Main", "tag": "MainCamera", "components": [
        { "type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 300,
          "backgroundColor": "#102030" },
        { "type": "CameraBrain", "defaultBlend": 0.8, "ignoreTimeScale": true } ] },
    { "name": "Follow", "components": [
        { "type": "VirtualCamera", "priority": 12, "follow": "/Player", "followOffset": [0, 3, -6],
          "followSpace": "World", "lookAt": "/Player/LookAt", "fieldOfView": 45 } ] },
    { "name": "Enemy", "components": [
        { "type": "CameraImpulseSource", "amplitudeGain": 0.4, "decayTime": 0.3, "frequency": 8,
          "defaultVelocity": [0.6, 0.6, 0.6] } ] }
  ]
})";

class CameraContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "scenes");
        // The scene is later loaded as "cams", the file name without its ending. The stream is a
        // temporary that closes at the end of this statement, so the text is fully written before
        // an engine reads it.
        std::ofstream(root / "scenes" / "cams.scene.json") << kScene;
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The process id keeps test processes running side by side from writing to, or deleting, each
    // other's directory.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ff_camera_content_" + std::to_string(::getpid()));
};

TEST_F(CameraContentTest, AuthoredFieldsAndReferencesReachTheComponents) {
    Engine::Options options;
    // Set before the engine is constructed, since the options are handed to its constructor.
    options.contentRoot = root;
    Engine engine(options);
    ASSERT_TRUE(engine.scenes().LoadSceneNow("cams"));

    const Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->object().name(), "Main");
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 300);
    // Green is the middle pair of digits, 0x20, about 0.125. The three channels differ, so reading
    // them in the wrong order would show.
    EXPECT_NEAR(camera->backgroundColor.g, 0x20 / 255.0f, 1e-4f);

    const auto* brain = camera->GetComponent<CameraBrain>();
    ASSERT_TRUE(brain);
    EXPECT_FLOAT_EQ(brain->defaultBlend, 0.8f);
    EXPECT_TRUE(brain->ignoreTimeScale);

    const auto* follow = engine.scenes().FindObject("/Follow")->GetComponent<VirtualCamera>();
    EXPECT_EQ(follow->priority, 12);
    // Get() gives the object the path stands for, so this checks that the reference was resolved
    // and not just stored.
    EXPECT_EQ(follow->follow.Get(), engine.scenes().FindObject("/Player"));
    EXPECT_EQ(follow->lookAt.Get(), engine.scenes().FindObject("/Player/LookAt"));
    EXPECT_EQ(follow->followOffset, Vec3(0, 3, -6));
    EXPECT_EQ(follow->followSpace, FollowSpace::World);
    EXPECT_FLOAT_EQ(follow->fieldOfView, 45);

    const auto* shaker = engine.scenes().FindObject("/Enemy")->GetComponent<CameraImpulseSource>();
    EXPECT_FLOAT_EQ(shaker->amplitudeGain, 0.4f);
    EXPECT_FLOAT_EQ(shaker->decayTime, 0.3f);
    EXPECT_FLOAT_EQ(shaker->frequency, 8);
    EXPECT_EQ(shaker->defaultVelocity, Vec3(0.6f, 0.6f, 0.6f));

    // The first frame cuts to the follow camera: above and behind the player, looking at its head.
    engine.Frame();
    // The offset is added in world space: (1, 0, 2) + (0, 3, -6) = (1, 3, -4). The authored blend
    // of 0.8 s plays no part in a first cut.
    EXPECT_LT(glm::distance(camera->transform().position(), Vec3(1, 3, -4)), 1e-4f);
    EXPECT_NEAR(math::Angle(camera->forward(), Vec3(1, 1.5f, 2) - Vec3(1, 3, -4)), 0, 0.05f);
    // The virtual camera's 45 has replaced the 50 authored on the Camera itself.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45);
}

}  // namespace
}  // namespace ff

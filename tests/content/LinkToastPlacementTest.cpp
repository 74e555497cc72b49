// The link note of the screens with link buttons is drawn over everything else there: a canvas
// draws its children in order, so the note must be the canvas's last child.
#include <gtest/gtest.h>

#include <string>

#include "app/EngineSystems.h"
#include "menus/LinkToast.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace ff {
namespace {

TEST(LinkToastPlacementTest, EveryScreenWithLinksDrawsItsLinkNoteOnTop) {
    for (const char* scene : {"1_MainMenu", "5_Levels"}) {
        SCOPED_TRACE(scene);
        Engine engine;
        AddEngineSystems(engine);
        for (const char* name : {"4_Loading", "3_LevelSelection"})
            engine.scenes().RegisterScene(name, [](Scene&) {});
        ASSERT_TRUE(engine.scenes().LoadSceneNow(scene));
        const SceneObject* canvas = engine.scenes().FindObject("/Canvas");
        ASSERT_NE(canvas, nullptr);
        ASSERT_GT(canvas->childCount(), 1u);
        const SceneObject* last = canvas->child(canvas->childCount() - 1);
        EXPECT_NE(last->GetComponent<LinkToast>(), nullptr) << "last on the canvas is " << last->name();
    }
}

}  // namespace
}  // namespace ff

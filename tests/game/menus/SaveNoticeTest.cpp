// The notice that progress could not be saved, in the game's own menu scene: it shows while the
// store's commits fail, stays across scene loads, and goes once a save succeeds.
#include <gtest/gtest.h>

#include "app/Driver.h"
#include "app/EngineSystems.h"
#include "menus/SaveNotice.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace ff {
namespace {

constexpr std::string_view kNotice = "active /DontDestroyOnLoad/Services/SaveNotice/Notice";

class SaveNoticeTest : public test::PrefsDirTest {
protected:
    void SetUp() override {
        PrefsDirTest::SetUp();
        AddEngineSystems(engine);
        engine.SetPrefs(OpenStore());
        ASSERT_EQ(Run("scene 1_MainMenu")["ok"], true);
    }
    Json Run(std::string_view line) { return Json::parse(driver.Execute(line)); }
    bool NoticeShown() {
        const Json answer = Run(kNotice);
        EXPECT_EQ(answer["ok"], true) << answer.dump();
        return answer.value("value", false);
    }

    Engine engine;
    Driver driver{engine};
};

TEST_F(SaveNoticeTest, ShowsWhileSavingFailsAndGoesOnceASaveSucceeds) {
    EXPECT_FALSE(NoticeShown());
    {
        // Another program holding the write lock makes every commit fail, as a full disk does.
        test::RawDb blocker(dbPath);
        blocker.Exec("BEGIN IMMEDIATE");
        engine.prefs().SetInt("coins", 40);
        Run("step 2");
        EXPECT_TRUE(NoticeShown());
        ASSERT_EQ(Run("scene 3_LevelSelection")["ok"], true);
        EXPECT_TRUE(NoticeShown()) << "the notice persists across scene loads";
        blocker.Exec("ROLLBACK");
    }
    Run("step 2");
    EXPECT_FALSE(NoticeShown());
    test::RawDb raw(dbPath, SQLITE_OPEN_READONLY);
    EXPECT_EQ(raw.Text("SELECT value FROM preferences WHERE key = 'coins'"), "40");
}

}  // namespace
}  // namespace ff

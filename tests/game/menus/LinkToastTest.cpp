/*
 * Checks the note shown when the game opens a link: a brief toast if a browser starts, or a window
 * with the address to copy if none does. The opener is replaced, so no real browser runs and each
 * test decides the outcome through browserStarts. Tests open a link, run frames and look at which
 * part of the note is visible.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/LinkToast.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Clipboard.h"
#include "platform/services/ExternalLink.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

// The shipped link note on a menu's canvas, with a browser that starts or not as a test needs.
class LinkToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("Menu", [](Scene& scene) {
            const auto toast = Engine::Current().content().LoadTemplate("templates/ui/link_toast.json");
            Spawn(*toast, Vec3(0), Quat(1, 0, 0, 0), &scene.CreateObject("Canvas"))->SetName("LinkToast");
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("Menu"));
        engine.Frame();
        // The tests work through this static instance, so the spawned note must have set it by
        // now.
        ASSERT_NE(LinkToast::Instance, nullptr);
        // browserStarts is read at each call, so a test may flip it between two links. The lambda
        // holds this fixture's address, which is why TearDown has to remove it.
        ExternalLink::SetOpener([this](const std::string&) { return browserStarts; });
    }
    void TearDown() override { ExternalLink::SetOpener(nullptr); }
    bool Shown(const std::string& path) {
        // Looks at the whole chain of parents, so a part inside a hidden window counts as not
        // shown.
        return engine.scenes().FindObject("/Canvas/LinkToast/" + path)->activeInHierarchy();
    }
    void Seconds(double s) {
        // Converts at 60 frames a second. Adding 0.5 rounds to the nearest frame, so a product
        // just below 126 for 2.1 seconds does not lose one.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Frame();
    }
    Engine engine;
    bool browserStarts = true;
};

TEST_F(LinkToastTest, AStartedBrowserGetsAShortNoteThatGoesAway) {
    LinkToast::Open("https://a.example/rate");
    engine.Frame();
    EXPECT_TRUE(Shown("Toast"));
    EXPECT_FALSE(Shown("Fallback"));
    Seconds(2.1);
    EXPECT_FALSE(Shown("Toast"));
    EXPECT_FALSE(Shown("Fallback"));
}

TEST_F(LinkToastTest, NoBrowserShowsTheAddressAndAClickCopiesIt) {
    browserStarts = false;
    LinkToast::Open("https://a.example/privacy policy");
    engine.Frame();
    EXPECT_FALSE(Shown("Toast"));
    ASSERT_TRUE(Shown("Fallback"));
    // The space must be escaped as %20 both in the label and in the copied text.
    const std::string address = "https://a.example/privacy%20policy";
    EXPECT_EQ(engine.scenes()
                  .FindObject("/Canvas/LinkToast/Fallback/Window/Address/Label")
                  ->GetComponent<Text>()
                  ->text,
              address);
    // The copied mark may appear only after the press below.
    EXPECT_FALSE(Shown("Fallback/Window/Copied"));
    EXPECT_TRUE(engine.scenes()
                    .FindObject("/Canvas/LinkToast/Fallback/Window/Address")
                    ->GetComponent<Button>()
                    ->Press());
    EXPECT_EQ(Clipboard::LastText(), address);
    EXPECT_TRUE(Shown("Fallback/Window/Copied"));
    EXPECT_TRUE(engine.scenes()
                    .FindObject("/Canvas/LinkToast/Fallback/Window/CloseButton")
                    ->GetComponent<Button>()
                    ->Press());
    EXPECT_FALSE(Shown("Fallback"));
}

TEST_F(LinkToastTest, ABrowserThatFailsLaterStillBringsUpTheAddress) {
    // The outcome is still open when the note appears, so the toast shows first; settling it as
    // failed must swap in the address by the next frame.
    const LinkStart start(LinkStart::State::Pending, "https://a.example/more");
    LinkToast::Instance->Show(start);
    Seconds(0.5);
    EXPECT_TRUE(Shown("Toast"));
    start.Settle(false);
    engine.Frame();
    EXPECT_FALSE(Shown("Toast"));
    EXPECT_TRUE(Shown("Fallback"));
}

TEST_F(LinkToastTest, AFailedLinkAfterAGoodOneShowsOnlyTheFailedAddress) {
    LinkToast::Open("https://a.example/good");
    browserStarts = false;
    // Both links are opened before a frame runs, so the failure has to replace the toast of the
    // first one. Text that is no address is shown as given, spaces included.
    LinkToast::Open("not a link");
    engine.Frame();
    EXPECT_TRUE(Shown("Fallback"));
    EXPECT_EQ(engine.scenes()
                  .FindObject("/Canvas/LinkToast/Fallback/Window/Address/Label")
                  ->GetComponent<Text>()
                  ->text,
              "not a link");
}

}  // namespace
}  // namespace ff

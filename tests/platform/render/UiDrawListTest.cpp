/*
 * Builds a small HUD scene and checks the flat list of draw commands that UiDrawList makes from
 * it: their order, their scaling to the screen, and the tints and sizes given by buttons and panel
 * animation. SetUp loads the scene, tests may then alter its objects, and Command collects the
 * list and picks out one entry by object path and kind. Each lookup collects again, so it reflects
 * the scene as it is at that moment. Expected positions are worked out in a 1920 x 1080 reference
 * area with the origin at the bottom left.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/PanelAnimation.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace ff {
namespace {

// Two canvases, created in the opposite order to their sort order, holding a panel with a
// label, a child, an inactive child, and buttons in each look.
class UiDrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene("hud", [](Scene& scene) {
            // Top is created first but has the higher sort order, so creation order and drawing
            // order disagree and the order test can tell them apart.
            SceneObject& top = scene.CreateObject("Top");
            top.AddComponent<Canvas>().sortOrder = 5;
            Element(top, "Banner", {960, 540}, {400, 200}).AddComponent<Image>();

            SceneObject& hud = scene.CreateObject("Hud");
            hud.AddComponent<Canvas>().sortOrder = 0;
            // Centre (300, 900) and size 400 x 200 put the panel's lower corner at (100, 800), the
            // figures the layout test scales.
            SceneObject& panel = Element(hud, "Panel", {300, 900}, {400, 200});
            Image& image = panel.AddComponent<Image>();
            image.cornerRadius = 20;
            image.outlineWidth = 4;
            image.edgeFade = 30;
            // The panel carries both an image and a text, so one path yields two commands and
            // lookups must also name the kind.
            panel.AddComponent<Text>().text = "Panel";
            // Measured from the panel's own lower corner at (100, 800), so the child's centre is
            // (200, 850) on the canvas.
            Element(panel, "Child", {100, 50}, {100, 50}).AddComponent<Image>();
            SceneObject& hidden = Element(panel, "Hidden", {0, 0}, {10, 10});
            hidden.AddComponent<Image>();
            // An inactive element must produce no command; "Hidden" is absent from the expected
            // order.
            hidden.SetActive(false);
            Element(hud, "Pressed", {1500, 200}, {200, 200}).AddComponent<Image>().color = {1, 0.5f, 0.25f,
                                                                                            1};
            scene.Find("/Hud/Pressed")->AddComponent<Button>().pressed = true;
            SceneObject& locked = Element(hud, "Locked", {1700, 200}, {200, 200});
            locked.AddComponent<Image>().color = {1, 0, 0, 1};
            locked.AddComponent<Button>().interactable = false;
            // The label has no Button of its own, so any fading it shows must come from its
            // parent.
            Element(locked, "Label", {100, 100}, {200, 200}).AddComponent<Text>().text = "Locked";
        });
        ASSERT_TRUE(engine.scenes().LoadSceneNow("hud"));
    }
    // An element placed by its centre from the parent's bottom-left, in reference pixels.
    static SceneObject& Element(SceneObject& parent, std::string name, Vec2 centre, Vec2 size) {
        SceneObject& o = parent.CreateChild(std::move(name));
        auto& rect = o.AddComponent<RectTransform>();
        // With both anchors on the same point the rectangle doesn't stretch with its parent, and
        // sizeDelta is its full size.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        return o;
    }
    // Collects the whole scene for the given screen size. The returned commands belong to the
    // fixture's list, and the next call replaces them.
    const std::vector<UiCommand>& Collect(Vec2 screen) {
        list.Collect({&engine.scenes().active()->root()}, screen);
        return list.commands();
    }
    // The result refers into the list, so finish reading one command before asking for another;
    // the tests below keep to that order.
    const UiCommand& Command(Vec2 screen, const std::string& path, UiCommand::Kind kind) {
        for (const UiCommand& c : Collect(screen))
            if (c.source->Path() == path && c.kind == kind)
                return c;
        ADD_FAILURE() << "no command for " << path;
        // Static, so the reference stays valid after return. ADD_FAILURE has already failed the
        // test but doesn't stop it, so the caller still needs a command to read.
        static const UiCommand none;
        return none;
    }
    Engine engine;
    UiDrawList list;
};

// Hud comes before Top by sort order. Within Hud each element gives its image, then its text, then
// its children, and the next sibling follows only after that whole subtree.
TEST_F(UiDrawListTest, CanvasesBySortOrderThenImageTextAndChildrenInHierarchyOrder) {
    std::vector<std::string> order;
    for (const UiCommand& c : Collect({1920, 1080}))
        order.push_back(c.source->name() + (c.kind == UiCommand::Kind::Label ? ":text" : ":image"));
    const std::vector<std::string> expected = {"Panel:image",  "Panel:text", "Child:image", "Pressed:image",
                                               "Locked:image", "Label:text", "Banner:image"};
    EXPECT_EQ(order, expected);
}

TEST_F(UiDrawListTest, LayoutScalesTheReferenceAreaToFitAnyScreen) {
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 offset;
    };
    // The scale is the smaller of width / 1920 and height / 1080. A 2560 x 1080 screen gives
    // min(1.33, 1) = 1, and 1080 x 1080 gives min(0.5625, 1) = 0.5625, which puts the panel's
    // lower corner at (56.25, 450).
    const Case cases[] = {
        {{1920, 1080}, 1, {0, 0}},
        {{1280, 720}, 2.0f / 3, {0, 0}},
        // Other shapes keep the scale that fits the reference area and widen or heighten the
        // canvas, so an element anchored to the bottom-left corner stays in it.
        {{2560, 1080}, 1, {0, 0}},
        {{1080, 1080}, 0.5625f, {0, 0}},
    };
    for (const Case& c : cases) {
        const UiCommand& panel = Command(c.screen, "/Hud/Panel", UiCommand::Kind::Panel);
        EXPECT_NEAR(panel.rect.min.x, c.offset.x + 100 * c.scale, 1e-3) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(panel.rect.min.y, c.offset.y + 800 * c.scale, 1e-3) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(panel.rect.size().x, 400 * c.scale, 1e-3);
        EXPECT_NEAR(panel.cornerRadius, 20 * c.scale, 1e-3);
        EXPECT_NEAR(panel.outlineWidth, 4 * c.scale, 1e-3);
        EXPECT_NEAR(panel.edgeFade, 30 * c.scale, 1e-3);
        // SetUp sets no font size, so 36 is the size a Text starts with. This lookup collects
        // again, so it comes after the last use of panel.
        EXPECT_NEAR(Command(c.screen, "/Hud/Panel", UiCommand::Kind::Label).pixelSize, 36 * c.scale, 1e-3);
    }
}

// The unpressed red is 1, so the drawn red equals the shade itself, while green starts at 0.5. The
// width shrinks but the centre must stay at (1500, 200).
TEST_F(UiDrawListTest, PressedButtonsDarkenAndShrinkAboutTheirCentre) {
    const UiCommand& pressed = Command({1920, 1080}, "/Hud/Pressed", UiCommand::Kind::Panel);
    EXPECT_NEAR(pressed.color.r, UiDrawList::kPressedShade, 1e-5);
    EXPECT_NEAR(pressed.color.g, 0.5f * UiDrawList::kPressedShade, 1e-5);
    EXPECT_NEAR(pressed.rect.size().x, 200 * UiDrawList::kPressedScale, 1e-3);
    EXPECT_NEAR(pressed.rect.center().x, 1500, 1e-3);
    EXPECT_NEAR(pressed.rect.center().y, 200, 1e-3);
}

// The image is pure red, so equal channels can only come from removing the colour; an image that
// was already grey would prove nothing.
TEST_F(UiDrawListTest, ButtonsThatAreNotInteractableTurnGreyAndFadeWithTheirLabels) {
    const UiCommand& locked = Command({1920, 1080}, "/Hud/Locked", UiCommand::Kind::Panel);
    EXPECT_FLOAT_EQ(locked.color.r, locked.color.g);
    EXPECT_FLOAT_EQ(locked.color.g, locked.color.b);
    EXPECT_NEAR(locked.color.a, UiDrawList::kDisabledAlpha, 1e-5);
    EXPECT_NEAR(Command({1920, 1080}, "/Hud/Locked/Label", UiCommand::Kind::Label).color.a,
                UiDrawList::kDisabledAlpha, 1e-5);
}

TEST_F(UiDrawListTest, AnImageWithAPictureIsDrawnAsThePictureTintedLikeAnyImage) {
    // The tile is added to the loaded scene, under the locked button, so the next collection must
    // pick it up and fade it along with its parent.
    SceneObject& locked = *engine.scenes().active()->Find("/Hud/Locked");
    Image& tile = Element(locked, "Tile", {100, 100}, {160, 90}).AddComponent<Image>();
    tile.picture = "assets/pictures/level01.png";
    const UiCommand& picture = Command({1920, 1080}, "/Hud/Locked/Tile", UiCommand::Kind::Picture);
    ASSERT_NE(picture.picture, nullptr);
    EXPECT_EQ(*picture.picture, "assets/pictures/level01.png");
    EXPECT_NEAR(picture.rect.size().x, 160, 1e-3);
    EXPECT_NEAR(picture.color.a, UiDrawList::kDisabledAlpha, 1e-5) << "a locked tile's picture fades with it";
    // An image without a picture stays a Panel command with a null picture pointer, so code that
    // draws commands must check the kind or the pointer first.
    EXPECT_EQ(Command({1920, 1080}, "/Hud/Locked", UiCommand::Kind::Panel).picture, nullptr);
}

TEST_F(UiDrawListTest, PanelAnimationFadesAndPopsItsSubtreeInRealTime) {
    SceneObject* panel = engine.scenes().FindObject("/Hud/Panel");
    auto& animation = panel->AddComponent<PanelAnimation>();
    animation.fadeSeconds = 0.5f;
    animation.popFrom = 0.5f;
    animation.popSeconds = 0.5f;
    // The first lookup comes before any frame has run, so it sees the very start of the entrance:
    // alpha 0 and scale 0.5.
    animation.Play();
    const UiCommand& start = Command({1920, 1080}, "/Hud/Panel/Child", UiCommand::Kind::Panel);
    EXPECT_NEAR(start.color.a, 0, 1e-5);
    // The child, laid out centred on (200, 850), shrinks toward the panel's centre (300, 900).
    EXPECT_NEAR(start.rect.center().x, 250, 1e-3);
    // Scaling by 0.5 about (300, 900) halves the child's distance from it: 300 - 100 * 0.5 = 250
    // and 900 - 50 * 0.5 = 875.
    EXPECT_NEAR(start.rect.center().y, 875, 1e-3);
    EXPECT_NEAR(start.rect.size().x, 50, 1e-3);
    engine.clock().SetTimeScale(0);  // game time stopped: the entrance still plays
    // Fifteen frames of 1/60 s make 0.25 s, half of the 0.5 s fade, hence an alpha near 0.5. One
    // frame moves the fade by about 0.033, more than the tolerance of 0.02, so the frame count
    // matters.
    for (int i = 0; i < 15; ++i) engine.Frame(1.0 / 60);
    const UiCommand& mid = Command({1920, 1080}, "/Hud/Panel", UiCommand::Kind::Panel);
    EXPECT_NEAR(mid.color.a, 0.5f, 0.02f);
    EXPECT_GT(animation.ScaleAt(0.4), 1.0f) << "the pop overshoots before settling";
    // Thirty more frames bring the total to 0.75 s, past both 0.5 s durations, so the child must
    // be back at its laid-out size and place with full alpha.
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    const UiCommand& end = Command({1920, 1080}, "/Hud/Panel/Child", UiCommand::Kind::Panel);
    EXPECT_NEAR(end.color.a, 1, 1e-5);
    EXPECT_NEAR(end.rect.size().x, 100, 1e-3);
    EXPECT_NEAR(end.rect.center().x, 200, 1e-3);
    EXPECT_NEAR(end.rect.center().y, 850, 1e-3);
}

}  // namespace
}  // namespace ff

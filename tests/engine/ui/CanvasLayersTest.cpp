// Nested canvases that override sorting, drawn and hit as layers of their own, and the open Dropdown
// list that rides on one above everything: drawn over the objects after it, taking the taps on it, with
// a blocker behind it that closes it on a tap beside it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/ReferenceImage.h"
#include "tests/engine/ui/EventSystemTestSupport.h"

using engine::GameObject;

namespace {

// Shrinks the screen to 64 x 48 so that positions can be given in small whole pixels. The
// resolution is static state, so the destructor sets 1280 x 720 for whatever runs next in the
// process.
class CanvasLayersTest : public EventSystemFixture {
protected:
    CanvasLayersTest() { engine::Screen::SetResolution(64, 48); }
    ~CanvasLayersTest() override { engine::Screen::SetResolution(1280, 720); }

    // Adds a button whose clicks are logged in `clicks`. The name is captured by value when the
    // listener is made, so a later renaming would not change what is logged.
    engine::Button& ButtonOn(GameObject& go) {
        auto& button = go.AddComponent<engine::Button>();
        button.onClick->AddListener([this, name = go.name()] { clicks.push_back(name); });
        return button;
    }
    // Draws the screen anew on each call, so a changed colour or sorting order shows without
    // running a world frame first.
    engine::Color At(int x, int y) {
        const engine::RenderTexture& screen = engine::FrameRenderer::Of(world.engine()).DrawScreen();
        return screen.GetPixel(x, y);
    }
    // Lets the world run on for three frames and another second after the tap, so the checks that
    // follow see the settled result.
    void Tap(float x, float y) {
        pointer.Tap(x, y);
        world.RunFrames(3);
        world.RunFor(1);
    }

    std::vector<std::string> clicks;
};

// The boxes overlap from x = 16 to 32: the pixel at x = 20 belongs to both and shows which is on
// top, while x = 40 lies in Later alone.
TEST_F(CanvasLayersTest, ANestedCanvasThatOverridesSortingIsDrawnAndHitByItsOrder) {
    GameObject& canvas = AddCanvas("Canvas");
    GameObject& raised = Box("Raised", canvas, 0, 0, 32, 48);
    raised.GetComponent<engine::Image>()->color = {0, 1, 0};
    ButtonOn(raised);
    GameObject& later = Box("Later", canvas, 16, 0, 48, 48);
    later.GetComponent<engine::Image>()->color = {1, 0, 0};
    ButtonOn(later);
    world.RunFrame();
    EXPECT_EQ(At(20, 20), (engine::Color{1, 0, 0, 1})) << "a later sibling is on top";
    EXPECT_EQ(TopAt(20, 20), "Later");
    auto& layer = raised.AddComponent<engine::Canvas>();
    // The order has no effect until overrideSorting is set, which the next check confirms.
    layer.sortingOrder = 1;
    EXPECT_EQ(At(20, 20), (engine::Color{1, 0, 0, 1})) << "without overriding sorting it is part of its parent";
    layer.overrideSorting = true;
    EXPECT_EQ(At(20, 20), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(At(40, 20), (engine::Color{1, 0, 0, 1}));
    // The tap must reach the box that is drawn on top, and only that one, though Later covers the
    // same point.
    Tap(20, 20);
    EXPECT_EQ(clicks, std::vector<std::string>{"Raised"});
    layer.sortingOrder = -1;  // under its own root canvas now
    EXPECT_EQ(At(20, 20), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(TopAt(20, 20), "Later");
}

// A dropdown at the top with a list of three items opening downwards, a red cover made after it over
// the lower half of the screen, and a button beside the dropdown.
class OpenDropdownTest : public CanvasLayersTest {
protected:
    // The list spans y = 6 to 36, directly below the dropdown, in three rows of 10. The cover
    // reaches up to y = 30 and comes later among the siblings, so it would hide most of the list
    // if that had no layer of its own.
    OpenDropdownTest() {
        GameObject& canvas = AddCanvas("Canvas");
        GameObject& go = Box("Dropdown", canvas, 4, 36, 40, 10);
        go.GetComponent<engine::Image>()->color = {0.5f, 0.5f, 0.5f};
        GameObject& list = Box("Template", go, 4, 6, 40, 30);
        list.GetComponent<engine::Image>()->color = {0.2f, 0.2f, 0.6f};
        GameObject& content = Box("Content", list, 4, 6, 40, 30, false);
        GameObject& item = Box("Item", content, 4, 26, 40, 10);
        item.GetComponent<engine::Image>()->color = {0.9f, 0.9f, 0.9f};
        GameObject& label = Box("Item Label", item, 6, 26, 36, 10, false);
        auto& text = label.AddComponent<engine::Text>();
        text.SetFontSize(8);
        text.color = {0, 0, 0};
        dropdown = &go.AddComponent<engine::Dropdown>();
        dropdown->itemText = engine::Handle<engine::Text>(&text);
        dropdown->templateRect = engine::Handle<engine::RectTransform>(&static_cast<engine::RectTransform&>(list.transform()));
        dropdown->AddOptions(std::vector<std::string>{"A", "B", "C"});
        GameObject& cover = Box("Cover", canvas, 0, 0, 64, 30);
        cover.GetComponent<engine::Image>()->color = {1, 0, 0};
        ButtonOn(cover);
        GameObject& side = Box("Side", canvas, 50, 36, 14, 10);
        side.GetComponent<engine::Image>()->color = {0, 0.6f, 0};
        ButtonOn(side);
        world.RunFrame();
        // The point lies inside the dropdown's box, so each test starts with the list open.
        Tap(20, 40);
    }
    engine::Dropdown* dropdown = nullptr;
};

TEST_F(OpenDropdownTest, TheOpenListIsDrawnOverLaterObjects) {
    ASSERT_TRUE(dropdown->IsExpanded());
    // Draws first, so that screen() on the next line holds the current picture.
    engine::FrameRenderer::Of(world.engine()).DrawScreen();
    EXPECT_TRUE(reference::Matches("dropdown-open-over-sibling", engine::FrameRenderer::Of(world.engine()).screen()));
    EXPECT_NE(At(30, 11), (engine::Color{1, 0, 0, 1})) << "the third item, not the cover";
    // The list ends at x = 44, so this point lies beside it but still inside the cover.
    EXPECT_EQ(At(56, 10), (engine::Color{1, 0, 0, 1})) << "the cover beside the list; the blocker draws nothing";
}

// Height 11 is the middle of the third row, which spans 6 to 16, so the value becomes 2, counted
// from 0. The cover has a button at the same point, and the empty `clicks` shows that the tap did
// not fall through to it.
TEST_F(OpenDropdownTest, ATapOnACoveredItemChoosesItAndATapBesideTheListClosesIt) {
    Tap(30, 11);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_FALSE(dropdown->IsExpanded());
    // The message after << is evaluated only if the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(clicks.empty()) << clicks.front();
    Tap(20, 40);
    ASSERT_TRUE(dropdown->IsExpanded());
    // This tap is spent on closing the list; the side button gets nothing from it and answers only
    // the next one.
    Tap(57, 40);  // the side button, behind the blocker
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(clicks.empty()) << clicks.front();
    Tap(57, 40);
    EXPECT_EQ(clicks, std::vector<std::string>{"Side"}) << "with the list closed the button is reached again";
    EXPECT_EQ(world.engine().Find("Canvas/Blocker"), nullptr);
}

}  // namespace

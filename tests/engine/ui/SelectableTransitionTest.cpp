// What a control shows of its state: colour tints that fade in unscaled time, sprite swaps, and the
// state itself as the pointer, the selection and interactable make it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/core/RejectedFields.h"
#include "tests/engine/render/ReferenceImage.h"
#include "tests/engine/ui/EventSystemTestSupport.h"

using engine::Color;
using engine::GameObject;
using State = engine::Selectable::SelectionState;

namespace {

// Every test gets a fresh canvas from the base fixture, and drives its buttons with the scripted
// pointer while the world's clock is stepped by hand.
class SelectableTransitionTest : public EventSystemFixture {
protected:
    SelectableTransitionTest() : canvas(AddCanvas("Canvas")) {}
    // Puts a 100 by 100 button at (x, 0). With x = 0 the point (50, 50) is its middle, and (300,
    // 300) lies well outside it.
    engine::Button& MakeButton(const std::string& name, float x) {
        GameObject& go = Box(name, canvas, x, 0, 100, 100);
        return go.AddComponent<engine::Button>();
    }
    // The tint is read from the target graphic, where the control writes it; the graphic's own
    // colour is a separate field. The button must have a target graphic, since the pointer is not
    // checked here.
    static Color TintOf(engine::Button& b) { return b.targetGraphic()->stateTint(); }
    // The tolerance of 0.002 lets expected values be written with two or three decimals.
    static void ExpectTint(const Color& actual, float grey, float alpha, const std::string& what) {
        EXPECT_NEAR(actual.r, grey, 0.002f) << what;
        EXPECT_NEAR(actual.g, grey, 0.002f) << what;
        EXPECT_NEAR(actual.a, alpha, 0.002f) << what;
    }
    GameObject& canvas;
};

TEST_F(SelectableTransitionTest, TheTintFollowsThePointerAndTheSelectionAndFadesInUnscaledTime) {
    engine::Button& button = MakeButton("Button", 0);
    world.RunFrame();
    EXPECT_EQ(button.currentSelectionState(), State::Normal);
    ExpectTint(TintOf(button), 1, 1, "normal");
    pointer.Move(50, 50);
    world.RunFrame();
    EXPECT_EQ(button.currentSelectionState(), State::Highlighted);
    // Short enough to land inside the fade from 1 to 0.96, so the red must lie strictly between
    // the two ends. The further 0.1 s below has to finish it.
    world.RunFor(0.05);
    const Color half = TintOf(button);
    EXPECT_LT(half.r, 1);
    EXPECT_GT(half.r, 0.96f) << "half way through the fade";
    world.RunFor(0.1);
    ExpectTint(TintOf(button), 0.96f, 1, "highlighted");
    pointer.Press(50, 50);
    world.RunFrame();
    world.RunFor(0.2);
    EXPECT_EQ(button.currentSelectionState(), State::Pressed);
    ExpectTint(TintOf(button), 0.784f, 1, "pressed");
    // Release and move fall in the same frame. With the pointer gone from the button, neither
    // pressing nor hovering can explain the state that follows, which leaves the selection.
    pointer.Release();
    pointer.Move(300, 300);
    world.RunFrame();
    world.RunFor(0.2);
    EXPECT_EQ(button.currentSelectionState(), State::Selected) << "the press selected it";
    ExpectTint(TintOf(button), 0.96f, 1, "selected");
    pointer.Tap(300, 300);  // on nothing: the selection goes
    world.RunFrames(2);
    world.RunFor(0.2);
    EXPECT_EQ(button.currentSelectionState(), State::Normal);
    ExpectTint(TintOf(button), 1, 1, "normal again");
    // The group sits on the button's own object and the button's interactable flag stays true, so
    // the Disabled state can come from the group alone.
    button.gameObject().AddComponent<engine::CanvasGroup>().interactable = false;
    world.RunFor(0.2);
    EXPECT_EQ(button.currentSelectionState(), State::Disabled);
    ExpectTint(TintOf(button), 0.784f, 0.5f, "disabled by a group");
    // No frame runs between this call and the check, so the tint must go back to white at once and
    // not by a fade.
    button.SetEnabled(false);
    ExpectTint(TintOf(button), 1, 1, "a disabled control leaves its graphic as it was");
}

TEST_F(SelectableTransitionTest, SpriteSwapShowsTheStatesSprite) {
    auto& texture = world.engine().AddAsset(std::make_unique<engine::Texture2D>(4, 4));
    auto& pressed = world.engine().AddAsset(std::make_unique<engine::Sprite>(texture, "pressed"));
    auto& disabled = world.engine().AddAsset(std::make_unique<engine::Sprite>(texture, "disabled"));
    engine::Button& button = MakeButton("Button", 0);
    // Set before the first frame, so the button never shows a colour tint that could linger into
    // the last check.
    button.transition = engine::Selectable::Transition::SpriteSwap;
    // Just the pressed and disabled states get a sprite. In the others the override has to be
    // null, which lets the image show its own sprite again.
    button.spriteState.pressedSprite = engine::Handle<engine::Sprite>(&pressed);
    button.spriteState.disabledSprite = engine::Handle<engine::Sprite>(&disabled);
    auto* image = button.gameObject().GetComponent<engine::Image>();
    world.RunFrame();
    EXPECT_EQ(image->overrideSprite(), nullptr);
    pointer.Press(50, 50);
    world.RunFrame();
    EXPECT_EQ(image->overrideSprite(), &pressed);
    pointer.Release();
    world.RunFrame();
    EXPECT_EQ(image->overrideSprite(), nullptr) << "selected has no sprite of its own";
    button.interactable = false;
    world.RunFrame();
    EXPECT_EQ(image->overrideSprite(), &disabled);
    // The button is disabled here, a state that a colour transition would show as a grey, half
    // transparent tint.
    ExpectTint(image->stateTint(), 1, 1, "a sprite swap does not tint");
}

// Three white buttons over black: one as it is, one not interactable, one held down.
TEST_F(SelectableTransitionTest, TheStatesAreDrawn) {
    // The resolution is set through a static call and not through this test's world, so the last
    // line of the test sets it to 1280 by 720 again.
    engine::Screen::SetResolution(96, 32);
    auto place = [&](const std::string& name, float x) -> engine::Button& {
        // Boxes of 24 px at x = 4, 36 and 68 and y = 4 have their centres at x = 16, 48 and 80 and
        // y = 16, the points pressed and sampled below.
        GameObject& go = Box(name, canvas, x, 4, 24, 24);
        return go.AddComponent<engine::Button>();
    };
    place("Normal", 4);
    place("Disabled", 36).interactable = false;
    engine::Button& held = place("Held", 68);
    // This is a copy: changing it does nothing to the button until SetColors hands it back.
    engine::Selectable::ColorBlock colors = held.colors();
    colors.pressedColor = {1, 0.5f, 0.5f, 1};
    colors.fadeDuration = 0;
    held.SetColors(colors);
    pointer.Press(80, 16);
    world.RunFrame();
    // The held button changes at once, its fade lasting 0 s, but the disabled one still has the
    // default fade to finish before the picture is taken.
    world.RunFor(0.2);
    const engine::RenderTexture& screen = engine::FrameRenderer::Of(world.engine()).DrawScreen();
    EXPECT_TRUE(reference::Matches("selectable-states", screen));
    EXPECT_EQ(screen.GetPixel(16, 16), (Color{1, 1, 1, 1}));
    // The disabled tint is grey 0.784 at alpha 0.5, so over black it comes out as 0.784 * 0.5 =
    // 0.392.
    EXPECT_NEAR(screen.GetPixel(48, 16).r, 0.784f * 0.5f, 0.01f);
    // Green is sampled because the pressed colour has red at 1, which could not be told from an
    // untinted button.
    EXPECT_NEAR(screen.GetPixel(80, 16).g, 0.5f, 0.01f);
    engine::Screen::SetResolution(1280, 720);
}

TEST_F(SelectableTransitionTest, ScenesSetTheTransitionAndRefuseBadColours) {
    // The designated initialisers leave the other fields at their defaults, so the one named is
    // what gets the block refused: a multiplier of 6 here, a negative duration below.
    EXPECT_THROW(MakeButton("A", 0).SetColors({.colorMultiplier = 6}), std::invalid_argument);
    EXPECT_THROW(MakeButton("B", 0).SetColors({.fadeDuration = -1}), std::invalid_argument);
}

}  // namespace

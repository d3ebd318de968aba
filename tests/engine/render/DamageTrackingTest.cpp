// The screen redrawn only where it changed: after every kind of change a screen draw shows what a whole
// draw of the same scene shows, draws no more than the pixels the change reaches, and an unchanged
// screen is not drawn at all.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/image/RenderTexture.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/render/FrameRenderer.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

namespace {

// Builds a small scene with a case for each kind of change: a textured background, a translucent
// icon, a row clipped by a RectMask2D, a label, and an image inside a Mask. The tests change one
// part, draw through DrawnAsAWhole, and then read DrawnShare for how much of the screen that draw
// touched.
class DamageTrackingTest : public ::testing::Test {
protected:
    DamageTrackingTest() {
        engine::Screen::SetResolution(120, 80);
        canvas = &GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The engine takes ownership of the texture, and the pointer is kept so that a test can
        // change its pixels later.
        texture = &world.engine().AddAsset(std::make_unique<engine::Texture2D>(4, 4));
        // Red follows x and green follows y in steps of a third, so the 16 pixels all differ and a
        // shifted one shows up in the byte comparison.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, {x / 3.0f, y / 3.0f, 0.5f, 1});
        texture->Apply();
        background = &Place(*canvas, "Background", 0, 0, 120, 80).AddComponent<engine::RawImage>();
        background->SetTexture(texture);
        icon = &Place(*canvas, "Icon", 10, 10, 20, 20).AddComponent<engine::Image>();
        // At an alpha of 0.7 the background shows through. Drawing the icon again over its old
        // pixels would give other colours, so a partial draw has to restore what lies beneath
        // first.
        icon->color = {1, 0, 0, 0.7f};
        GameObject& view = Place(*canvas, "View", 40, 10, 40, 40);
        view.AddComponent<engine::RectMask2D>();
        // 60 units wide in a view of 40, so part of it is clipped.
        row = &Place(view, "Row", 0, 20, 60, 10).AddComponent<engine::Image>();
        label = &Place(*canvas, "Label", 10, 50, 100, 24).AddComponent<engine::Text>();
        label->text = "Table 8";
        label->SetFontSize(16);
        GameObject& window = Place(*canvas, "Window", 90, 10, 20, 20);
        window.AddComponent<engine::Image>();
        window.AddComponent<engine::Mask>();
        // Reaches from 5 to 35 in a window of 20, so the mask cuts off its right and upper parts.
        inMask = &Place(window, "InMask", 5, 5, 30, 30).AddComponent<engine::Image>();
        inMask->color = {0, 1, 0, 1};
    }
    // The tests draw at 120 x 80; the screen is set to 1280 x 720 again for what runs after them.
    ~DamageTrackingTest() override { engine::Screen::SetResolution(1280, 720); }

    // With both anchors and the pivot at the lower left corner, x and y are the distance between
    // the lower left corners of parent and child, and the size delta is the child's actual size.
    static GameObject& Place(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
        GameObject& go = GameObject::CreateUI(name, &parent.transform());
        auto& rt = static_cast<RectTransform&>(go.transform());
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({x, y});
        rt.SetSizeDelta({w, h});
        return go;
    }
    static RectTransform& Rect(engine::Component& c) { return static_cast<RectTransform&>(c.transform()); }

    // Draws the screen as the renderer does and as a whole draw does, and compares them.
    ::testing::AssertionResult DrawnAsAWhole() {
        // The screen is drawn first and may be updated in part. The second target is new, cleared
        // to black and drawn over its full area, so it has no earlier frame to rely on.
        const engine::RenderTexture& screen = engine::FrameRenderer::Of(world.engine()).DrawScreen();
        engine::RenderTexture whole(screen.width(), screen.height());
        whole.Clear(Color::black());
        engine::FrameRenderer::DrawCanvases({canvas->GetComponent<engine::Canvas>()}, whole,
                                            {0, 0, static_cast<float>(whole.width()), static_cast<float>(whole.height())});
        const std::size_t bytes = static_cast<std::size_t>(screen.width()) * screen.height() * 4;
        // Compares four bytes for each pixel, row by row. Byte 500 belongs to pixel 125, which is
        // column 5 of row 1 at a width of 120.
        for (std::size_t i = 0; i < bytes; ++i)
            if (screen.data()[i] != whole.data()[i])
                return ::testing::AssertionFailure() << "byte " << i << " (pixel " << i / 4 % screen.width() << ","
                                                     << i / 4 / screen.width() << " from the top) differs";
        return ::testing::AssertionSuccess();
    }
    // Gives the share of the last screen draw, so it has to be read after DrawnAsAWhole. The
    // comparison draw in there does not count: an unchanged screen still gives 0. A full-width
    // band 20 pixels high gives 2400 / 9600 = 0.25.
    float DrawnShare() {
        const engine::Rect& a = engine::FrameRenderer::Of(world.engine()).lastDrawnArea();
        return a.width * a.height / (120.0f * 80.0f);
    }

    engine::testing::World world;
    GameObject* canvas = nullptr;
    engine::Texture2D* texture = nullptr;
    engine::RawImage* background = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* row = nullptr;
    engine::Text* label = nullptr;
    engine::Image* inMask = nullptr;
};

TEST_F(DamageTrackingTest, EveryChangeIsDrawnAsAWholeDrawWouldDrawIt) {
    ASSERT_TRUE(DrawnAsAWhole());
    EXPECT_EQ(DrawnShare(), 1) << "the first draw is whole";
    ASSERT_TRUE(DrawnAsAWhole());
    EXPECT_EQ(DrawnShare(), 0) << "nothing changed: nothing drawn";
    struct Change {
        const char* what;
        std::function<void()> make;
        float mostDrawn;  // of the screen (whole rows are drawn)
    };
    // The changes build on one another, so their order matters: the icon has to go before it can
    // come back. The limits follow from whole rows. The icon moves from 10-30 to 12-32, which
    // touches 22 of 80 rows, or 0.275, under the limit of 0.3. The row moves from 20-30 to 24-34,
    // which is 14 rows, or 0.175, under 0.2.
    const std::vector<Change> changes = {
        {"an image moves", [&] { Rect(*icon).SetAnchoredPosition({14, 12}); }, 0.3f},
        {"an image changes colour", [&] { icon->color = {0, 0, 1, 1}; }, 0.3f},
        {"a label changes its text", [&] { label->text = "Table 9"; }, 0.4f},
        {"a row scrolls inside its viewport", [&] { Rect(*row).SetAnchoredPosition({-10, 24}); }, 0.2f},
        {"a texture's pixels change", [&] {
             // The background shows this texture over the whole screen, so the limit is 1.
             texture->SetPixel(0, 0, {1, 1, 1, 1});
             texture->Apply();
         }, 1},
        {"a group fades", [&] { icon->gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f); }, 0.3f},
        {"inside a mask", [&] { Rect(*inMask).SetAnchoredPosition({0, 0}); }, 0.3f},
        {"an object goes", [&] { icon->gameObject().SetActive(false); }, 1},
        {"it comes back", [&] { icon->gameObject().SetActive(true); }, 1},
        {"siblings swap", [&] { icon->transform().SetAsFirstSibling(); }, 1},
        {"the state tint of a control", [&] { row->SetStateTint({0.5f, 0.5f, 0.5f, 1}); }, 0.2f},
    };
    for (const Change& c : changes) {
        c.make();
        EXPECT_TRUE(DrawnAsAWhole()) << c.what;
        // A share of 0 would mean that the change went unnoticed.
        EXPECT_GT(DrawnShare(), 0) << c.what;
        EXPECT_LE(DrawnShare(), c.mostDrawn) << c.what;
        // The second draw follows without a change and has to draw nothing, so one change must not
        // keep the screen dirty.
        EXPECT_TRUE(DrawnAsAWhole()) << c.what << ", the frame after";
        EXPECT_EQ(DrawnShare(), 0) << c.what << ", the frame after";
    }
}

TEST_F(DamageTrackingTest, OffEveryFrameIsDrawnWhole) {
    engine::FrameRenderer::Of(world.engine()).damageTracking = false;
    ASSERT_TRUE(DrawnAsAWhole());
    ASSERT_TRUE(DrawnAsAWhole());
    // The scene is the same in both draws, yet the second covers the full screen as well.
    EXPECT_EQ(DrawnShare(), 1);
}

}  // namespace

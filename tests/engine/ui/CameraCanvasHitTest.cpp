// Canvases seen through a camera are hit where the camera shows them: a camera canvas in the camera's
// part of the screen, a world-space canvas at the place of the world the camera shows.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "tests/engine/ui/EventSystemTestSupport.h"

using engine::Color;
using engine::GameObject;

namespace {

class CameraCanvasHitTest : public EventSystemFixture {
protected:
    CameraCanvasHitTest() {
        engine::Screen::SetResolution(200, 100);
        GameObject& eye = GameObject::Create("Camera");
        camera = &eye.AddComponent<engine::Camera>();
        camera->SetRect({0.5f, 0, 0.5f, 1});  // the right half of the screen
        camera->orthographicSize = 5;          // 10 units high: 10 pixels a unit
    }
    ~CameraCanvasHitTest() override { engine::Screen::SetResolution(1280, 720); }
    Color Drawn(int x, int y) { return engine::FrameRenderer::Of(world.engine()).DrawScreen().GetPixel(x, y); }
    engine::Camera* camera = nullptr;
};

TEST_F(CameraCanvasHitTest, ACameraCanvasIsHitInTheCamerasPartOfTheScreen) {
    GameObject& canvas = AddCanvas("Canvas");
    canvas.GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    Box("Box", canvas, 0, 0, 20, 20).GetComponent<engine::Image>()->color = {1, 0, 0};
    world.RunFrame();
    EXPECT_EQ(Drawn(110, 10), (Color{1, 0, 0, 1}));
    EXPECT_EQ(TopAt(110, 10), "Box") << "where it is drawn";
    EXPECT_EQ(TopAt(10, 10), "") << "not where it would be without the camera";
}

TEST_F(CameraCanvasHitTest, AWorldSpaceCanvasIsDrawnAndHitWhereTheCameraSeesIt) {
    GameObject& canvas = AddCanvas("Canvas");
    canvas.GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    auto& rect = static_cast<engine::RectTransform&>(canvas.transform());
    rect.SetSizeDelta({200, 200});
    rect.SetAnchoredPosition({2, 1});      // its centre at world (2, 1)
    rect.localScale = {0.01f, 0.01f, 1};   // 2 x 2 units
    GameObject& card = world.engine().CreateGameObject("Card", &canvas.transform(), true);
    static_cast<engine::RectTransform&>(card.transform()).SetSizeDelta({100, 100});  // 1 x 1 unit about the centre
    card.AddComponent<engine::Image>().color = {0, 1, 0};
    camera->transform().localPosition = {1, 0, -10};
    world.RunFrame();
    // The camera looks at (1, 0) from the middle of its half (150, 50): the card's centre is 10 pixels
    // right and 10 up.
    EXPECT_EQ(Drawn(160, 60), (Color{0, 1, 0, 1}));
    EXPECT_NE(Drawn(168, 60), (Color{0, 1, 0, 1}));
    EXPECT_EQ(TopAt(160, 60), "Card");
    EXPECT_NE(TopAt(168, 60), "Card");
}

}  // namespace

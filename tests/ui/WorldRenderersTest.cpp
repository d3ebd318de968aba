// The components that sort renderers and force render queues, seen in what a camera draws: two
// overlapping sprites in the world, and which of them is drawn on top.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/image/Material.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"
#include "tests/engine/render/ReferenceImage.h"
#include "ui/ObjectSort.h"
#include "ui/WFFXRenderQueue.h"

using engine::Color;
using engine::GameObject;

namespace {

// A 32 x 32 screen seen by a camera 2 units high (16 pixels a unit), with a red square on the left and
// a blue one on the right overlapping in the middle column x 12 to 19.
class WorldRenderersTest : public ::testing::Test {
protected:
    WorldRenderersTest() {
        engine::Screen::SetResolution(32, 32);
        GameObject& eye = GameObject::Create("Camera");
        eye.AddComponent<engine::Camera>().orthographicSize = 1;
        auto& texture = world.engine().AddAsset(std::make_unique<engine::Texture2D>(16, 16));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) texture.SetPixel(x, y, Color::white());
        texture.Apply();
        sprite = &world.engine().AddAsset(std::make_unique<engine::Sprite>(texture, "square"));
        red = &Square("Red", -0.25f, {1, 0, 0});
        blue = &Square("Blue", 0.25f, {0, 0, 1});
    }
    ~WorldRenderersTest() override {
        engine::Screen::SetResolution(1280, 720);
        engine::Renderer::SetSortingLayers({"Default"});
    }
    engine::SpriteRenderer& Square(const std::string& name, float x, Color color) {
        GameObject& go = GameObject::Create(name);
        go.transform().localPosition = {x, 0, 0};
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(sprite);
        r.SetPixelsPerUnit(16);
        r.color = color;
        return r;
    }
    Color Middle() { return engine::FrameRenderer::Of(world.engine()).DrawScreen().GetPixel(16, 16); }

    engine::testing::World world;
    engine::Sprite* sprite = nullptr;
    engine::SpriteRenderer* red = nullptr;
    engine::SpriteRenderer* blue = nullptr;
};

TEST_F(WorldRenderersTest, SpritesAreDrawnWhereTheCameraSeesThem) {
    const engine::RenderTexture& screen = engine::FrameRenderer::Of(world.engine()).DrawScreen();
    EXPECT_TRUE(reference::Matches("world-sprites", screen));
    EXPECT_EQ(screen.GetPixel(6, 16), (Color{1, 0, 0, 1}));
    EXPECT_EQ(screen.GetPixel(24, 16), (Color{0, 0, 1, 1}));
    EXPECT_EQ(screen.GetPixel(1, 1), (Color{0, 0, 0, 1}));
    EXPECT_EQ(Middle(), (Color{0, 0, 1, 1})) << "the same keys: the later object on top";
}

TEST_F(WorldRenderersTest, ObjectSortPutsItsRenderersOverOrUnder) {
    auto& sort = red->gameObject().AddComponent<ObjectSort>();
    sort.SetSortingOrder(1);
    EXPECT_EQ(Middle(), (Color{1, 0, 0, 1}));
    engine::Renderer::SetSortingLayers({"Back", "Default", "Front"});
    sort.SetSortingLayerName("Back");
    EXPECT_EQ(Middle(), (Color{0, 0, 1, 1})) << "a lower layer wins over a higher order";
    sort.SetSortingLayerName("Front");
    EXPECT_EQ(Middle(), (Color{1, 0, 0, 1}));
    sort.SetSortingLayerName("Nowhere");
    sort.SetSortingOrder(-1);
    EXPECT_EQ(Middle(), (Color{0, 0, 1, 1})) << "an unknown layer sorts as Default";
}

TEST_F(WorldRenderersTest, ARenderQueueForcedOnTheSharedMaterialDrawsItLater) {
    auto& material = world.engine().AddAsset(std::make_unique<engine::Material>("fx"));
    red->SetSharedMaterial(&material);
    EXPECT_EQ(Middle(), (Color{0, 0, 1, 1}));
    auto& queue = red->gameObject().AddComponent<WFFXRenderQueue>();
    queue.renderQueue = 3100;
    world.RunFrame();  // Start: the queue is set
    EXPECT_EQ(material.renderQueue(), 3100);
    EXPECT_EQ(Middle(), (Color{1, 0, 0, 1}));
}

TEST_F(WorldRenderersTest, AMeshIsDrawnWithItsVertexColours) {
    GameObject& go = GameObject::Create("Mesh");
    go.transform().localPosition = {0, 0.6f, 0};
    go.transform().localEulerAngles = {0, 0, 90};
    auto& mesh = go.AddComponent<engine::MeshRenderer>();
    mesh.SetMesh({{{-0.2f, -0.2f, 0}, {-0.2f, 0.2f, 0}, {0.2f, 0.2f, 0}},
                  {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}},
                  {{0, 0}, {0, 1}, {1, 1}},
                  {0, 1, 2}});
    const engine::RenderTexture& screen = engine::FrameRenderer::Of(world.engine()).DrawScreen();
    // The right angle, at the upper left, turned a quarter to the lower left (pixels from the top).
    EXPECT_EQ(screen.GetPixel(14, 32 - 9), (Color{0, 1, 0, 1}));
    EXPECT_EQ(screen.GetPixel(18, 32 - 5), (Color{0, 0, 0, 1}));
    EXPECT_THROW(mesh.SetMesh({{{0, 0, 0}}, {}, {}, {0}}), std::invalid_argument);
}

}  // namespace

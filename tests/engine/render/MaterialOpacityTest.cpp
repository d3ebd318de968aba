// Materials defined in scene files, the opacity mask their "UI/AlphaMask" shader applies (a reference
// picture), a camera rendered once on request, the main camera, and screen points mapped into
// rectangles through a camera.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/image/Material.h"
#include "engine/image/RenderTexture.h"
#include "engine/image/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/testing/World.h"
#include "tests/engine/core/EngineLogErrors.h"
#include "tests/engine/render/ReferenceImage.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// A green face under a red cover of 32 x 32 whose material takes its opacity from "_RendTex".
constexpr const char* kCardScene = R"({"objects": [
  {"name": "Canvas", "rect": true, "components": [{"type": "Canvas"}], "children": [
    {"name": "Face", "rect": {"sizeDelta": [32, 32]}, "components": [{"type": "RawImage", "fields": {"color": [0, 1, 0, 1]}}]},
    {"name": "Cover", "rect": {"sizeDelta": [32, 32]}, "components": [{"type": "RawImage", "fields": {
      "color": [1, 0, 0, 1],
      "material": {"name": "CardCover", "shader": "UI/AlphaMask", "renderQueue": 3000,
                   "floats": {"_Cutoff": 0.25}, "colors": {"_Tint": [0, 0, 1, 1]}}}}]}]}]})";

class MaterialOpacityTest : public EngineLogErrors {
protected:
    MaterialOpacityTest() { engine::Screen::SetResolution(32, 32); }
    engine::RawImage& Cover() { return *world.engine().Find("Cover")->GetComponent<engine::RawImage>(); }

    engine::testing::World world;
};

TEST_F(MaterialOpacityTest, ASceneFileDefinesANamedMaterialWithShaderAndProperties) {
    engine::SceneLoader::LoadSceneFromText(kCardScene, "card.json");
    const engine::Material* m = Cover().material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name(), "CardCover");
    EXPECT_EQ(m->shader(), "UI/AlphaMask");
    EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0.25f);
    EXPECT_EQ(m->GetColor("_Tint"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(m->opacityMask(), nullptr) << "no mask bound yet";
}

TEST_F(MaterialOpacityTest, BadMaterialDefinitionsAreRefusedNamingTheField) {
    struct Case {
        const char* material;
        const char* message;
    };
    for (const Case& c : {Case{R"({"shader": "UI/Default"})", "/material/name"},
                          Case{R"({"name": "M", "shader": "Toon"})", "unknown shader 'Toon'"},
                          Case{R"({"name": "M", "floats": {"_A": "x"}})", "/material/floats/_A"},
                          Case{R"({"name": "M", "renderQueue": 9000})", "/material/renderQueue"},
                          Case{R"({"name": "M", "texture": 1})", "/material/texture"},
                          Case{R"("M")", "expected a material definition"}}) {
        const std::string scene = std::string(R"({"objects": [{"name": "X", "rect": true, "components": [{"type": "RawImage", "fields": {"material": )") +
                                  c.material + "}}]}]}";
        try {
            engine::SceneLoader::LoadSceneFromText(scene, "bad.json");
            ADD_FAILURE() << c.material << " was accepted";
        } catch (const engine::SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(MaterialOpacityTest, TheCoverTakesItsOpacityFromTheMaskBoundAsRendTex) {
    engine::SceneLoader::LoadSceneFromText(kCardScene, "card.json");
    // The mask: its left half gone, its right half whole, a band of half opacity along the bottom.
    auto& mask = world.engine().AddAsset(std::make_unique<engine::Texture2D>(32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) mask.SetPixel(x, y, {1, 1, 1, x < 16 ? 0.0f : (y < 8 ? 0.5f : 1.0f)});
    mask.Apply();
    auto& renderer = engine::FrameRenderer::Of(world.engine());
    const Color before = renderer.DrawScreen().GetPixel(4, 20);
    EXPECT_NEAR(before.r, 1, 0.01) << "no mask yet: the cover shows whole";
    Cover().material()->SetTexture("_RendTex", &mask);
    const engine::RenderTexture& screen = renderer.DrawScreen();
    EXPECT_NEAR(screen.GetPixel(4, 20).g, 1, 0.01) << "where the mask is gone, the face shows";
    EXPECT_NEAR(screen.GetPixel(28, 20).r, 1, 0.01) << "where it is whole, the cover";
    EXPECT_NEAR(screen.GetPixel(28, 2).r, 0.5, 0.02) << "half and half";
    EXPECT_NEAR(screen.GetPixel(28, 2).g, 0.5, 0.02);
    EXPECT_TRUE(reference::Matches("alpha_mask_cover", screen));

    // A change of the mask alone is drawn (the screen draw compares the mask's revision too).
    for (int y = 0; y < 32; ++y) mask.SetPixel(28, y, {1, 1, 1, 0});
    mask.Apply();
    EXPECT_NEAR(renderer.DrawScreen().GetPixel(28, 20).g, 1, 0.01);
    // The default shader ignores the mask.
    Cover().material()->SetShader(engine::Material::kDefaultShader);
    EXPECT_NEAR(renderer.DrawScreen().GetPixel(4, 20).r, 1, 0.01);
}

TEST_F(MaterialOpacityTest, RenderDrawsOneCameraIntoItsTargetAtOnce) {
    GameObject& go = GameObject::Create("Cam");
    auto& camera = go.AddComponent<engine::Camera>();
    camera.backgroundColor = {0, 0, 1, 1};
    camera.SetEnabled(false);  // the render phase leaves it alone; Render does not
    engine::RenderTexture target(8, 4);
    camera.SetTargetTexture(&target);
    camera.Render();
    EXPECT_EQ(target.GetPixel(3, 2), (Color{0, 0, 1, 1}));
}

TEST_F(MaterialOpacityTest, TheMainCameraIsTheEnabledScreenCameraOfLowestDepth) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    auto& high = GameObject::Create("High").AddComponent<engine::Camera>();
    high.depth = 5;
    auto& low = GameObject::Create("Low").AddComponent<engine::Camera>();
    low.depth = -1;
    auto& offscreen = GameObject::Create("Offscreen").AddComponent<engine::Camera>();
    offscreen.depth = -9;
    engine::RenderTexture target(4, 4);
    offscreen.SetTargetTexture(&target);
    EXPECT_EQ(engine::Camera::main(), &low);
    low.SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), &high);
}

TEST_F(MaterialOpacityTest, ScreenPointsMapIntoARectangleOnOverlayAndCameraCanvases) {
    engine::Screen::SetResolution(200, 100);
    GameObject& canvasGo = GameObject::CreateUI("Canvas");
    auto& canvas = canvasGo.AddComponent<engine::Canvas>();
    GameObject& card = GameObject::CreateUI("Card", &canvasGo.transform());
    auto& rect = static_cast<RectTransform&>(card.transform());
    rect.SetSizeDelta({40, 20});
    rect.SetAnchoredPosition({10, 5});
    engine::FrameRenderer::Of(world.engine()).DrawScreen();  // lays the canvas out
    Vector2 local{7, 7};
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {110, 55}, nullptr, local));
    EXPECT_NEAR(local.x, 0, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {90, 45}, nullptr, local));
    EXPECT_NEAR(local.x, -20, 1e-4);
    EXPECT_NEAR(local.y, -10, 1e-4);

    // A camera canvas drawn into the right half of the screen: the point goes back through the camera.
    canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    auto& camera = GameObject::Create("Cam").AddComponent<engine::Camera>();
    camera.SetRect({0.5f, 0, 0.5f, 1});
    engine::FrameRenderer::Of(world.engine()).DrawScreen();
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {160, 55}, &camera, local));
    EXPECT_NEAR(local.x, 0, 1e-4) << "the card's centre: 100 px in plus the 60 px of the half canvas";
    EXPECT_NEAR(local.y, 0, 1e-4);

    rect.localScale = {0, 0, 1};
    local = {3, 3};
    EXPECT_FALSE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {160, 55}, &camera, local));
    EXPECT_EQ(local, (Vector2{3, 3})) << "left alone";
    EXPECT_FALSE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {NAN, 1}, nullptr, local));
}

}  // namespace

// The small UI behaviours on a headless engine: what each does when created, each frame, when enabled
// or disabled, and what their scene files may set.

#include <gtest/gtest.h>
#include <algorithm>
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/render/FrameRenderer.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/image/Material.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/render/Renderer.h"
#include "engine/assets/SceneLoader.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/tween/Tween.h"
#include "engine/testing/World.h"
#include "tests/engine/core/EngineLogErrors.h"
#include "ui/AdaptionUtility.h"
#include "ui/DialogEffect.h"
#include "ui/EmptyRaycast.h"
#include "ui/GridAutoSize.h"
#include "ui/ImageExtensions.h"
#include "ui/ObjectSort.h"
#include "ui/Rotate.h"
#include "ui/ScrollRectSizeFitter.h"
#include "ui/SpriteTweener.h"
#include "ui/ToggleLabelEffect.h"
#include "ui/WFFXRenderQueue.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

class SmallBehavioursTest : public ::testing::Test {
protected:
    static RectTransform& Rect(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }
    engine::Sprite& MakeSprite(float w, float h) {
        auto& texture = world.engine().AddAsset(std::make_unique<engine::Texture2D>(static_cast<int>(w), static_cast<int>(h)));
        return world.engine().AddAsset(std::make_unique<engine::Sprite>(texture, engine::Rect{0, 0, w, h}, Vector2{0.5f, 0.5f}));
    }
    engine::Material& MakeMaterial() { return world.engine().AddAsset(std::make_unique<engine::Material>("fx")); }
    // The error of loading a scene of one object with `component`; "" when it loads.
    static std::string SceneError(const std::string& component) {
        try {
            engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "X", "rect": true, "components": [)" + component + "]}]}",
                                                   "test.json");
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    engine::testing::World world;
};

TEST_F(SmallBehavioursTest, DialogGrowsFromNothingEachTimeItIsShown) {
    GameObject& dialog = GameObject::CreateUI("Dialog");
    dialog.SetActive(false);  // as a scene builds it: fields set before it is enabled
    dialog.AddComponent<DialogEffect>().duration = 0.5f;
    dialog.SetActive(true);
    world.RunFrame();
    EXPECT_LT(dialog.transform().localScale.x, 0.1f) << "start shrinks it, then the grow begins";
    world.RunFor(0.25);
    EXPECT_NEAR(dialog.transform().localScale.x, 0.5f, 0.05f) << "linear by default";
    world.RunFor(0.4);
    EXPECT_EQ(dialog.transform().localScale, Vector3::one());
    dialog.SetActive(false);
    EXPECT_EQ(dialog.transform().localScale, (Vector3{0, 0, 0}));
    dialog.SetActive(true);
    world.RunFor(0.6);
    EXPECT_EQ(dialog.transform().localScale, Vector3::one());
}

TEST_F(SmallBehavioursTest, DialogHiddenWhileGrowingStaysShrunk) {
    GameObject& dialog = GameObject::CreateUI("Dialog");
    dialog.AddComponent<DialogEffect>();
    world.RunFor(0.1);
    dialog.GetComponent<DialogEffect>()->SetEnabled(false);
    world.RunFor(0.5);
    EXPECT_EQ(dialog.transform().localScale, (Vector3{0, 0, 0}));
}

TEST_F(SmallBehavioursTest, SceneFieldsOfTheBehavioursAreReadAndCheckedWithTheirPlace) {
    EXPECT_EQ(SceneError(R"({"type": "DialogEffect", "fields": {"duration": 0.4, "ease": "OutBack"}})"), "");
    EXPECT_EQ(SceneError(R"({"type": "GradientUI", "fields": {"topColor": [1, 0, 0], "bottomColor": [0, 0, 1, 0.5]}})"), "");
    EXPECT_EQ(SceneError(R"({"type": "ObjectSort", "fields": {"m_SortingLayerName": "FX", "m_SortingOrder": 3}})"), "");
    EXPECT_EQ(SceneError(R"({"type": "WFFXRenderQueue", "fields": {"renderQueue": 3100, "runOnlyOnce": true}})"), "");
    EXPECT_EQ(SceneError(R"({"type": "Renderer", "fields": {"sortingLayerName": "FX", "sortingOrder": 2}})"), "");
    const struct {
        std::string component, says;
    } bad[] = {
        {R"({"type": "DialogEffect", "fields": {"ease": "Wobbly"}})", "ease"},
        {R"({"type": "WFFXRenderQueue", "fields": {"renderQueue": 6000}})", "from 0 to 5000"},
        {R"({"type": "GridAutoSize", "fields": {"childNum": "four"}})", "childNum"},
        {R"({"type": "GradientUI", "fields": {"topColour": [1, 1, 1]}})", "topColour"},
    };
    for (const auto& b : bad) EXPECT_NE(SceneError(b.component).find(b.says), std::string::npos) << SceneError(b.component);
    engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "D", "rect": true, "components": [
        {"type": "DialogEffect", "fields": {"duration": 0.4, "ease": "OutBack"}}]}]})",
                                           "dialog.json");
    auto* effect = world.engine().Find("D")->GetComponent<DialogEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->duration, 0.4f);
    EXPECT_EQ(effect->ease, engine::Ease::OutBack);
}

TEST_F(SmallBehavioursTest, ObjectSortWritesEveryActiveRendererOfTheTree) {
    GameObject& root = GameObject::Create("Fx");
    auto& own = root.AddComponent<engine::Renderer>();
    GameObject& child = GameObject::Create("Spark", &root.transform());
    auto& childRenderer = child.AddComponent<engine::Renderer>();
    GameObject& hidden = GameObject::Create("Smoke", &root.transform());
    auto& hiddenRenderer = hidden.AddComponent<engine::Renderer>();
    hidden.SetActive(false);
    auto& sort = root.AddComponent<ObjectSort>();
    sort.SetSortingLayerName("Effects");
    sort.SetSortingOrder(7);
    for (engine::Renderer* r : {&own, &childRenderer}) {
        EXPECT_EQ(r->sortingLayerName, "Effects");
        EXPECT_EQ(r->sortingOrder, 7);
    }
    EXPECT_EQ(hiddenRenderer.sortingLayerName, "Default");
    EXPECT_EQ(hiddenRenderer.sortingOrder, 0);
    auto& later = GameObject::Create("Later", &root.transform()).AddComponent<engine::Renderer>();
    sort.Apply();
    EXPECT_EQ(later.sortingLayerName, "Effects");
    EXPECT_EQ(later.sortingOrder, 7);
    EXPECT_EQ(sort.SortingLayerName(), "Effects");
    EXPECT_EQ(sort.SortingOrder(), 7);
}

TEST_F(SmallBehavioursTest, GridAutoSizeCountsOneSpacingACellWithoutPadding) {
    GameObject& go = GameObject::CreateUI("Grid");
    auto& grid = go.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 5});
    auto& size = go.AddComponent<GridAutoSize>();
    size.grid = engine::Handle<engine::GridLayoutGroup>(&grid);
    size.childNum = 4;
    size.isHorizontal = true;
    size.isVertical = true;
    size.CalculateGridSize();
    EXPECT_EQ(Rect(go).rect().width, 440);
    EXPECT_EQ(Rect(go).rect().height, 220);
    size.isVertical = false;
    size.childNum = 2;
    size.CalculateGridSize();
    EXPECT_EQ(Rect(go).rect().width, 220);
    EXPECT_EQ(Rect(go).rect().height, 220) << "an axis not asked for keeps its size";
}

TEST_F(SmallBehavioursTest, AdaptionWidensTheRectangleToTheSpritesAspectAboutItsCentreOnItsFirstFrameOnly) {
    GameObject& go = GameObject::CreateUI("Banner");
    Rect(go).SetSizeDelta({100, 100});
    Rect(go).SetAnchoredPosition({30, 40});
    go.AddComponent<engine::Image>().SetSprite(&MakeSprite(200, 100));
    go.AddComponent<AdaptionUtility>();
    world.RunFrame();
    EXPECT_EQ(Rect(go).rect().width, 200);
    EXPECT_EQ(Rect(go).rect().height, 100);
    EXPECT_EQ(Rect(go).anchoredPosition(), (Vector2{30, 40}));
    Rect(go).SetSizeDelta({100, 100});
    world.RunFrames(3);
    EXPECT_EQ(Rect(go).rect().width, 100) << "applied once, not every frame";
}

TEST_F(SmallBehavioursTest, AdaptionWithoutAnImageOrSpriteDoesNothing) {
    GameObject& go = GameObject::CreateUI("Bare");
    Rect(go).SetSizeDelta({100, 60});
    auto& adaption = go.AddComponent<AdaptionUtility>();
    adaption.Apply();
    go.AddComponent<engine::Image>();
    adaption.Apply();
    EXPECT_EQ(Rect(go).rect().width, 100);
}

TEST_F(SmallBehavioursTest, RenderQueueIsForcedEachFrameOrOnlyOnce) {
    for (const bool once : {false, true}) {
        GameObject& go = GameObject::Create(once ? "Once" : "Always");
        auto& material = MakeMaterial();
        go.AddComponent<engine::Renderer>().SetSharedMaterial(&material);
        auto& queue = go.AddComponent<WFFXRenderQueue>();
        queue.renderQueue = 4000;
        queue.runOnlyOnce = once;
        world.RunFrame();
        EXPECT_EQ(material.renderQueue(), 4000);
        material.SetRenderQueue(2000);
        world.RunFrame();
        EXPECT_EQ(material.renderQueue(), once ? 2000 : 4000) << (once ? "once" : "always");
        EXPECT_EQ(queue.enabled(), !once);
    }
}

TEST_F(SmallBehavioursTest, RenderQueueWithoutARendererOrMaterialChangesNothing) {
    GameObject& go = GameObject::Create("Bare");
    go.AddComponent<engine::Renderer>();
    go.AddComponent<WFFXRenderQueue>();
    world.RunFrames(2);
    SUCCEED();
}

TEST_F(SmallBehavioursTest, RotateTurnsAHundredDegreesASecondFromItsStart) {
    GameObject& go = GameObject::Create("Spinner");
    go.transform().localEulerAngles = {10, 20, 30};
    go.AddComponent<Rotate>();
    world.RunFrame();  // Start, then the first turn
    const float first = go.transform().localEulerAngles.y;
    world.RunFor(1.0);
    EXPECT_NEAR(go.transform().localEulerAngles.y - first, 100, 0.5);
    EXPECT_EQ(go.transform().localEulerAngles.x, 10);
    EXPECT_EQ(go.transform().localEulerAngles.z, 30);
}

// A card spinning on the screen: four frames a quarter second apart show it at four widths, each as
// wide as its rectangle hit-tests (|cos| of its turn about y times its width).
TEST_F(SmallBehavioursTest, RotateIsDrawnTurningAboutTheVerticalAxis) {
    engine::Screen::SetResolution(64, 32);
    GameObject& canvas = GameObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& card = GameObject::CreateUI("Card", &canvas.transform());
    Rect(card).SetSizeDelta({40, 20});
    card.AddComponent<engine::Image>().color = {1, 1, 1};
    card.AddComponent<Rotate>();
    world.RunFrame();
    std::vector<int> widths;
    for (int frame = 0; frame < 4; ++frame) {
        const engine::RenderTexture& screen = engine::FrameRenderer::Of(world.engine()).DrawScreen();
        int drawn = 0, hit = 0;
        for (int x = 0; x < 64; ++x) {
            drawn += screen.GetPixel(x, 16).r > 0.5f;
            hit += Rect(card).ContainsScreenPoint({x + 0.5f, 16.5f});
        }
        const float turn = card.transform().localEulerAngles.y * 3.14159265f / 180;
        EXPECT_NEAR(drawn, 40 * std::abs(std::cos(turn)), 1.5) << "frame " << frame;
        EXPECT_EQ(drawn, hit) << "frame " << frame;
        widths.push_back(drawn);
        world.RunFor(0.25);
    }
    std::sort(widths.begin(), widths.end());
    EXPECT_EQ(std::unique(widths.begin(), widths.end()), widths.end()) << "four different widths";
    engine::Screen::SetResolution(1280, 720);
}

TEST_F(SmallBehavioursTest, EmptyRaycastHasNoVerticesButTakesHits) {
    GameObject& go = GameObject::CreateUI("Blocker");
    Rect(go).SetSizeDelta({50, 50});
    auto& blocker = go.AddComponent<EmptyRaycast>();
    EXPECT_EQ(blocker.Mesh(Rect(go).rect()).currentVertCount(), 0);
    EXPECT_TRUE(blocker.raycastTarget);
}

TEST_F(SmallBehavioursTest, ImageAnimatePlaysEveryFrameAtItsNativeSizeThenHidesAndCallsBack) {
    GameObject& go = GameObject::CreateUI("Coin");
    go.SetActive(false);
    auto& image = go.AddComponent<engine::Image>();
    std::vector<engine::Sprite*> sprites = {&MakeSprite(10, 10), &MakeSprite(20, 12), &MakeSprite(30, 14)};
    int callbacks = 0;
    auto tweener = std::make_shared<SpriteTweener>([&] { ++callbacks; });
    std::vector<engine::Sprite*> seen;
    auto tween = ImageExtensions::ImageAnimate(image, sprites, tweener, 1);
    EXPECT_TRUE(go.activeSelf());
    tween->OnStepComplete([&] { seen.push_back(image.sprite()); });
    std::vector<float> widths;
    world.RunUntil([&] {
        if (go.activeSelf() && (widths.empty() || widths.back() != Rect(go).sizeDelta().x)) widths.push_back(Rect(go).sizeDelta().x);
        return !go.activeSelf();
    }, 200);
    EXPECT_FALSE(go.activeSelf());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(tweener->curIndex, 2);
    EXPECT_EQ(image.sprite(), sprites.back());
    EXPECT_EQ(Rect(go).sizeDelta(), (Vector2{30, 14}));
    EXPECT_EQ(widths.front(), 10);
    EXPECT_EQ(widths.back(), 30);
}

TEST_F(SmallBehavioursTest, ImageAnimateWithoutSpritesIsRefusedAndChangesNothing) {
    GameObject& go = GameObject::CreateUI("Coin");
    go.SetActive(false);
    auto& image = go.AddComponent<engine::Image>();
    EXPECT_THROW(ImageExtensions::ImageAnimate(image, {}, std::make_shared<SpriteTweener>(), 1), std::invalid_argument);
    EXPECT_THROW(ImageExtensions::ImageAnimate(image, {&MakeSprite(4, 4)}, nullptr, 1), std::invalid_argument);
    EXPECT_FALSE(go.activeSelf());
}

}  // namespace

namespace {

TEST_F(SmallBehavioursTest, ToggleLabelFollowsTheToggleAndAToggleWithoutTextIsLeftAlone) {
    GameObject& go = GameObject::CreateUI("Option");
    auto& toggle = go.AddComponent<engine::Toggle>();
    toggle.SetIsOnWithoutNotify(true);
    GameObject& labelObject = GameObject::CreateUI("Label", &GameObject::CreateUI("Box", &go.transform()).transform());
    auto& label = labelObject.AddComponent<engine::Text>();
    auto& effect = go.AddComponent<ToggleLabelEffect>();
    effect._colorHighlight = {1, 0.8f, 0};
    effect._colorNormal = {0.5f, 0.5f, 0.5f};
    world.RunFrame();  // Start: the label below is found and the current state shown
    EXPECT_EQ(effect._label.TryGet(), &label);
    EXPECT_EQ(label.color, (engine::Color{1, 0.8f, 0}));
    toggle.SetIsOn(false);
    EXPECT_EQ(label.color, (engine::Color{0.5f, 0.5f, 0.5f}));

    GameObject& bare = GameObject::CreateUI("Bare");
    bare.AddComponent<engine::Toggle>();
    auto& lonely = bare.AddComponent<ToggleLabelEffect>();
    world.RunFrame();
    EXPECT_EQ(lonely._label.TryGet(), nullptr);
    EXPECT_EQ(SceneError(R"({"type": "ToggleLabelEffect", "fields": {"_colorNormal": "grey"}})").empty(), false);
}

TEST_F(SmallBehavioursTest, ScrollViewTakesItsContentsHeightOnceAtStart) {
    GameObject& view = GameObject::CreateUI("List");
    Rect(view).SetSizeDelta({300, 100});
    GameObject& content = GameObject::CreateUI("Content", &view.transform());
    Rect(content).SetSizeDelta({280, 640});
    view.AddComponent<engine::ScrollRect>().content = engine::Handle<RectTransform>(&Rect(content));
    view.AddComponent<ScrollRectSizeFitter>();
    world.RunFrame();
    EXPECT_EQ(Rect(view).sizeDelta(), (Vector2{300, 640}));
    Rect(content).SetSizeDelta({280, 900});
    world.RunFrame();  // only once
    EXPECT_EQ(Rect(view).sizeDelta(), (Vector2{300, 640}));
}

}  // namespace

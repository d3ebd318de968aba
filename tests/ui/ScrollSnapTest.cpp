// Snapping carousels and animated list cells: ScrollEffectTool's swipe decisions (a table of swipes
// with the drag handlers the event system calls, and real drags through the event system on a scaled
// canvas from a script), GridEffectTool's scale and dimming each frame, and LayoutAnimCell's fades and
// heights over real frames.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/input/PointerInput.h"
#include "engine/testing/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/PointerEventData.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"
#include "ui/GridEffectTool.h"
#include "ui/LayoutAnimCell.h"
#include "ui/ScrollEffectTool.h"

namespace {

using engine::Vector2;

// A carousel 100 wide at the top-left corner of the screen: five items of 100 in a 500-wide grid.
// `scale` is the canvas's scale factor (screen pixels a canvas unit).
std::string Carousel(float scale) {
    return R"({"objects": [{"name": "Canvas", "rect": true, "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "fields": {"scaleFactor": )" +
           std::to_string(scale) + R"(}}], "children": [
      {"name": "Carousel", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 100]},
       "components": [{"type": "Image"}, {"type": "ScrollEffectTool", "fields": {"grid": {"ref": "Canvas/Carousel/Grid"}}}],
       "children": [{"name": "Grid", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [500, 100]},
                     "components": [{"type": "GridLayoutGroup", "fields": {"cellSize": [100, 100]}}],
                     "children": [{"name": "Item", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [100, 100]},
                                   "components": [{"type": "CanvasGroup"}, {"type": "GridEffectTool", "fields": {
                                     "realRectTrans": {"ref": "Canvas/Carousel/Grid/Item"},
                                     "targetRectTrans": {"ref": "Canvas/Carousel/Grid/Item"},
                                     "canvasGroup": {"ref": "Canvas/Carousel/Grid/Item"},
                                     "needScaleEffect": true, "needAlphaEffect": true}}]}]}]}]}]})";
}

class ScrollSnapTest : public ::testing::Test {
protected:
    void Load(float scale = 1) {
        engine::SceneLoader::LoadSceneFromText(Carousel(scale), "carousel.json");
        tool = world.engine().Find("Carousel")->GetComponent<ScrollEffectTool>();
        content = static_cast<engine::RectTransform*>(&world.engine().Find("Grid")->transform());
        world.RunFrame();
    }
    // A swipe of `units` (positive: forward, the content moving left) from item `from`, then the glide.
    int Swipe(int from, float units) {
        tool->SetItemIndex(from);
        content->SetAnchoredPosition({-100.f * static_cast<float>(from), 0});
        engine::PointerEventData e;
        tool->OnBeginDrag(e);
        e.delta = {-units, 0};
        tool->OnDrag(e);
        tool->OnEndDrag(e);
        world.RunFor(0.6);
        return tool->GetItemIndex();
    }

    lua::testing::LogRecorder log;
    engine::testing::World world;
    ScrollEffectTool* tool = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(ScrollSnapTest, ASwipePagesByTheSensitivityAndStaysWithinTheItems) {
    Load();
    tool->SetGridTransform();
    EXPECT_EQ(tool->rectMaxSize, 500);
    struct Case {
        int from;
        float units;
        int expected;
    } cases[] = {
        {0, 10, 0},  {0, 50, 1},   {0, 90, 0},   {0, 130, 1}, {0, 250, 2},
        {3, -30, 2}, {0, -30, 0},  {0, -150, 0},              // never before the first item
        {3, 220, 4},  {2, 500, 4},                            // never past the last
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Swipe(c.from, c.units), c.expected) << "from " << c.from << " by " << c.units;
        EXPECT_FALSE(tool->isGridMoving);
        EXPECT_FLOAT_EQ(content->anchoredPosition().x, -100.f * static_cast<float>(c.expected));
    }
}

TEST_F(ScrollSnapTest, DragsBeforeTheGridIsTakenOrWithoutACellSizeAreIgnored) {
    Load();
    engine::PointerEventData e;
    e.delta = {-60, 0};
    tool->OnDrag(e);
    tool->OnEndDrag(e);
    EXPECT_EQ(content->anchoredPosition().x, 0);
    EXPECT_FALSE(tool->isGridMoving);
    tool->SetGridTransform();
    tool->grid->SetCellSize({0, 100});
    tool->OnDrag(e);
    tool->OnEndDrag(e);
    EXPECT_FALSE(tool->isGridMoving) << "no step to page by";
    EXPECT_EQ(tool->GetItemIndex(), 0);
}

TEST_F(ScrollSnapTest, AKilledGlideLetsTheNextDragThrough) {
    Load();
    tool->SetGridTransform();
    engine::PointerEventData e;
    e.delta = {-50, 0};
    tool->OnDrag(e);
    tool->OnEndDrag(e);
    EXPECT_TRUE(tool->isGridMoving);
    engine::TweenManager::Of(world.engine()).Kill(*content);
    EXPECT_FALSE(tool->isGridMoving);
    const float before = content->anchoredPosition().x;
    tool->OnDrag(e);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, before - 50);
}

TEST_F(ScrollSnapTest, AScriptPagesACarouselOnAScaledCanvasByRealDrags) {
    Load(2);  // a canvas unit is two screen pixels
    lua::State state;
    state.OpenLibs();
    lua::BindingRegistry::BindAll(state);
    state.Start();
    state.DoString(R"(
        tool = engine.GameObject.Find("Carousel"):GetComponent("ScrollEffectTool")
        tool:SetGridTransform()
        snaps = {}
        tool:SetCallBack(function() snaps[#snaps + 1] = tool:GetItemIndex() end))");
    engine::PointerInput pointer(engine::InputState::Of(world.engine()));
    // The carousel covers screen x 0 to 200, y 520 to 720; the finger moves 120 pixels left, 60 units.
    pointer.Press(180, 620);
    world.RunFrame();
    for (int step = 1; step <= 6; ++step) {
        pointer.Move(180 - 20.f * step, 620);
        world.RunFrame();
    }
    const float dragged = content->anchoredPosition().x;
    EXPECT_LT(dragged, -40) << "the content follows the finger in canvas units";
    EXPECT_GE(dragged, -60);
    pointer.Release();
    world.RunFor(0.6);
    EXPECT_EQ(lua::testing::Eval(state, "return #snaps == 1 and snaps[1]").AsNumber(), 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -100);
}

TEST_F(ScrollSnapTest, ACarouselItemShrinksAndDimsWithItsDistanceFromTheCentre) {
    Load();
    auto* item = world.engine().Find("Item")->GetComponent<GridEffectTool>();
    auto& rect = static_cast<engine::RectTransform&>(item->transform());
    struct Case {
        float itemX, contentX, scale, alpha;
    } cases[] = {{0, 0, 1, 1}, {950, 0, 0.05f, 0.8f}, {500, -1500, 0.1f, 0.8f}, {50, 0, 0.95f, 1}, {0, -1000, 0.1f, 0.8f}};
    for (const Case& c : cases) {
        rect.SetAnchoredPosition({c.itemX, rect.anchoredPosition().y});
        content->SetAnchoredPosition({c.contentX, 0});
        world.RunFrame();
        EXPECT_NEAR(item->scale, c.scale, 1e-5) << c.itemX << " + " << c.contentX;
        EXPECT_NEAR(rect.localScale.x, c.scale, 1e-5);
        EXPECT_FLOAT_EQ(item->alpha, c.alpha);
        EXPECT_EQ(item->canvasGroup->blocksRaycasts, c.alpha >= 0.85f);
    }
    item->maxDistance = 0;
    rect.localScale = {0.5f, 0.5f, 0.5f};
    world.RunFrame();
    EXPECT_EQ(rect.localScale.x, 0.5f) << "no distance to scale by: left as it is";
}

// A vertical list of three 40-high cells, the middle one animated.
const char* kList = R"({"objects": [{"name": "Canvas", "rect": true, "components": [{"type": "Canvas"}], "children": [
  {"name": "List", "rect": {"sizeDelta": [200, 300]},
   "components": [{"type": "VerticalLayoutGroup", "fields": {"childForceExpandHeight": false}}],
   "children": [
     {"name": "A", "rect": true, "components": [{"type": "LayoutElement", "fields": {"preferredHeight": 40}}]},
     {"name": "B", "rect": true, "components": [{"type": "CanvasGroup"},
        {"type": "LayoutElement", "fields": {"preferredWidth": 180, "preferredHeight": 40}}, {"type": "LayoutAnimCell"}]},
     {"name": "C", "rect": true, "components": [{"type": "LayoutElement", "fields": {"preferredHeight": 40}},
                                               {"type": "LayoutAnimCell"}]}]}]}]})";

TEST_F(ScrollSnapTest, ACellHidesAndShowsWithAFadeAndAHeightFromAScript) {
    engine::SceneLoader::LoadSceneFromText(kList, "list.json");
    lua::State state;
    state.OpenLibs();
    lua::BindingRegistry::BindAll(state);
    state.Start();
    state.DoString(R"(cell = engine.GameObject.Find("B"):GetComponent("LayoutAnimCell"))");
    auto* group = world.engine().Find("B")->GetComponent<engine::CanvasGroup>();
    auto* element = world.engine().Find("B")->GetComponent<engine::LayoutElement>();
    auto* next = static_cast<engine::RectTransform*>(&world.engine().Find("C")->transform());
    world.RunFrame();
    const float shownY = next->anchoredPosition().y;

    state.DoString("cell:Hide()");
    world.RunFor(0.2);
    EXPECT_NEAR(group->alpha(), 0, 0.05) << "faded out over 0.2 s";
    EXPECT_GT(element->preferredHeight(), 0) << "the height collapses from 0.1 s to 0.4 s";
    EXPECT_FALSE(lua::testing::Eval(state, "return cell.IsHidden").AsBool());
    world.RunFor(0.3);
    EXPECT_EQ(element->preferredHeight(), 0);
    EXPECT_EQ(element->preferredWidth(), 180);
    EXPECT_TRUE(lua::testing::Eval(state, "return cell.IsHidden").AsBool());
    EXPECT_FALSE(group->interactable);
    EXPECT_NEAR(next->anchoredPosition().y, shownY + 40, 0.5) << "the next cell slid up into place";

    // Shown again before a hide completes: the hide stops and never marks the cell hidden.
    state.DoString("cell:Show()");
    world.RunFor(0.05);
    state.DoString("cell:Hide()");
    world.RunFor(0.15);
    state.DoString("cell:Show()");
    EXPECT_FALSE(lua::testing::Eval(state, "return cell.IsHidden").AsBool());
    world.RunFor(0.5);
    EXPECT_FALSE(lua::testing::Eval(state, "return cell.IsHidden").AsBool());
    EXPECT_EQ(element->preferredHeight(), 40);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->interactable);

    state.DoString("cell:SetHidden()");
    EXPECT_EQ(element->preferredHeight(), 0);
    EXPECT_EQ(group->alpha(), 0);
    state.DoString("cell:SetShown()");
    EXPECT_EQ(element->preferredHeight(), 40);
}

TEST_F(ScrollSnapTest, ACellWithoutItsGroupStaysInertWithAnErrorLine) {
    engine::SceneLoader::LoadSceneFromText(kList, "list.json");
    EXPECT_EQ(log.Find(engine::LogType::Error, "LayoutAnimCell 'C' needs a CanvasGroup").size(), 1u);
    auto* cell = world.engine().Find("C")->GetComponent<LayoutAnimCell>();
    cell->Hide();
    cell->SetHidden();
    world.RunFor(0.5);
    EXPECT_EQ(world.engine().Find("C")->GetComponent<engine::LayoutElement>()->preferredHeight(), 40);
    EXPECT_FALSE(cell->IsHidden());
}

}  // namespace

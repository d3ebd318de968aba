// The scratch card on a headless engine: strokes from the pointer frame by frame, the segment rule of
// erasing, opening by the corner regions, the edge cells, a cover without a texture, the double tap,
// and a script-side owner through the bindings.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/image/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/engine/core/EngineLogErrors.h"
#include "tests/runtime/LuaTestSupport.h"
#include "ui/GuaGuaLe.h"
#include "ui/GuaGuaLeUI.h"

using engine::Vector2;

namespace {

// A 100 x 100 cover in the middle of a 200 x 200 screen: screen (100, 100) is its centre, local (0, 0).
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "rect": true, "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "rect": {"sizeDelta": [100, 100]}, "components": [
      {"type": "Image", "fields": {"color": [1, 1, 1, 0]}},
      {"type": "GuaGuaLeUI", "fields": {"_pokerImage": {"ref": "Canvas/Panel/Face", "component": "Image"},
                                         "_ggl": {"ref": "Canvas/Panel/Cover", "component": "GuaGuaLe"}}}],
     "children": [
      {"name": "Face", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]},
      {"name": "Cover", "rect": {"sizeDelta": [100, 100]}, "components": [
        {"type": "RawImage", "fields": {"raycastTarget": false,
          "material": {"name": "ScratchCover", "shader": "UI/AlphaMask"}}},
        {"type": "GuaGuaLe", "fields": {"_image": {"ref": "Canvas/Panel/Cover", "component": "RawImage"}}}]}]}]}]})";

class GuaGuaLeTest : public EngineLogErrors {
protected:
    GuaGuaLeTest() { engine::Screen::SetResolution(200, 200); }

    // Loads the scene, the cover showing a texture of `size` (none when 0), and starts it.
    void Load(int size = 100) {
        engine::SceneLoader::LoadSceneFromText(kScene, "card.json");
        card = world.engine().Find("Cover")->GetComponent<GuaGuaLe>();
        panel = world.engine().Find("Panel")->GetComponent<GuaGuaLeUI>();
        if (size > 0) {
            auto& face = world.engine().AddAsset(std::make_unique<engine::Texture2D>(size, size));
            card->SetTexture(&face);
        }
        card->AddOnOpened([this](bool opened) { reports.push_back(opened); });
        world.RunFrame();  // Start
    }
    void MoveTo(Vector2 screen) {
        engine::InputState::Of(world.engine()).QueuePointerPosition(screen);
        world.RunFrame();
    }
    // A stroke through the points (screen pixels), one frame a point.
    void Stroke(const std::vector<Vector2>& points) {
        engine::InputState::Of(world.engine()).QueuePointerPosition(points.front());
        world.RunFrame();
        engine::PointerEventData press;
        press.position = points.front();
        card->OnPointerDown(press);
        for (std::size_t i = 1; i < points.size(); ++i) MoveTo(points[i]);
        engine::PointerEventData release;
        release.position = points.back();
        card->OnPointerUp(release);
    }
    float Alpha(int x, int y) const { return card->mask()->GetPixel(x, y).a; }
    int CoveredPixels() const {
        int n = 0;
        for (const engine::Color& c : card->mask()->GetPixels()) n += c.a > 0.99f;
        return n;
    }

    engine::testing::World world;
    GuaGuaLe* card = nullptr;
    GuaGuaLeUI* panel = nullptr;
    std::vector<bool> reports;
};

TEST_F(GuaGuaLeTest, TheMaskTakesTheCoverSizeAndTheCoverIsWholeAtStart) {
    Load(100);
    ASSERT_TRUE(card->isReady());
    EXPECT_EQ(card->texRenderWidth(), 100);
    EXPECT_EQ(CoveredPixels(), 100 * 100);
    auto* cover = world.engine().Find("Cover")->GetComponent<engine::RawImage>();
    EXPECT_EQ(cover->material()->opacityMask(), card->mask()) << "bound as _RendTex";
}

TEST_F(GuaGuaLeTest, ATapOrAStrokeFromTheCentreDrawsNothing) {
    Load();
    Stroke({{80, 100}, {80, 100}, {80, 100}});
    EXPECT_EQ(CoveredPixels(), 100 * 100) << "a tap";
    Stroke({{100, 100}, {120, 100}, {80, 100}, {120, 110}});
    EXPECT_EQ(CoveredPixels(), 100 * 100) << "the first point maps to (0, 0): no previous point, all stroke long";
    EXPECT_TRUE(reports.empty());
}

TEST_F(GuaGuaLeTest, EachSegmentWeakensAPixelOnceAndTwoSegmentsClearIt) {
    // Mask pixel (50, 50) is screen (100, 100); (50, 25) is screen (100, 75), reached by the downward
    // segment only. Each stroke is a list of screen points, one segment between two.
    using Strokes = std::vector<std::vector<Vector2>>;
    const std::vector<Vector2> across{{80, 100}, {120, 100}};
    const std::vector<Vector2> acrossAndBack{{80, 100}, {120, 100}, {80, 100}};
    const std::vector<Vector2> acrossThenDown{{60, 100}, {101, 100}, {101, 70}};
    struct Case {
        const char* what;
        Strokes strokes;
        float centre, below;
    };
    const std::vector<Case> cases{
        {"the first segment of the first stroke erases, its many brush points once", {across}, 0.5f, 1},
        {"the second segment of a stroke weakens what the first did not touch", {acrossThenDown}, 0, 0.5f},
        {"two segments of one stroke clear it", {acrossAndBack}, 0, 1},
        {"a second stroke over the same path erases again", {across, across}, 0, 1},
        {"segment 1 of a later stroke is not segment 1 of an earlier one", {acrossThenDown, acrossThenDown}, 0, 0},
        {"three segments: the cover is gone, nothing more", {acrossAndBack, across}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load();
        reports.clear();
        for (const auto& points : c.strokes) Stroke(points);
        EXPECT_NEAR(Alpha(50, 50), c.centre, 0.01);
        EXPECT_NEAR(Alpha(50, 25), c.below, 0.01);
        EXPECT_EQ(card->Cell(50, 50).clear, c.centre < 0.3f);
        EXPECT_NE(card->Cell(50, 50).step, 0) << "numbered by the segment that weakened it";
        EXPECT_FLOAT_EQ(Alpha(50, 80), 1) << "beyond the brush radius of 15";
        EXPECT_TRUE(reports.empty()) << "the centre is outside both corner regions";
    }
}

TEST_F(GuaGuaLeTest, SegmentNumbersAreNeverReusedOverTheCardsLife) {
    Load();
    EXPECT_EQ(card->Cell(50, 50).step, 0) << "a fresh cell: no segment has touched it";
    Stroke({{80, 100}, {120, 100}});
    const std::int32_t first = card->Cell(50, 50).step;
    EXPECT_EQ(card->Cell(40, 50).step, first) << "one segment, one number";
    Stroke({{80, 100}, {120, 100}});
    EXPECT_NE(card->Cell(50, 50).step, first) << "the same stroke again is a new segment";
    card->Reset(false);
    EXPECT_EQ(card->Cell(50, 50).step, 0);
    Stroke({{80, 100}, {120, 100}});
    EXPECT_NEAR(Alpha(50, 50), 0.5, 0.01) << "a new card's first segment erases";
    EXPECT_NE(card->Cell(50, 50).step, first);
}

TEST_F(GuaGuaLeTest, ClearingEnoughOfTheTopLeftCornerOpensTheCardOnce) {
    Load();
    // Back and forth over the top-left corner (mask x 0..40, y 60..100) at three heights.
    std::vector<Vector2> zigzag{{55, 140}};
    for (float y : {140.0f, 125.0f, 110.0f})
        for (int pass = 0; pass < 2; ++pass) {
            zigzag.push_back({90, y});
            zigzag.push_back({55, y});
        }
    Stroke(zigzag);
    ASSERT_EQ(reports, std::vector<bool>{true});
    EXPECT_TRUE(card->isOpened());
    EXPECT_EQ(CoveredPixels(), 0);
    EXPECT_FLOAT_EQ(Alpha(99, 0), 0) << "the whole cover is gone";
    Stroke(zigzag);
    EXPECT_EQ(reports, std::vector<bool>{true}) << "an opened card does not report again";
    card->Reset(false);
    EXPECT_EQ(CoveredPixels(), 100 * 100);
    EXPECT_FALSE(card->Cell(30, 80).clear) << "a fresh bit map";
}

TEST_F(GuaGuaLeTest, TheEdgeColumnCountsInTheBitMapOnlyAndItsNeighbourIsWeakenedOnce) {
    Load();
    // Along the right edge (local x 50 is mask column 100, which has no pixel).
    Stroke({{150, 80}, {150, 120}});
    EXPECT_NEAR(Alpha(99, 50), 0.5, 0.01) << "column 99 once a segment, not again for column 100";
    EXPECT_EQ(card->Cell(100, 50).step, card->Cell(99, 50).step) << "both by the one segment";
    EXPECT_FALSE(card->Cell(100, 50).clear);
    Stroke({{150, 80}, {150, 120}});
    EXPECT_TRUE(card->Cell(100, 50).clear) << "two segments clear an edge cell too";
    EXPECT_FLOAT_EQ(Alpha(0, 50), 1) << "nothing wraps to the opposite edge";
}

TEST_F(GuaGuaLeTest, ACoverWithoutATextureLeavesTheCardInertWithAnErrorLine) {
    Load(0);
    EXPECT_FALSE(card->isReady());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the cover image has no texture"), std::string::npos) << errors[0];
    Stroke({{80, 100}, {120, 100}, {80, 100}});
    card->Reset(true);
    card->Reset(false);
    EXPECT_TRUE(reports.empty());
}

TEST_F(GuaGuaLeTest, ADoubleTapOnThePanelReportsFalse) {
    Load();
    world.RunFor(1.0);  // the clock away from 0
    engine::InputState::Of(world.engine()).QueueClick("Panel");
    world.RunFrame();
    EXPECT_TRUE(reports.empty()) << "one tap";
    world.RunFor(0.2);
    engine::InputState::Of(world.engine()).QueueClick("Panel");
    world.RunFrame();
    EXPECT_EQ(reports, std::vector<bool>{false});
    world.RunFor(0.8);
    engine::InputState::Of(world.engine()).QueueClick("Panel");
    world.RunFrame();
    EXPECT_EQ(reports, std::vector<bool>{false}) << "too late for a double tap";
    EXPECT_EQ(CoveredPixels(), 100 * 100) << "a tap changes no mask";
}

TEST_F(GuaGuaLeTest, AScriptOwnsTheCardThroughItsBindings) {
    Load();
    lua::State state;
    state.OpenLibs();
    lua::BindingRegistry::BindAll(state);
    state.Start();
    state.DoString(R"(
        heard = {}
        local card = engine.GameObject.Find('Cover'):GetComponent('GuaGuaLe')
        local panel = engine.GameObject.Find('Panel'):GetComponent('GuaGuaLeUI')
        assert(card.brushScale == 30 and card.texRenderWidth == 100)
        local mine = function(v) heard[#heard + 1] = 'own ' .. tostring(v) end
        card.OnOpened = mine
        assert(card.OnOpened == mine, 'the function reads back')
        panel:SetGglCallback(function(v) heard[#heard + 1] = 'panel ' .. tostring(v) end)
        assert(card.OnOpened == nil, 'two listeners are not one script function')
        assert(not card:GetCell(100, 100).clear)
        assert(not pcall(card.GetCell, card, 101, 0))
        card:Reset(true)
        assert(card.mask:GetPixel(10, 10).a == 0)
        panel:ResetAndOpen()
        assert(card.mask:GetPixel(10, 10).a == 1))");
    world.RunFor(1.0);
    for (int i = 0; i < 2; ++i) {
        engine::InputState::Of(world.engine()).QueueClick("Panel");
        world.RunFrame();
    }
    const lua::Value heard = lua::testing::Eval(state, "return table.concat(heard, ', ')");
    EXPECT_EQ(heard.AsString(), "own false, panel false") << "the script's listeners replaced the test's";
}

}  // namespace

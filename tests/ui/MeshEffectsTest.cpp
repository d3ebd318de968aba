// The mesh effects on real graphics (an image, a label) as the UI system calls them, and the grid
// cell sizing of NinePatchGrid.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"
#include "engine/core/RectTransform.h"
#include "engine/image/RenderTexture.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "engine/testing/World.h"
#include "tests/engine/render/ReferenceImage.h"
#include "ui/GradientUI.h"
#include "ui/NinePatchGrid.h"
#include "ui/VertIndexAsUV1.h"

using engine::Color32;
using engine::GameObject;
using engine::UIVertex;

namespace {

// Writes a mark into the last two components of uv1 before the effects after it run.
class MarkUv1 : public engine::Behaviour, public engine::IMeshModifier {
public:
    void ModifyMesh(engine::VertexHelper& vh) override {
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.uv1 = {9, 9, 7, 8};
            vh.SetUIVertex(v, i);
        }
    }
};

class MeshEffectsTest : public ::testing::Test {
protected:
    engine::testing::World world;
    GameObject& canvas = MakeCanvas();

    static GameObject& MakeCanvas() {
        GameObject& go = GameObject::CreateUI("Canvas");
        go.AddComponent<engine::Canvas>();
        return go;
    }
    GameObject& Child(const std::string& name, engine::Vector2 size) {
        GameObject& go = GameObject::CreateUI(name, &canvas.transform());
        static_cast<engine::RectTransform&>(go.transform()).SetSizeDelta(size);
        return go;
    }
    static const engine::VertexHelper& MeshOf(engine::Graphic& graphic) {
        return graphic.Mesh(static_cast<engine::RectTransform&>(graphic.transform()).rect());
    }
};

TEST_F(MeshEffectsTest, DefaultGradientShadesFromOpaqueBlackAtTheBottomToWhiteAtTheTopReplacingTheTint) {
    GameObject& go = Child("Image", {40, 20});
    auto& image = go.AddComponent<engine::Image>();
    image.color = {1, 0, 0, 0.5f};
    go.AddComponent<GradientUI>();
    const engine::VertexHelper& mesh = MeshOf(image);
    ASSERT_EQ(mesh.currentVertCount(), 6);  // two triangles, corners repeated
    for (const UIVertex& v : mesh.vertices()) {
        const Color32 expected = v.position.y > 0 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255};
        EXPECT_EQ(v.color, expected) << "at y " << v.position.y;
    }
}

TEST_F(MeshEffectsTest, GradientOfALabelRunsOverAllItsGlyphsTogether) {
    GameObject& go = Child("Label", {200, 80});
    auto& label = go.AddComponent<engine::Text>();
    label.text = "AB\nAB";
    label.SetFontSize(20);
    go.AddComponent<GradientUI>();
    const engine::VertexHelper& mesh = MeshOf(label);
    ASSERT_GT(mesh.currentVertCount(), 12);
    float low = mesh.vertices().front().position.y, high = low;
    for (const UIVertex& v : mesh.vertices()) {
        low = std::min(low, v.position.y);
        high = std::max(high, v.position.y);
    }
    int between = 0;
    for (const UIVertex& v : mesh.vertices()) {
        if (v.position.y == low) {
            EXPECT_EQ(v.color, (Color32{0, 0, 0, 255}));
        } else if (v.position.y == high) {
            EXPECT_EQ(v.color, (Color32{255, 255, 255, 255}));
        } else {
            ++between;
            EXPECT_TRUE(v.color.r > 0 && v.color.r < 255) << "a glyph shaded on its own";
        }
    }
    EXPECT_GT(between, 0) << "the lines' inner edges lie between the lowest and the highest vertex";
}

TEST_F(MeshEffectsTest, GradientMixesEachChannelTruncatingTowardZero) {
    GradientUI gradient;
    gradient.topColor = {255, 100, 11, 255};
    gradient.bottomColor = {0, 200, 0, 0};
    std::vector<UIVertex> vertices(3);
    for (int i = 0; i < 3; ++i) vertices[i].position.y = static_cast<float>(i);
    gradient.ApplyGradient(vertices, 0, vertices.size());
    EXPECT_EQ(vertices[0].color, (Color32{0, 200, 0, 0}));
    EXPECT_EQ(vertices[1].color, (Color32{127, 150, 5, 127}));
    EXPECT_EQ(vertices[2].color, (Color32{255, 100, 11, 255}));
}

TEST_F(MeshEffectsTest, GradientOverVerticesOfOneHeightGivesTheTopColour) {
    GradientUI gradient;
    gradient.topColor = {10, 20, 30, 40};
    std::vector<UIVertex> vertices(3);  // all at y 0: no span
    gradient.ApplyGradient(vertices, 0, vertices.size());
    for (const UIVertex& v : vertices) EXPECT_EQ(v.color, (Color32{10, 20, 30, 40}));
    std::vector<UIVertex> none;
    gradient.ApplyGradient(none, 0, 0);
    EXPECT_TRUE(none.empty());
}

TEST_F(MeshEffectsTest, DisabledGradientLeavesTheGraphicsColours) {
    GameObject& go = Child("Image", {40, 20});
    auto& image = go.AddComponent<engine::Image>();
    image.color = {0, 0, 1, 1};
    go.AddComponent<GradientUI>().SetEnabled(false);
    for (const UIVertex& v : MeshOf(image).vertices()) EXPECT_EQ(v.color, (Color32{0, 0, 255, 255}));
}

TEST_F(MeshEffectsTest, VertIndexAsUV1GivesEachQuadCornerItsUnitCoordinatesAndKeepsZAndW) {
    GameObject& go = Child("Image", {40, 20});
    auto& image = go.AddComponent<engine::Image>();
    go.AddComponent<MarkUv1>();
    go.AddComponent<VertIndexAsUV1>();
    const engine::VertexHelper& mesh = MeshOf(image);
    ASSERT_EQ(mesh.currentVertCount(), 4);
    const engine::Vector4 expected[4] = {{0, 0, 7, 8}, {0, 1, 7, 8}, {1, 1, 7, 8}, {1, 0, 7, 8}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mesh.vertices()[i].uv1, expected[i]) << "vertex " << i;
}

TEST_F(MeshEffectsTest, VertIndexAsUV1ContinuesThePatternOnLaterQuads) {
    engine::VertexHelper vh;
    for (int i = 0; i < 8; ++i) vh.AddVert(UIVertex{});
    Child("Effect", {1, 1}).AddComponent<VertIndexAsUV1>().ModifyMesh(vh);
    const float expected[8][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 2}, {2, 3}, {3, 3}, {3, 2}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(vh.vertices()[i].uv1.x, expected[i][0]) << i;
        EXPECT_EQ(vh.vertices()[i].uv1.y, expected[i][1]) << i;
    }
}

TEST_F(MeshEffectsTest, NinePatchGridSplitsTheSquareUpToItsLevel) {
    GameObject& go = Child("Grid", {300, 300});
    auto& grid = go.AddComponent<engine::GridLayoutGroup>();
    auto& nine = go.AddComponent<NinePatchGrid>();
    nine.RefreshCellSize(4);
    EXPECT_EQ(grid.cellSize(), (engine::Vector2{100, 100})) << "before Init nothing changes";
    nine.Init({300, 300}, 3);
    EXPECT_EQ(grid.cellSize(), (engine::Vector2{300, 300}));
    const struct {
        int cells;
        float size;
    } cases[] = {{1, 300}, {2, 150}, {4, 150}, {5, 100}, {9, 100}, {10, 100}, {16, 100}, {0, 100}, {3, 150}};
    for (const auto& c : cases) {
        nine.RefreshCellSize(c.cells);
        EXPECT_EQ(grid.cellSize(), (engine::Vector2{c.size, c.size})) << c.cells << " cells (10 and up, and 0, keep the size)";
    }
}

TEST_F(MeshEffectsTest, GradientOnAnImageDrawsTopToBottom) {
    GameObject& go = Child("Image", {24, 24});
    go.AddComponent<engine::Image>();
    auto& gradient = go.AddComponent<GradientUI>();
    gradient.topColor = {255, 200, 0, 255};
    gradient.bottomColor = {0, 40, 255, 255};
    engine::RenderTexture frame(32, 32);
    frame.Clear(engine::Color::black());
    engine::FrameRenderer::DrawCanvases({canvas.GetComponent<engine::Canvas>()}, frame, {0, 0, 32, 32});
    EXPECT_TRUE(reference::Matches("gradient-image", frame));
}

}  // namespace

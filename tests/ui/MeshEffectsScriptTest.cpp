// The mesh effects as scripts reach them: added by name, their fields set from Lua, and the graphic's
// next mesh shows the change.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/VertexHelper.h"
#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

namespace {

class MeshEffectsScriptTest : public ::testing::Test {
protected:
    MeshEffectsScriptTest() {
        engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& panel = engine::GameObject::CreateUI("Panel", &canvas.transform());
        image = &panel.AddComponent<engine::Image>();
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
    }
    const engine::VertexHelper& Mesh() { return image->Mesh(static_cast<engine::RectTransform&>(image->transform()).rect()); }

    lua::testing::LogRecorder log;
    engine::testing::World world;
    engine::Image* image = nullptr;
    lua::State state;
};

TEST_F(MeshEffectsScriptTest, AScriptAddsAGradientAndItsColoursRecolourTheNextMesh) {
    ASSERT_EQ(Mesh().vertices().front().color, (engine::Color32{255, 255, 255, 255}));
    state.DoString(R"(
        local g = engine.GameObject.Find('Panel'):AddComponent('GradientUI')
        g.topColor = engine.Color(1, 0, 0, 1)
        g.bottomColor = engine.Color(0, 0, 1, 1)
        assert(g.topColor.r == 1 and g.topColor.b == 0, 'the colour reads back'))");
    // The quad's corners: the top ones (y 50) take the top colour, the bottom ones the bottom colour.
    auto expectColours = [&](engine::Color32 top, engine::Color32 bottom) {
        const auto& vertices = Mesh().vertices();
        ASSERT_FALSE(vertices.empty());
        for (const engine::UIVertex& v : vertices) EXPECT_EQ(v.color, v.position.y > 0 ? top : bottom) << v.position.y;
    };
    expectColours({255, 0, 0, 255}, {0, 0, 255, 255});
    // A later colour alone rebuilds the mesh.
    state.DoString("engine.GameObject.Find('Panel'):GetComponent('GradientUI').topColor = engine.Color(0, 1, 0, 1)");
    expectColours({0, 255, 0, 255}, {0, 0, 255, 255});
}

TEST_F(MeshEffectsScriptTest, AScriptAddsVertIndexAsUV1AndTurnsItOff) {
    state.DoString("effect = engine.GameObject.Find('Panel'):AddComponent('VertIndexAsUV1')");
    EXPECT_EQ(Mesh().vertices()[2].uv1.x, 1);
    EXPECT_EQ(Mesh().vertices()[2].uv1.y, 1);
    state.DoString("effect.enabled = false");
    EXPECT_EQ(Mesh().vertices()[2].uv1.x, 0);
}

TEST_F(MeshEffectsScriptTest, AScriptSetsUpANinePatchGridAndRefreshesIt) {
    auto& grid = image->gameObject().AddComponent<engine::GridLayoutGroup>();
    state.DoString(R"(
        local nine = engine.GameObject.Find('Panel'):AddComponent('NinePatchGrid')
        nine:Init(engine.Vector2(300, 300), 3)
        nine:RefreshCellSize(5))");
    EXPECT_EQ(grid.cellSize(), (engine::Vector2{100, 100}));
}

}  // namespace

// 2D colliders as scripts use them: shapes made and placed by a script, queried with Physics2D, and a
// camera's raycaster turning a screen pixel into a world point.

#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

namespace {

TEST(Physics2DBinding, ScriptPlacesShapesAndQueriesThem) {
    lua::testing::LogRecorder log;
    engine::testing::World world;
    lua::State state;
    state.OpenLibs();
    lua::BindingRegistry::BindAll(state);
    state.Start();
    state.DoString(R"(
        local card = engine.GameObject.Create("Card")
        card.transform.localPosition = engine.Vector3(3, 0, 0)
        local box = card:AddComponent("BoxCollider2D")
        box.size = engine.Vector2(2, 2)
        local chip = engine.GameObject.Create("Chip"):AddComponent("CircleCollider2D")
        chip.radius = 0.25
        hitName = engine.Physics2D.OverlapPoint(engine.Vector2(3.5, 0.5)).gameObject.name
        missing = engine.Physics2D.OverlapPoint(engine.Vector2(9, 9))
        local hit = engine.Physics2D.Raycast(engine.Vector2(-5, 0), engine.Vector2(1, 0))
        rayName, rayDistance = hit.collider.gameObject.name, hit.distance
        noHit = engine.Physics2D.Raycast(engine.Vector2(0, 5), engine.Vector2(1, 0), 100)
        local eye = engine.GameObject.Create("Eye")
        eye:AddComponent("Camera").orthographicSize = 5
        local raycaster = eye:AddComponent("Physics2DRaycaster")
        local p = raycaster:ScreenToWorldPoint(engine.Vector2(712, 360))
        worldX, worldY = p.x, p.y
    )");
    EXPECT_EQ(lua::testing::Eval(state, "return hitName").AsString(), "Card");
    EXPECT_TRUE(lua::testing::Eval(state, "return missing == nil").AsBool());
    EXPECT_EQ(lua::testing::Eval(state, "return rayName").AsString(), "Chip");
    EXPECT_FLOAT_EQ(static_cast<float>(lua::testing::Eval(state, "return rayDistance").AsNumber()), 4.75f);
    EXPECT_TRUE(lua::testing::Eval(state, "return noHit == nil").AsBool());
    EXPECT_FLOAT_EQ(static_cast<float>(lua::testing::Eval(state, "return worldX").AsNumber()), 1.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(lua::testing::Eval(state, "return worldY").AsNumber()), 0.0f);
}

}  // namespace

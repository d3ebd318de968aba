// Scripts can destroy any component, the host's own services included. Whatever they destroy, the host
// treats it as absent from then on: no accessor, bridge call or shutdown step reaches freed memory
// (run under the address sanitizer to see the difference).

#include <gtest/gtest.h>

#include "app/Util.h"
#include "HostFixture.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "script/LuaHelper.h"
#include "engine/input/Input.h"

using thistle::testing::HostFixture;
using thistle::testing::kRecordingGame;
using Thistlecombe::GameManager;
using Thistlecombe::LuaHelper;
using Thistlecombe::LuaManager;
using Thistlecombe::Util;

namespace {

// Destroys, from a script, the named component of the host's object (or the named object).
const char* kDestroyer = R"(
function Game.Destroy(what)
    local host = Thistlecombe.LuaHelper.GetGameCanvas() and engine.GameObject.Find("GameHost")
    local target
    if what == "Canvas_UI" then target = engine.GameObject.Find("Canvas_UI")
    else target = host:GetComponent(what) end
    assert(target, "nothing named " .. what)
    engine.Object.Destroy(target)
end
function Game.Services()
    local h = Thistlecombe.LuaHelper
    return tostring(h.GetGameManager() ~= nil) .. "," .. tostring(h.GetGameCanvas() ~= nil)
end
)";

struct DestroyCase {
    const char* what;
    bool scriptHostGone;   // the bridge returns none afterwards
    bool gameManagerGone;  // LuaHelper.GetGameManager() is nil afterwards
    bool canvasGone;
};

class HostAccess : public HostFixture {};

class HostLifetime : public HostFixture, public ::testing::WithParamInterface<DestroyCase> {};

}  // namespace

TEST_P(HostLifetime, ADestroyedComponentReadsAsAbsentAndTheHostStillShutsDown) {
    const DestroyCase& c = GetParam();
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + kDestroyer);
    Game& game = StartHost();
    RunStartup();
    ASSERT_TRUE(GameManager::Initialize());
    Util::CallMethod("Game", "Destroy", {c.what});
    world->RunFrames(2);

    EXPECT_EQ(game.GetLuaManager() == nullptr, c.scriptHostGone);
    EXPECT_EQ(game.GetGameManager() == nullptr, c.gameManagerGone);
    EXPECT_EQ(game.GetUICanvas() == nullptr, c.canvasGone);
    EXPECT_EQ(LuaHelper::Service<GameManager>() == nullptr, c.gameManagerGone);
    EXPECT_EQ(LuaHelper::GetGameCanvas() == nullptr, c.canvasGone);

    auto services = Util::CallMethod("Game", "Services");
    if (c.scriptHostGone) {
        EXPECT_FALSE(services.has_value());
    } else {
        ASSERT_TRUE(services && !services->empty());
        EXPECT_EQ((*services)[0].AsString(),
                  std::string(c.gameManagerGone ? "false" : "true") + "," + (c.canvasGone ? "false" : "true"));
    }
    // The frame loop, the escape key and pause still go through the host without touching what is gone.
    engine::InputState::Of(world->engine()).QueueKeyPress(engine::KeyCode::Escape);
    world->engine().QueueApplicationPause(true);
    world->RunFrames(2);
    world->Shutdown();
    EXPECT_EQ(Game::Instance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostLifetime,
                         ::testing::Values(DestroyCase{"LuaManager", true, false, false},
                                           DestroyCase{"GameManager", false, true, false},
                                           DestroyCase{"Looper", false, false, false},
                                           DestroyCase{"Canvas_UI", false, false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(HostAccess, AccessorsWithoutAHostAnswerNone) {
    // A state of its own with every binding, and no host anywhere.
    lua::State state;
    state.OpenLibs();
    lua::BindingRegistry::BindAll(state);
    state.Start();
    auto r = state.DoString(R"(
        local h = Thistlecombe.LuaHelper
        return h.GetGameCanvas() == nil and h.GetShareCanvas() == nil and h.GetGameManager() == nil,
               Thistlecombe.Util.CallMethod("Game", "OnInitOK") == nil
    )");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].AsBool());
    EXPECT_TRUE(r[1].AsBool());
    EXPECT_EQ(LuaHelper::GetGameCanvas(), nullptr);
    EXPECT_EQ(LuaHelper::Service<LuaManager>(), nullptr);
}

TEST_F(HostAccess, GetTypeKnowsHostClassesWithoutABinding) {
    WriteScript("Logic/Game.lua", kRecordingGame);
    StartHost();
    RunStartup();
    auto r = Lua().lua()->DoString(R"(
        local t = Thistlecombe.LuaHelper.GetType("Game")
        return t ~= nil and t ~= Game, t and t.FullName, t and tostring(t),
               Thistlecombe.LuaHelper.GetType("Thistlecombe.Game") == nil
    )");
    ASSERT_EQ(r.size(), 4u);
    EXPECT_TRUE(r[0].AsBool());
    EXPECT_EQ(r[1].AsString(), "Game");
    EXPECT_EQ(r[2].AsString(), "Game");
    EXPECT_TRUE(r[3].AsBool());
}

TEST_F(HostAccess, AScriptDestroyingTheHostItselfClosesTheScriptsOnce) {
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + kDestroyer + R"(
Game.OnDestroy = function() engine.Debug.Log("the hall's OnDestroy ran") end
)");
    StartHost();
    RunStartup();
    int onDestroyRuns = 0;
    engine::ScopedLogListener listen([&](const engine::LogEntry& e) {
        if (e.condition == "the hall's OnDestroy ran") ++onDestroyRuns;
    });
    Util::CallMethod("Game", "Destroy", {"Game"});
    world->RunFrames(1);
    EXPECT_EQ(onDestroyRuns, 1);
    // The host ran its destruction: "Game"."OnDestroy" through the bridge, then the state closed.
    EXPECT_EQ(Game::Instance(), nullptr);
    EXPECT_EQ(LuaHelper::Service<LuaManager>(), nullptr);
    EXPECT_FALSE(Util::CallMethod("Game", "OnInitOK").has_value());
    world->RunFrames(2);
    world->Shutdown();
    EXPECT_EQ(onDestroyRuns, 1);
}

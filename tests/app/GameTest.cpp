#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Util.h"
#include "engine/core/Application.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"
#include "platform/DeviceUtility.h"
#include "HostFixture.h"
#include "runtime/ScriptError.h"

using thistle::testing::HostFixture;
using thistle::testing::kRecordingGame;
using Thistlecombe::GameManager;
using Thistlecombe::Util;

class GameTest : public HostFixture {};

TEST_F(GameTest, CreationAddsServicesAndStartsTheHall) {
    WriteScript("Logic/Game.lua", kRecordingGame);
    Game& game = StartHost();
    EXPECT_EQ(Game::Instance(), &game);
    ASSERT_NE(game.GetGameManager(), nullptr);
    ASSERT_NE(game.GetLuaManager(), nullptr);
    EXPECT_EQ(&game.GetGameManager()->gameObject(), &game.gameObject());
    EXPECT_EQ(game.GetUICanvas()->gameObject().name(), "Canvas_UI");
    EXPECT_EQ(game.GetShareCanvas()->gameObject().name(), "Canvas_Share");
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::NeverSleep);
    ASSERT_TRUE(LogFolderHelper::Folder().has_value());
    EXPECT_EQ(*LogFolderHelper::Folder(), engine::Application::persistentDataPath() + "/Log/");
    EXPECT_TRUE(game.gameObject().IsDontDestroyOnLoad());

    EXPECT_FALSE(GameManager::Initialize());
    RunStartup();
    EXPECT_FALSE(game.GetGameManager()->StartupFailed());
    EXPECT_TRUE(GameManager::Initialize());
    EXPECT_EQ(Calls(), "OnInitOK");
}

TEST_F(GameTest, LastCanvasWithTheNameWins) {
    AddCanvas("Canvas_UI");
    auto& second = AddCanvas("Canvas_UI");
    AddCanvas("Canvas_Share");
    WriteScript("Logic/Game.lua", kRecordingGame);
    Game& game = StartHost(/*withCanvases=*/false);
    EXPECT_EQ(game.GetUICanvas(), &second);
}

TEST_F(GameTest, MissingCanvasLeavesTheHostWithoutServices) {
    AddCanvas("Canvas_UI");
    Game& game = StartHost(/*withCanvases=*/false);
    EXPECT_EQ(Game::Instance(), &game);
    EXPECT_EQ(game.GetLuaManager(), nullptr);
    EXPECT_EQ(game.GetGameManager(), nullptr);
    // Its transform, the user session the scene placed with its WeChat callback, and itself.
    EXPECT_EQ(game.gameObject().componentCount(), 4u);
    EXPECT_EQ(engine::Application::targetFrameRate(), -1);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SystemSetting);
    EXPECT_FALSE(LogFolderHelper::Folder().has_value());
    EXPECT_TRUE(game.gameObject().IsDontDestroyOnLoad());
    EXPECT_FALSE(Util::CallMethod("Game", "OnInitOK").has_value());
    world->RunFrames(3);
}

TEST_F(GameTest, EscapeAndPauseReachTheScriptsOnlyAfterStartUp) {
    WriteScript("Logic/Game.lua", kRecordingGame);
    StartHost();
    // Before the first frame has run the hall has not started: both are dropped.
    engine::InputState::Of(world->engine()).QueueKeyPress(engine::KeyCode::Escape);
    world->engine().QueueApplicationPause(true);
    RunStartup();
    world->RunFrames(2);
    EXPECT_EQ(Calls(), "OnInitOK");

    engine::InputState::Of(world->engine()).QueueKeyPress(engine::KeyCode::Escape);
    world->RunFrames(3);  // held over several frames: one call per press
    engine::InputState::Of(world->engine()).QueueKeyPress(engine::KeyCode::Escape);
    world->engine().QueueApplicationPause(false);
    world->engine().QueueApplicationPause(true);
    world->RunFrames(2);
    EXPECT_EQ(Calls(), "OnInitOK,OnEscapeClick,OnApplicationPause:false,OnApplicationPause:true,OnEscapeClick");
}

TEST_F(GameTest, ScriptErrorInAForwardedEventEndsOnlyThatCall) {
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + R"(
Game.OnEscapeClick = function() error("escape handler broke") end
)");
    StartHost();
    RunStartup();
    std::vector<engine::LogEntry> entries;
    engine::ScopedLogListener listen([&](const engine::LogEntry& e) { entries.push_back(e); });
    engine::Debug::SetEcho(false);
    engine::InputState::Of(world->engine()).QueueKeyPress(engine::KeyCode::Escape);
    world->engine().QueueApplicationPause(true);
    world->RunFrames(2);
    engine::Debug::SetEcho(true);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Exception);
    EXPECT_NE(entries[0].condition.find("escape handler broke"), std::string::npos);
    EXPECT_NE(entries[0].stackTrace.find("stack traceback"), std::string::npos) << entries[0].stackTrace;
    EXPECT_EQ(Calls(), "OnInitOK,OnApplicationPause:true");
}

TEST_F(GameTest, DestructionCallsOnDestroyWhileTheHostIsStillRegistered) {
    const auto probe = scripts.path() / "destroyed.txt";
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + R"(
Game.OnDestroy = function()
    local f = io.open(PROBE, "w")
    local canvas = Thistlecombe.LuaHelper.GetGameCanvas()
    f:write("OnDestroy:" .. canvas.gameObject.name)
    f:close()
end
)");
    StartHost();
    RunStartup();
    Lua().lua()->DoString("PROBE = [[" + probe.string() + "]]");
    auto* lua = Lua().lua();
    EXPECT_TRUE(lua->IsOpen());
    world->Shutdown();
    EXPECT_EQ(Game::Instance(), nullptr);
    std::ifstream in(probe);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "OnDestroy:Canvas_UI");
    EXPECT_FALSE(Util::CallMethod("Game", "OnInitOK").has_value());
}

TEST_F(GameTest, FailingMainScriptStopsBeforeOnInitOK) {
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + "\nerror('main script broke')\n");
    engine::Debug::SetEcho(false);
    std::vector<engine::LogEntry> entries;
    engine::ScopedLogListener listen([&](const engine::LogEntry& e) { entries.push_back(e); });
    StartHost();
    RunStartup();
    engine::Debug::SetEcho(true);
    EXPECT_TRUE(Game::Instance()->GetGameManager()->StartupFailed());
    EXPECT_FALSE(GameManager::Initialize());
    EXPECT_EQ(Calls(), "");  // the script ran up to its error, "OnInitOK" never came
    ASSERT_FALSE(entries.empty());
    EXPECT_NE(entries.back().condition.find("main script broke"), std::string::npos);
}

// On the phone, what an input field copies lands on the phone's clipboard and is pasted from it; once
// the host has gone, the engine's own clipboard is back.
TEST_F(GameTest, OnThePhoneInputFieldsCopyAndPasteThroughItsClipboard) {
    world.reset();  // the old world goes first: it puts the platform back as it goes
    world = std::make_unique<engine::testing::World>(engine::RuntimePlatform::Android);
    serveHall = false;
    WriteScript("Logic/Game.lua", kRecordingGame);
    StartHost();
    engine::Clipboard::SetText("房间 8812");
    EXPECT_EQ(DeviceUtility::GetClipboardContent(), std::optional<std::string>("房间 8812"));
    DeviceUtility::CopyContent2Clipboard(std::string("座位 3"));
    EXPECT_EQ(engine::Clipboard::GetText(), "座位 3");
    world.reset();
    engine::Clipboard::SetText("after");
    EXPECT_EQ(engine::Clipboard::GetText(), "after");
}

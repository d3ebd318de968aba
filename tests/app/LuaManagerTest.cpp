#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/AppConst.h"
#include "app/Util.h"
#include "engine/io/ZipWriter.h"
#include "HostFixture.h"
#include "runtime/ScriptError.h"
#include "script/LuaLoader.h"

using thistle::testing::HostFixture;
using thistle::testing::kRecordingGame;
using Thistlecombe::AppConst;
using Thistlecombe::GameManager;
using Thistlecombe::Util;
namespace fs = std::filesystem;

namespace {

// Packs `files` (path -> script) as a scrambled script bundle at `path`, as the packer does.
void WriteScriptBundle(const fs::path& path, const std::map<std::string, std::string>& files) {
    engine::ZipWriter zip;
    nlohmann::json assets = nlohmann::json::array();
    for (const auto& [name, text] : files) {
        zip.Add(name, text);
        assets.push_back({{"name", name}, {"type", "text"}, {"file", name}});
    }
    zip.Add("bundle.json", nlohmann::json{{"name", path.stem().string()}, {"assets", assets}}.dump());
    auto bytes = zip.ToBytes();
    AppConst::DecryptBundle(&bytes);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

class LuaManagerTest : public HostFixture {};

TEST_F(LuaManagerTest, BridgeReturnsNoneWithoutHostOrScriptHostAndAfterClose) {
    // No host at all.
    EXPECT_FALSE(Util::CallMethod("Game", "OnInitOK").has_value());
    WriteScript("Logic/Game.lua", kRecordingGame);
    StartHost();
    RunStartup();
    // A missing function: none, nothing else happens.
    EXPECT_FALSE(Util::CallMethod("Game", "NoSuchFunction").has_value());
    EXPECT_FALSE(Util::CallMethod("NoSuchModule", "OnInitOK").has_value());
    // The dotted name reaches Game.OnInitOK; every result comes back.
    Lua().lua()->DoString("function Game.Sum(a, b, c) return a + b, c, nil end");
    auto results = Util::CallMethod("Game", "Sum", {1, 2.5, "text"});
    ASSERT_TRUE(results.has_value());
    ASSERT_GE(results->size(), 2u);
    EXPECT_DOUBLE_EQ((*results)[0].AsNumber(), 3.5);
    EXPECT_EQ((*results)[1].AsString(), "text");
    auto none = Util::CallMethod("Game", "OnInitOK");
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    Lua().Close();
    EXPECT_EQ(Lua().lua(), nullptr);
    EXPECT_FALSE(Util::CallMethod("Game", "OnInitOK").has_value());
}

// The bridge resolves "Game" and "Version" once per script host but reads the table and the function
// on every call: a replaced function, a reloaded module (a new table) and a new host are each reached
// by the next call.
TEST_F(LuaManagerTest, BridgeReachesReplacedFunctionsReloadedModulesAndANewHost) {
    const auto gameReturning = [](const std::string& version) {
        return std::string(kRecordingGame) + "function Game.Version() return '" + version + "' end\n";
    };
    const auto version = [] {
        auto results = Util::CallMethod("Game", "Version");
        return results && !results->empty() ? (*results)[0].AsString() : "<none>";
    };
    serveHall = false;  // no update step: the host goes straight to its scripts, both times
    WriteScript("Logic/Game.lua", gameReturning("loaded"));
    StartHost();
    RunStartup();
    EXPECT_EQ(version(), "loaded");
    Lua().lua()->DoString("function Game.Version() return 'replaced' end");
    EXPECT_EQ(version(), "replaced");
    WriteScript("Logic/Game.lua", gameReturning("reloaded"));
    Lua().DoFile("Logic/Game");
    EXPECT_EQ(version(), "reloaded");
    Lua().lua()->DoString("Game.Version = nil");
    EXPECT_EQ(version(), "<none>");

    // The host goes, and with it the script host and every name it had resolved.
    world.reset();
    EXPECT_EQ(version(), "<none>");
    world = std::make_unique<engine::testing::World>();
    LogFolderHelper::Reset();
    WriteScript("Logic/Game.lua", gameReturning("second host"));
    StartHost();
    RunStartup();
    EXPECT_EQ(version(), "second host");
}

TEST_F(LuaManagerTest, ScriptErrorReachesTheCallerWithMessageAndTraceback) {
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + R"(
function Game.Fail(x) local function inner() error("bad move " .. x) end inner() end
)");
    StartHost();
    RunStartup();
    try {
        Util::CallMethod("Game", "Fail", {7});
        FAIL() << "expected a script error";
    } catch (const lua::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("bad move 7"), std::string::npos) << e.what();
        EXPECT_NE(e.StackTrace().find("inner"), std::string::npos) << e.StackTrace();
    }
    // The state is still usable afterwards.
    EXPECT_EQ(Calls(), "OnInitOK");
}

TEST_F(LuaManagerTest, HostClassesAndModulesAreReachable) {
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + R"(
function Game.Check()
    local cjson, safe = require("cjson"), require("cjson.safe")
    assert(cjson.decode('{"a": [1, 2]}').a[2] == 2)
    assert(safe.decode("{broken") == nil)
    assert(require("socket.core") and require("mime.core") and require("lpeg") and bit.band(6, 3) == 2)
    assert(Thistlecombe.LuaHelper.GetType("Thistlecombe.Util") == Thistlecombe.Util)
    assert(Thistlecombe.LuaHelper.GetType("StringUtility") == StringUtility)
    assert(Thistlecombe.LuaHelper.GetType("No.Such.Class") == nil)
    assert(Thistlecombe.LuaHelper.GetType("engine.GameObject") == nil)
    assert(not pcall(Thistlecombe.LuaHelper.GetType, {}))
    assert(Thistlecombe.GameManager.Initialize == true)
    assert(Thistlecombe.LuaHelper.GetGameManager() ~= nil)
    return "ok"
end
)");
    StartHost();
    RunStartup();
    auto r = Util::CallMethod("Game", "Check");
    ASSERT_TRUE(r && !r->empty());
    EXPECT_EQ((*r)[0].AsString(), "ok");
}

TEST_F(LuaManagerTest, CallOnADestroyedObjectNamesTheObjectAndMember) {
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + R"(
function Game.Keep() kept = engine.GameObject.Create("Doomed") end
function Game.Use() kept:SetActive(false) end
)");
    StartHost();
    RunStartup();
    Util::CallMethod("Game", "Keep");
    world->engine().Destroy(*world->engine().Find("Doomed"));
    world->RunFrame();
    try {
        Util::CallMethod("Game", "Use");
        FAIL() << "expected a script error";
    } catch (const lua::ScriptError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("Doomed"), std::string::npos) << text;
        EXPECT_NE(text.find("SetActive"), std::string::npos) << text;
    }
}

TEST_F(LuaManagerTest, ScriptBundlesAreLookedUpUnderLowerCaseNames) {
    const fs::path hall = fs::path(Util::DataPath()) / "hall";
    WriteScriptBundle(hall / "lua.abpack", {{"Logic/Game.lua", std::string(kRecordingGame) + R"(
local Shared = require("Common.Shared")
Game.OnInitOK = function() calls[#calls + 1] = "OnInitOK:" .. Shared.name end
)"}});
    WriteScriptBundle(hall / "runelib.abpack", {{"Common/Shared.lua", "return { name = 'runelib' }"}});
    StartHost(true, /*loose=*/false);
    RunStartup();
    EXPECT_FALSE(Game::Instance()->GetGameManager()->StartupFailed());
    EXPECT_EQ(Calls(), "OnInitOK:runelib");
    auto* loader = Lua().loader();
    EXPECT_NE(loader->FindBundle("lua"), nullptr);
    EXPECT_NE(loader->FindBundle("runelib"), nullptr);

    // A name given in upper case is looked up, and registered, in lower case.
    WriteScriptBundle(hall / "extra.abpack", {{"Extra/Thing.lua", "return 1"}});
    loader->AddBundle("EXTRA.abpack");
    EXPECT_NE(loader->FindBundle("extra"), nullptr);
    // A missing or damaged bundle is skipped without a word: nothing reaches the engine log.
    std::vector<engine::LogEntry> entries;
    engine::ScopedLogListener listen([&](const engine::LogEntry& e) { entries.push_back(e); });
    loader->AddBundle("missing.abpack");
    std::ofstream(hall / "broken.abpack") << "not a bundle";
    loader->AddBundle("broken.abpack");
    EXPECT_TRUE(entries.empty()) << entries.front().condition;
    EXPECT_EQ(loader->FindBundle("missing"), nullptr);
    EXPECT_EQ(loader->FindBundle("broken"), nullptr);
}

TEST_F(LuaManagerTest, MissingScriptBundleFailsTheMainScript) {
    engine::Debug::SetEcho(false);
    StartHost(true, /*loose=*/false);
    RunStartup();
    engine::Debug::SetEcho(true);
    EXPECT_TRUE(Game::Instance()->GetGameManager()->StartupFailed());
    EXPECT_FALSE(GameManager::Initialize());
}

TEST_F(LuaManagerTest, LooperAndCoroutineWaitsRunOnTheHost) {
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + R"(
frames = 0
UpdateBeat:Add(function() frames = frames + 1 end)
function Game.OnInitOK()
    coroutine.start(function()
        coroutine.wait(0.5)
        calls[#calls + 1] = "waited:" .. frames
    end)
end
)");
    StartHost();
    RunStartup();
    world->RunFor(1.0);
    EXPECT_EQ(Calls().rfind("waited:", 0), 0u) << Calls();
}

TEST_F(LuaManagerTest, ClosingFromInsideAScriptIsRefusedAndLeavesTheHostWorking) {
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + R"(
function Game.CloseNow()
    local ok, err = pcall(function() Thistlecombe.LuaHelper.GetGameManager().gameObject:GetComponent("LuaManager"):Close() end)
    return ok, tostring(err)
end
frames = 0
UpdateBeat:Add(function() frames = frames + 1 end)
function Game.Frames() return frames end
)");
    StartHost();
    RunStartup();
    auto r = Util::CallMethod("Game", "CloseNow");
    ASSERT_TRUE(r && r->size() == 2);
    EXPECT_FALSE((*r)[0].AsBool());
    EXPECT_NE((*r)[1].AsString().find("cannot be closed"), std::string::npos) << (*r)[1].AsString();
    // The looper still raises its events and the state still answers.
    const double before = Util::CallMethod("Game", "Frames")->at(0).AsNumber();
    world->RunFrames(3);
    EXPECT_EQ(Util::CallMethod("Game", "Frames")->at(0).AsNumber(), before + 3);
}

TEST_F(LuaManagerTest, BridgeArgumentsArriveInArrayOrderWithTheirNils) {
    WriteScript("Logic/Game.lua", std::string(kRecordingGame) + R"(
function Game.Args(...)
    local n = select("#", ...)
    local parts = {}
    for i = 1, n do parts[i] = tostring((select(i, ...))) end
    return n .. ":" .. table.concat(parts, ",")
end
function Game.Forward()
    return Thistlecombe.Util.CallMethod("Game", "Args", {1, nil, "three", nil, 5})[1],
           Thistlecombe.LuaManager and Thistlecombe.Util.CallMethod("Game", "Args", {nil, nil, 3})[1]
end
)");
    StartHost();
    RunStartup();
    // From the host: every argument, nils included, in order.
    auto direct = Util::CallMethod("Game", "Args", {1, lua::Value(), "three"});
    ASSERT_TRUE(direct && !direct->empty());
    EXPECT_EQ((*direct)[0].AsString(), "3:1,nil,three");
    // From a script through the bridge: the array keeps its gaps.
    auto forwarded = Util::CallMethod("Game", "Forward");
    ASSERT_TRUE(forwarded && forwarded->size() == 2);
    EXPECT_EQ((*forwarded)[0].AsString(), "5:1,nil,three,nil,5");
    EXPECT_EQ((*forwarded)[1].AsString(), "3:nil,nil,3");
}

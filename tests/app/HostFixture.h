#pragma once
// A running host for tests: a world with the two canvases and the host's object, the hall's main
// script written as a loose file, and the script calls it saw, read back through the bridge.
//
// The host runs its real start-up update against a real resource server: StartHost serves a hall
// (its bundle manifest and a files.txt, HallServer) on 127.0.0.1, points the check and resource URLs
// at it and writes the channel resource. A test may fill `hall` (or call ServeHall and set faults) before StartHost to serve more, or set
// `serveHall` false to run without a server, in which case the host runs in local update mode with
// asset bundles off (no check, no download, no bundle manifest).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <thread>

#include "HallServer.h"
#include "app/AppConst.h"
#include "app/Game.h"
#include "app/GameManager.h"
#include "app/ScopedRunSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/core/Debug.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/World.h"
#include "log/LogFolderHelper.h"
#include "net/UserManager.h"
#include "runtime/State.h"
#include "script/LuaManager.h"

namespace thistle::testing {

// Records every call the host makes into the global `calls`, joined by Probe.Calls().
inline const char* kRecordingGame = R"(
calls = {}
local function record(name) return function(...) calls[#calls + 1] = table.concat({ name, ... }, ":") end end
local function b(v) return tostring(v) end
Game = {
    OnInitOK = record("OnInitOK"),
    OnEscapeClick = record("OnEscapeClick"),
    OnApplicationPause = function(p) calls[#calls + 1] = "OnApplicationPause:" .. b(p) end,
    OnDestroy = function() end,
    -- The exception capture's notifications: heard, not recorded.
    OnLogException = function() end,
    OnUnhandledException = function() end,
}
Probe = { Calls = function() return table.concat(calls, ",") end }
)";

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override { LogFolderHelper::Reset(); }
    void TearDown() override {
        world.reset();
        LogFolderHelper::Reset();
    }

    // Serves `hall` (its bundle manifest and files.txt added unless there already) and points the
    // host's server URLs and channel at it (on Android the channel is the package's business).
    // StartHost calls it unless `serveHall` is false; calling it again does nothing.
    void ServeHall() {
        if (hall->served() || _pointedElsewhere) return;
        const auto folder = hall->ModuleFolder("hall");
        if (!std::filesystem::exists(folder / "hall")) hall->PutManifestBundle("hall");
        if (!std::filesystem::exists(folder / "files.txt")) hall->WriteManifest("hall");
        std::string base;
        if (externalServer.empty()) {
            hall->Serve();
            base = hall->BaseUrl();
        } else {
            _pointedElsewhere = true;
            base = externalServer + "/StreamingAssets/";
        }
        runSettings.Change([&](Thistlecombe::RunSettings& s) { s.checkWebUrl = s.updateWebUrl = base; });
        if (engine::Application::platform() != engine::RuntimePlatform::Android) WriteChannel(hall->channel());
    }
    // The packaged text resource "channel".
    static void WriteChannel(const std::string& channel) {
        engine::WriteFileAtomically(engine::Application::resourcesPath() + "/channel.txt",
                                    std::vector<std::uint8_t>(channel.begin(), channel.end()));
    }

    // Writes Logic/Game.lua (and any other file) into the loose-script folder.
    void WriteScript(const std::string& relative, const std::string& text) { scripts.Write(relative, text); }

    // Makes the canvases and the host; the host's creation adds the services at once.
    Game& StartHost(bool withCanvases = true, bool loose = true) {
        if (loose) runSettings.Change([&](Thistlecombe::RunSettings& s) { s.looseScriptFolders = {scripts.str()}; });
        if (serveHall) {
            ServeHall();
        } else {
            runSettings.Change([](Thistlecombe::RunSettings& s) { s.updateMode = s.assetBundleMode = false; });
        }
        if (withCanvases) {
            AddCanvas("Canvas_UI");
            AddCanvas("Canvas_Share");
        }
        auto& host = world->engine().CreateGameObject("GameHost");
        host.AddComponent<UserManager>();
        return host.AddComponent<Game>();
    }
    engine::Canvas& AddCanvas(const std::string& name) {
        return world->engine().CreateGameObject(name, nullptr, true).AddComponent<engine::Canvas>();
    }

    Thistlecombe::LuaManager& Lua() { return *Game::Instance()->GetLuaManager(); }
    std::string Calls() {
        auto result = Lua().CallFunction("Probe.Calls");
        return result && !result->empty() ? (*result)[0].AsString() : "<none>";
    }
    // Runs frames one after another, with a millisecond of real time between them, until `condition`
    // holds or `limit` of real time has passed: for work that arrives from other threads (sockets,
    // transfers), which the scripted clock does not wait for.
    bool RunUntilReal(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (condition()) return true;
            world->RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    // Runs frames until the start-up routine has ended (at the pace of the real transfers).
    void RunStartup() {
        auto* gm = Game::Instance()->GetGameManager();
        ASSERT_TRUE(world->RunUntilWithin([gm] { return gm->StartupFinished(); }, 20));
    }

    // The run's settings as this test sets them; the earlier ones come back after everything else here.
    Thistlecombe::ScopedRunSettings runSettings;
    engine::testing::TempDir scripts;
    // The servers' side; a test may replace it (with a new world) to start over.
    std::unique_ptr<HallServer> hall = std::make_unique<HallServer>();
    bool serveHall = true;
    // Set (to "http://127.0.0.1:<port>"): another server (nginx, say) serves hall->Root() and the
    // dev server is not started.
    std::string externalServer;
    std::unique_ptr<engine::testing::World> world = std::make_unique<engine::testing::World>();

private:
    bool _pointedElsewhere = false;
};

}  // namespace thistle::testing

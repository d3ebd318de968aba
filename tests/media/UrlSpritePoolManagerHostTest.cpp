// The URL image cache as the host adds it and the scripts use it: second in the service order, reached
// through LuaHelper.GetUrlSpritePoolManager, LoadImage with and without its optional arguments.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/image/PngWriter.h"
#include "engine/io/AtomicFile.h"
#include "engine/testing/TempDir.h"
#include "engine/ui/Image.h"
#include "media/UrlSpritePoolManager.h"
#include "tests/app/HostFixture.h"
#include "tools/devserver/ResourceServer.h"

using thistle::testing::HostFixture;

namespace {

const char* kAvatarGame = R"(
shown = {}
Game = { OnInitOK = function() end, OnDestroy = function() end,
         OnLogException = function() end, OnUnhandledException = function() end }
Probe = {
    Load = function(image, url, limit)
        local pool = Thistlecombe.LuaHelper.GetUrlSpritePoolManager()
        if limit then
            pool:LoadImage(image, url, function() shown[#shown + 1] = url .. "@" .. limit end, limit)
        else
            pool:LoadImage(image, url, function() shown[#shown + 1] = url end)
        end
    end,
    LoadBare = function(image, url) Thistlecombe.LuaHelper.GetUrlSpritePoolManager():LoadImage(image, url) end,
    LoadNil = function(image, url) Thistlecombe.LuaHelper.GetUrlSpritePoolManager():LoadImage(image, url, nil, -1) end,
    Shown = function() return table.concat(shown, ",") end,
    Path = function(url) return UrlSpritePoolManager.GetCachePath(url) end,
}
)";

class UrlSpritePoolManagerHostTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        serveHall = false;
        std::vector<std::uint8_t> rgba(300 * 100 * 4, 200);
        engine::WriteFileAtomically(served.path() / "face.png", engine::PngWriter::Encode(300, 100, rgba));
        WriteScript("Logic/Game.lua", kAvatarGame);
        StartHost();
        RunStartup();
        image = &engine::GameObject::CreateUI("Avatar", &Game::Instance()->GetUICanvas()->transform())
                     .AddComponent<engine::Image>();
    }
    UrlSpritePoolManager& Pool() { return *Game::Instance()->GetUrlSpritePoolManager(); }
    int ShownWidth() const {
        return image->overrideSprite() && image->overrideSprite()->texture() ? image->overrideSprite()->texture()->width() : 0;
    }

    engine::testing::TempDir served;
    devserver::ResourceServer server{{.root = served.path(), .certFile = {}, .keyFile = {}}};
    engine::Image* image = nullptr;
};

TEST_F(UrlSpritePoolManagerHostTest, HostAddsItSecondAndScriptsReachIt) {
    const auto names = Game::Instance()->services().Names();
    const auto socket = std::find(names.begin(), names.end(), "SocketService");
    ASSERT_NE(socket, names.end());
    ASSERT_NE(socket + 1, names.end());
    EXPECT_EQ(*(socket + 1), "UrlSpritePoolManager");
    auto result = Lua().CallFunction("Thistlecombe.LuaHelper.GetUrlSpritePoolManager");
    ASSERT_TRUE(result && !result->empty());
    EXPECT_EQ((*result)[0].AsObject<UrlSpritePoolManager>(), &Pool());
    const std::string url = server.Url("/face.png");
    result = Lua().CallFunction("Probe.Path", {url});
    EXPECT_EQ((*result)[0].AsString(), UrlSpritePoolManager::GetCachePath(url));
}

TEST_F(UrlSpritePoolManagerHostTest, ScriptLoadsWithTheDefaultLimitThenWithout) {
    const std::string url = server.Url("/face.png");
    Lua().CallFunction("Probe.Load", {image, url});
    ASSERT_TRUE(RunUntilReal([&] { return !Pool().IsBusy(); }));
    EXPECT_EQ(Lua().CallFunction("Probe.Shown").value()[0].AsString(), url);
    EXPECT_EQ(ShownWidth(), 128);

    Lua().CallFunction("Probe.LoadNil", {image, url});
    ASSERT_TRUE(RunUntilReal([&] { return !Pool().IsBusy(); }));
    EXPECT_EQ(ShownWidth(), 300);
    Lua().CallFunction("Probe.LoadBare", {image, url});
    EXPECT_EQ(ShownWidth(), 128);  // from memory, within the call
    Lua().CallFunction("Probe.Load", {image, url, 50});
    ASSERT_TRUE(RunUntilReal([&] { return !Pool().IsBusy(); }));
    EXPECT_EQ(ShownWidth(), 50);
    EXPECT_EQ(Lua().CallFunction("Probe.Shown").value()[0].AsString(), url + "," + url + "@50");
    EXPECT_EQ(server.RequestCount(), 1u);
}

}  // namespace

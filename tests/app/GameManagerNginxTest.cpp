// The update controller's main path against nginx (Debian's nginx-light) serving the servers' layout:
// what works against the dev server works against a production web server.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HostFixture.h"
#include "NginxServer.h"
#include "app/GameManager.h"
#include "app/Util.h"

using thistle::testing::HostFixture;
using thistle::testing::kRecordingGame;
using thistle::testing::NginxServer;
using Thistlecombe::GameManager;
using Thistlecombe::Util;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The requested paths without their "?v=" stamps.
std::vector<std::string> Unstamped(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const auto& p : paths) out.push_back(p.substr(0, p.find('?')));
    return out;
}

class GameManagerNginxTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        if (!NginxServer::Binary()) GTEST_SKIP() << NginxServer::kMissing;
    }
};

TEST_F(GameManagerNginxTest, FirstRunExtractsThenDownloadsOnlyWhatDiffersAndASecondRunNothing) {
    const fs::path packaged = fs::path(Util::AppContentPath()) / "hall";
    fs::create_directories(packaged / "lua");
    std::ofstream(packaged / "lua/a.txt") << "alpha";
    std::ofstream(packaged / "b.txt") << "bravo";
    std::ofstream(packaged / "files.txt") << thistle::testing::HallServer::ManifestOf(packaged);
    hall->Put("hall", "lua/a.txt", "alpha");
    hall->Put("hall", "b.txt", std::string(200 * 1024, 'b'));
    hall->PutManifestBundle("hall");
    hall->WriteManifest("hall");
    NginxServer nginx(hall->Root());
    externalServer = nginx.BaseUrl();
    WriteScript("Logic/Game.lua", kRecordingGame);
    StartHost();
    RunStartup();
    ASSERT_FALSE(Game::Instance()->GetGameManager()->StartupFailed()) << nginx.ErrorLog();
    EXPECT_TRUE(GameManager::Initialize());
    const fs::path data = fs::path(Util::DataPath()) / "hall";
    EXPECT_EQ(ReadAll(data / "b.txt"), std::string(200 * 1024, 'b'));
    EXPECT_EQ(ReadAll(data / "lua/a.txt"), "alpha");
    const std::string module = hall->UrlPath("hall");
    EXPECT_EQ(Unstamped(nginx.RequestedPaths()),
              (std::vector<std::string>{module + "files.txt", module + "b.txt", module + "hall"}));
    EXPECT_EQ(Calls(), "OnInitOK");

    // Everything is current now: the next check fetches the manifest and nothing else.
    Game::Instance()->GetGameManager()->CheckResource("hall");
    ASSERT_TRUE(world->RunUntilWithin([&] { return nginx.RequestedPaths().size() == 4; }, 10));
    world->RunFrames(3);
    EXPECT_TRUE(Game::Instance()->GetGameManager()->updateFiles.empty());
    EXPECT_EQ(nginx.RequestedPaths().size(), 4u);

    // A file nginx does not have: 404, the start-up fails and says so.
    hall->Put("hall", "c.txt", "charlie");
    hall->WriteManifest("hall");
    hall->Remove("hall", "c.txt");
    Game::Instance()->GetGameManager()->CheckExtractResource();
    RunStartup();
    EXPECT_TRUE(Game::Instance()->GetGameManager()->StartupFailed());
    EXPECT_FALSE(fs::exists(data / "c.txt"));
}

}  // namespace

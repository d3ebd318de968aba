// The user session in a running host: the scripts' requests reach the login server through the socket
// service, failed sends are kept for a resend, and every platform callback reaches "UserManager".

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/app/HostFixture.h"
#include "engine/core/Engine.h"
#include "net/PbHelper.h"
#include "net/UserManager.h"
#include "tools/devserver/LoginServer.h"

using namespace std::chrono_literals;
using thistle::testing::HostFixture;
using thistle::testing::kRecordingGame;

namespace {

// Every "UserManager" and "SocketService" function the host calls, recorded with its arguments.
const char* kSessionScript = R"(
local function record(name)
    return function(...)
        local parts = { name }
        for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
        calls[#calls + 1] = table.concat(parts, ":")
    end
end
UserManager = {}
for _, name in ipairs({ "OnLoginSSConnected", "OnLoginSSClosed", "OnLoginSSError", "OnLoginSSTimeOut",
                        "SendMessageFailed", "OnWxPlatformLoginSuccess", "OnWxPlatformLoginFail",
                        "OnWXShareSuccess", "OnOpenUrlJoinRoom", "OnRegisterPushSuccess",
                        "OnRegisterPushFail" }) do
    UserManager[name] = record(name)
end
SocketService = { DispatchMessage = record("Dispatch") }
function Game.Session() return Thistlecombe.LuaHelper.GetUserManager() end
)";

class UserManagerTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        WriteScript("Logic/Game.lua", std::string(kRecordingGame) + kSessionScript);
        StartHost();
        RunStartup();
        session = Game::Instance()->GetUserManager();
        ASSERT_NE(session, nullptr);
    }
    std::size_t Count(const std::string& call) {
        const std::string all = "," + Calls() + ",";
        std::size_t n = 0;
        for (auto at = all.find("," + call + ","); at != std::string::npos; at = all.find("," + call + ",", at + 1)) ++n;
        return n;
    }
    // Sends `text` by name to the host's object, as the platform does, and runs the frame that delivers it.
    void Message(const std::string& method, const std::string& text) {
        world->engine().SendMessage("GameHost", method, text);
        world->RunFrames(1);
    }

    UserManager* session = nullptr;
};

}  // namespace

TEST_F(UserManagerTest, FailedSendsAreKeptAndResentOnceConnected) {
    devserver::LoginServer server({.probeSeconds = 0});
    const std::vector<std::uint8_t> body{'h', 'i'};
    session->SendBufferToLoginServer(3, body);
    EXPECT_EQ(Count("SendMessageFailed"), 1u);
    ASSERT_TRUE(session->LoginResendData().has_value());
    EXPECT_EQ(*session->LoginResendData(), PbHelper::PackCmd(255, 3, body));

    session->ConnectLoginServer("127.0.0.1", server.Port());
    ASSERT_TRUE(RunUntilReal([&] { return Count("OnLoginSSConnected:1") == 1; }));
    EXPECT_TRUE(session->IsServerConnected());
    // The kept packet goes again at each resend, and stays kept; the server echoes it.
    session->ResendLoginData();
    session->ResendLoginData();
    ASSERT_TRUE(RunUntilReal([&] { return Count("Dispatch:255:3:hi") == 2; }));
    EXPECT_TRUE(session->LoginResendData().has_value());
    // A send that goes through forgets it.
    session->SendBufferToLoginServer(4, body);
    EXPECT_FALSE(session->LoginResendData().has_value());
    ASSERT_TRUE(RunUntilReal([&] { return Count("Dispatch:255:4:hi") == 1; }));

    session->Logout();
    ASSERT_TRUE(RunUntilReal([&] { return Count("OnLoginSSClosed:1") == 1; }));
    EXPECT_TRUE(session->IsServerNeedReconnect());
    EXPECT_FALSE(session->CheckLoginImmediate());
}

TEST_F(UserManagerTest, LinksOpenARoomOnlyWithAWholeUnsignedNumber) {
    const struct {
        const char* method;
        const char* text;
        const char* call;  // empty: no call
    } cases[] = {
        {"OnAndroidOpenFromUri", R"({"room": "123456"})", "OnOpenUrlJoinRoom:123456"},
        {"OnAndroidOpenFromUri", R"({"room": 123456})", "OnOpenUrlJoinRoom:123456"},
        {"OnAndroidOpenFromUri", R"({"room": 4294967295})", "OnOpenUrlJoinRoom:4294967295"},
        {"OnAndroidOpenFromUri", R"({"other": 1})", ""},
        {"OnAndroidOpenFromUri", R"({"room": null})", ""},
        {"OnAndroidOpenFromUri", R"({"room": "-1"})", ""},
        {"OnAndroidOpenFromUri", R"({"room": -1})", ""},
        {"OnAndroidOpenFromUri", R"({"room": "abc"})", ""},
        {"OnAndroidOpenFromUri", R"({"room": 4294967296})", ""},
        {"OnAndroidOpenFromUri", "not json", ""},
        {"OniOSOpenFromUri", "thistle://open?room=42&x=1", "OnOpenUrlJoinRoom:42"},
        {"OniOSOpenFromUri", "thistle://open?room=abc", ""},
        {"OniOSOpenFromUri", "thistle://open?x=1", ""},
    };
    for (const auto& c : cases) {
        const std::size_t before = Calls().size();
        Message(c.method, c.text);
        const std::string added = Calls().substr(before);
        EXPECT_EQ(added, std::string(c.call).empty() ? "" : std::string(",") + c.call) << c.method << " " << c.text;
    }
}

TEST_F(UserManagerTest, PlatformCallbacksReachTheScriptsUnchanged) {
    Message("OnAuthSuccess", "the-code");
    Message("OnAuthFail", "");
    Message("OnShareSuccess", "ok");
    Message("OnRegisterPushSuccess", "token-1");
    Message("OnRegisterPushFail", "");
    EXPECT_EQ(Calls(),
              "OnInitOK,OnWxPlatformLoginSuccess:the-code,OnWxPlatformLoginFail:微信登陆失败 : ,"
              "OnWXShareSuccess:微信分享 : ok,OnRegisterPushSuccess:token-1,OnRegisterPushFail:");
    // Without a Java side (desktop), WeChat reads as not installed.
    EXPECT_FALSE(session->IsInstalledWeixin());
    auto r = Lua().CallFunction("Game.Session");
    ASSERT_TRUE(r && !r->empty());
}

// The socket service against the dev login server: probes answered, a login that changes the packet
// key, echoes under the new key, and a server that misbehaves in each of its ways.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/app/HostFixture.h"
#include "net/PbHelper.h"
#include "net/SocketService.h"
#include "tools/devserver/LoginServer.h"

using namespace std::chrono_literals;
using devserver::LoginFault;
using devserver::LoginServer;
using thistle::testing::HostFixture;
using thistle::testing::kRecordingGame;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The hall's side of the login: the answer carries the new packet key, which the script sets.
const char* kLoginScript = R"(
local cjson = require("cjson")
SocketService = {
    DispatchMessage = function(main, sub, body)
        if main == 255 and sub == 2 then
            local user = cjson.decode(body)
            SafetyHelper.SetPacketKey(user.packetKey)
            calls[#calls + 1] = "login:" .. user.nickname
        else
            calls[#calls + 1] = table.concat({ "message", main, sub, body }, ":")
        end
    end,
}
)";

class LoginServerFlow : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        WriteScript("Logic/Game.lua", std::string(kRecordingGame) + kLoginScript);
        StartHost();
        RunStartup();
        socket = Game::Instance()->services().Get<SocketService>();
        auto record = [this](const char* what) {
            return [this, what](std::int32_t) { events.push_back(what); };
        };
        socket->InitSocket(record("connected"), record("closed"), record("error"), record("timeout"));
        socket->ConnectToLogin("127.0.0.1", server.Port());
        ASSERT_TRUE(RunUntilReal([&] { return Seen("connected"); }));
        ASSERT_TRUE(RunUntilReal([&] { return server.ClientCount() == 1; }));
    }
    bool Seen(const std::string& event) { return std::find(events.begin(), events.end(), event) != events.end(); }
    bool CallsHave(const std::string& text) { return Calls().find(text) != std::string::npos; }
    void Login() {
        ASSERT_TRUE(socket->SendMessageToLoginServer(PbHelper::PackCmd(255, 1, Bytes{'c', 'o', 'd', 'e'})));
        ASSERT_TRUE(RunUntilReal([&] { return CallsHave("login:"); }));
    }
    void Echo(std::uint16_t sub) {
        ASSERT_TRUE(socket->SendMessageToLoginServer(PbHelper::PackCmd(255, sub, Bytes{'h', 'i'})));
        ASSERT_TRUE(RunUntilReal([&] { return CallsHave("message:255:" + std::to_string(sub) + ":hi"); }));
    }

    LoginServer server{{.probeSeconds = 0.05}};
    SocketService* socket = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(LoginServerFlow, LoginChangesTheKeyAndMessagesEchoUnderIt) {
    Login();
    EXPECT_TRUE(CallsHave("login:玩家1"));
    Echo(7);
    Echo(8);
    // Probes keep coming and are answered from the receive thread.
    ASSERT_TRUE(RunUntilReal([&] { return server.HeartbeatAnswers() >= 3; }));
    EXPECT_EQ(server.Rejected(), 0u);
    EXPECT_TRUE(socket->IsLoginServerConnected());
}

TEST_F(LoginServerFlow, CorruptReplayedAndOversizedPacketsAreDroppedAndTheConnectionStays) {
    Login();
    for (LoginFault fault : {LoginFault::Corrupt, LoginFault::Replay, LoginFault::Oversized}) {
        server.Inject(fault);
        Echo(static_cast<std::uint16_t>(20 + static_cast<int>(fault)));
    }
    EXPECT_EQ(events, std::vector<std::string>{"connected"});
    EXPECT_TRUE(socket->IsLoginServerConnected());
}

TEST_F(LoginServerFlow, BrokenStreamsAndDropsEndTheConnectionWithItsEvents) {
    const struct {
        LoginFault fault;
        std::vector<std::string> events;
    } cases[] = {
        {LoginFault::Undersized, {"connected", "error", "closed"}},
        {LoginFault::CloseMidPacket, {"connected", "error", "closed"}},
        {LoginFault::Drop, {"connected", "closed"}},
    };
    std::size_t connections = 1;
    for (const auto& c : cases) {
        if (connections > 1) {
            events.clear();
            socket->ConnectToLogin("127.0.0.1", server.Port());
            ASSERT_TRUE(RunUntilReal([&] { return Seen("connected"); }));
        }
        // The client may hear of the connection before the server has taken it: the fault must reach it.
        ASSERT_TRUE(RunUntilReal([&] { return server.Connections() == connections && server.ClientCount() == 1; }));
        ++connections;
        server.Inject(c.fault);
        ASSERT_TRUE(RunUntilReal([&] { return Seen("closed"); })) << static_cast<int>(c.fault);
        EXPECT_EQ(events, c.events) << static_cast<int>(c.fault);
        EXPECT_TRUE(socket->IsLoginNeedReconnect());
    }
}

TEST_F(LoginServerFlow, ASilentServerIsClosedByTheWatchdog) {
    server.Inject(LoginFault::Silent);
    world->RunFor(10.5);
    ASSERT_TRUE(RunUntilReal([&] { return Seen("closed"); }));
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "closed"}));
}

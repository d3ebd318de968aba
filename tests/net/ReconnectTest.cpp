// Reconnecting as a hall does it, against the dev login server: the scripts hear of the attempts they
// started and of nothing that belongs to an attempt they abandoned, so a hall that reconnects whenever
// the connection closes does not loop; and a login after a reconnection works again, with no counter
// repeated under a session key.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/HostFixture.h"
#include "tests/sdk/packet/PacketReference.h"
#include "net/SocketService.h"
#include "tools/devserver/LoginServer.h"

using thistle::testing::HostFixture;
using thistle::testing::kRecordingGame;

namespace {

// A hall that records what the host tells it, logs in on request, and reconnects whenever the
// connection closes, at most five times, as a hall with automatic reconnection does.
const char* kHallScript = R"(
local cjson = require("cjson")
local function session() return Thistlecombe.LuaHelper.GetUserManager() end
local server = {}
local reconnects = 0
UserManager = {
    OnLoginSSConnected = function(seq)
        calls[#calls + 1] = "connected:" .. seq .. ":" .. tostring(session():IsServerConnected())
    end,
    OnLoginSSClosed = function(seq)
        calls[#calls + 1] = "closed:" .. seq
        if reconnects < 5 then
            reconnects = reconnects + 1
            session():ConnectLoginServer(server.host, server.port)
        end
    end,
    OnLoginSSError = function(seq) calls[#calls + 1] = "error:" .. seq end,
    OnLoginSSTimeOut = function(seq) calls[#calls + 1] = "timeout:" .. seq end,
}
SocketService = {
    DispatchMessage = function(main, sub, body)
        if main == 255 and sub == 2 then
            local user = cjson.decode(body)
            SafetyHelper.SetPacketKey(user.packetKey)
            calls[#calls + 1] = "login:" .. user.nickname .. ":" .. string.format("%d", user.packetKey)
        else
            calls[#calls + 1] = table.concat({ "message", main, sub, body }, ":")
        end
    end,
}
Hall = {
    Connect = function(host, port)
        server.host, server.port = host, port
        session():ConnectLoginServer(host, port)
    end,
    LogoutAndConnect = function()
        local um = session()
        um:Logout()
        um:ConnectLoginServer(server.host, server.port)
    end,
    ConnectTwice = function()
        local um = session()
        um:ConnectLoginServer(server.host, server.port)
        um:ConnectLoginServer(server.host, server.port)
    end,
    Logout = function() session():Logout() end,
    Login = function(code) session():SendBufferToLoginServer(1, code) end,
    Send = function(sub, body) session():SendBufferToLoginServer(sub, body) end,
}
)";

class Reconnect : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        WriteScript("Logic/Game.lua", std::string(kRecordingGame) + kHallScript);
        StartHost();
        RunStartup();
        Lua().CallFunction("Hall.Connect", {std::string("127.0.0.1"), server.Port()});
        ASSERT_TRUE(RunUntilReal([&] { return Has("connected:1:true"); }));
        ASSERT_TRUE(RunUntilReal([&] { return server.ClientCount() == 1; }));
    }
    bool Has(const std::string& call) { return Calls().find(call) != std::string::npos; }
    void Call(const char* function, std::vector<lua::Value> args = {}) { Lua().CallFunction(function, args); }
    // Frames for a while of real time, for whatever else the engine might still raise.
    void Settle() {
        RunUntilReal([] { return false; }, std::chrono::milliseconds(300));
    }
    // The packet key handed out by the login of the nickname, from the scripts' record.
    std::uint32_t KeyOf(const std::string& nickname) {
        const std::string calls = Calls();
        const auto at = calls.find("login:" + nickname + ":");
        if (at == std::string::npos) return 0;
        return static_cast<std::uint32_t>(std::stoul(calls.substr(at + 7 + nickname.size())));
    }

    devserver::LoginServer server{{.probeSeconds = 0, .keepReceived = 256}};
};

}  // namespace

struct AbandonCase {
    const char* name;
    const char* call;   // what the hall does while connected, in one script call
    const char* last;   // the notification that ends it
    const char* calls;  // everything the scripts heard
};

class ReconnectAbandoning : public Reconnect, public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(ReconnectAbandoning, TheScriptsHearOnlyOfTheAttemptTheyStartedLast) {
    Call(GetParam().call);
    ASSERT_TRUE(RunUntilReal([&] { return Has(GetParam().last); })) << Calls();
    Settle();
    // No closing of the abandoned attempt under the new number, so no reconnection either.
    EXPECT_EQ(Calls(), GetParam().calls);
    EXPECT_LE(server.Connections(), 3u);
    EXPECT_EQ(server.ClientCount(), 1u);
    EXPECT_TRUE(Game::Instance()->GetUserManager()->IsServerConnected());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ReconnectAbandoning,
    ::testing::Values(AbandonCase{"LogoutThenConnect", "Hall.LogoutAndConnect", "connected:2:true",
                                  "OnInitOK,connected:1:true,connected:2:true"},
                      AbandonCase{"ConnectTwice", "Hall.ConnectTwice", "connected:3:true",
                                  "OnInitOK,connected:1:true,connected:3:true"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reconnect, AClosingTheHallDidNotAbandonIsHeardAndReconnectsOnce) {
    server.Inject(devserver::LoginFault::Drop);
    ASSERT_TRUE(RunUntilReal([&] { return Has("connected:2:true"); }));
    Settle();
    EXPECT_EQ(Calls(), "OnInitOK,connected:1:true,closed:1,connected:2:true");
    EXPECT_EQ(server.Connections(), 2u);
}

TEST_F(Reconnect, ALoginAfterReconnectingWorksAndNoCounterRepeatsUnderASessionKey) {
    Call("Hall.Login", {std::string("first")});
    ASSERT_TRUE(RunUntilReal([&] { return Has("login:玩家1:"); }));
    Call("Hall.Send", {7, std::string("a")});
    Call("Hall.Send", {7, std::string("b")});
    ASSERT_TRUE(RunUntilReal([&] { return Has("message:255:7:b"); }));

    Call("Hall.Logout");  // the hall reconnects when it hears of the closing
    ASSERT_TRUE(RunUntilReal([&] { return Has("connected:2:true"); }));
    ASSERT_TRUE(RunUntilReal([&] { return server.Connections() == 2 && server.ClientCount() == 1; }));
    // The login request and one more packet before the answer can have brought a key.
    Call("Hall.Login", {std::string("second")});
    Call("Hall.Send", {8, std::string("c")});
    ASSERT_TRUE(RunUntilReal([&] {
        const auto packets = server.ReceivedPackets();
        return std::count_if(packets.begin(), packets.end(), [](const auto& p) { return p.connection == 2; }) >= 2;
    }));

    // Every packet the client sent is sealed under key 0 or the key of a login; none is sealed twice
    // with the same counter under a login's key, across both connections.
    const std::uint32_t first = KeyOf("玩家1");
    ASSERT_NE(first, 0u);
    std::set<std::pair<std::uint32_t, std::uint64_t>> sealed;
    for (const auto& packet : server.ReceivedPackets()) {
        std::uint64_t counter = 0;
        for (int i = 7; i >= 0; --i) counter = counter << 8 | packet.wire[4 + i];
        std::uint32_t key = 0;
        if (!packet::testing::ReferenceOpen(0, "C2S", packet.wire)) {
            ASSERT_TRUE(packet::testing::ReferenceOpen(first, "C2S", packet.wire))
                << "a packet of connection " << packet.connection << " under no key handed out";
            key = first;
        }
        if (key != 0) {
            EXPECT_TRUE(sealed.insert({key, counter}).second) << "counter " << counter << " again";
        }
    }
    EXPECT_EQ(server.Rejected(), 0u) << "the server read every packet";

    ASSERT_TRUE(RunUntilReal([&] { return Has("login:玩家2:"); })) << Calls();
    const std::uint32_t second = KeyOf("玩家2");
    EXPECT_NE(second, first) << "a fresh key for the new login";
    Call("Hall.Send", {9, std::string("d")});
    ASSERT_TRUE(RunUntilReal([&] { return Has("message:255:9:d"); })) << "messages echo under the new key";
}

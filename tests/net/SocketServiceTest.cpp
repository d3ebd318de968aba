// The socket service in a running host, against a login server on 127.0.0.1 that speaks the framing
// and the packet security. The frames run on the scripted clock; between frames the test lets real
// time pass so that the TCP client's events can arrive.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/app/HostFixture.h"
#include "tests/sdk/tcp/LoopbackServer.h"
#include "tools/devserver/LoginServer.h"
#include "engine/io/Preferences.h"
#include "net/PackHelper.h"
#include "net/PbHelper.h"
#include "net/SafetyHelper.h"
#include "net/SocketService.h"

using namespace std::chrono_literals;
using thistle::testing::HostFixture;
using thistle::testing::kRecordingGame;
using Bytes = std::vector<std::uint8_t>;

namespace {

const char* kDispatchRecorder = R"(
SocketService = {
    DispatchMessage = function(main, sub, body) calls[#calls + 1] = table.concat({ "Dispatch", main, sub, body }, ":") end,
}
)";

class SocketServiceTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        SafetyHelper::SetPacketKey(0);
        WriteScript("Logic/Game.lua", std::string(kRecordingGame) + kDispatchRecorder);
        StartHost();
        RunStartup();
        socket = Game::Instance()->services().Get<SocketService>();
        ASSERT_NE(socket, nullptr);
        auto record = [this](const char* what) {
            return [this, what](std::int32_t seq) { events.push_back(std::string(what) + ":" + std::to_string(seq)); };
        };
        socket->InitSocket(record("connected"), record("closed"), record("error"), record("timeout"));
    }
    bool Seen(const std::string& event) { return std::find(events.begin(), events.end(), event) != events.end(); }
    void Connect() {
        socket->ConnectToLogin("127.0.0.1", server.Port());
        ASSERT_TRUE(RunUntilReal([&] { return !events.empty(); }));
        ASSERT_EQ(events, std::vector<std::string>{"connected:1"});
        ASSERT_TRUE(RunUntilReal([&] { return server.ClientCount() == 1; }));
    }
    Bytes Probe() const { return PackHelper::PackCmd(1, 0); }  // main 0, sub 1

    devserver::LoginServer server{{.probeSeconds = 0, .keepReceived = 64}};  // probes come from the test
    SocketService* socket = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(SocketServiceTest, ConnectedAttemptNeverTimesOut) {
    EXPECT_TRUE(socket->IsLoginNeedReconnect());
    Connect();
    EXPECT_TRUE(socket->IsLoginServerConnected());
    EXPECT_FALSE(socket->IsLoginNeedReconnect());
    world->RunFor(6.0);  // past the 5-second default timeout; the watchdog is 10 s
    EXPECT_EQ(events, std::vector<std::string>{"connected:1"});
    EXPECT_TRUE(socket->IsLoginServerConnected());
}

TEST_F(SocketServiceTest, MessagesReachTheScriptsAndProbesAreAnswered) {
    Connect();
    server.Broadcast(PbHelper::PackCmd(255, 7, Bytes{'a', 'b', 'c'}));
    server.Broadcast(PbHelper::PackCmd(0, 2, Bytes{'x'}));  // main 0, not a probe: nobody hears of it
    server.Broadcast(Probe());
    ASSERT_TRUE(server.WaitForReceived(1));
    EXPECT_EQ(server.Received().at(0), PackHelper::PackCmd(1, 0));  // the heartbeat answer
    ASSERT_TRUE(RunUntilReal([&] { return Calls().find("Dispatch") != std::string::npos; }));
    world->RunFrames(2);
    EXPECT_EQ(Calls(), "OnInitOK,Dispatch:255:7:abc");

    // A packet the packet security rejects is dropped; the connection stays up.
    server.BroadcastRaw(Bytes{0x66, 0x00, 0x20, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                         17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28});
    server.Broadcast(PbHelper::PackCmd(255, 8, Bytes{}));
    ASSERT_TRUE(RunUntilReal([&] { return Calls().find("Dispatch:255:8") != std::string::npos; }));
    EXPECT_TRUE(socket->IsLoginServerConnected());
}

TEST_F(SocketServiceTest, ProbesKeepTheConnectionAndTheirSilenceClosesIt) {
    Connect();
    for (std::size_t i = 1; i <= 3; ++i) {
        world->RunFor(5.0);
        server.Broadcast(Probe());
        ASSERT_TRUE(server.WaitForReceived(i));
        world->RunFrames(1);
    }
    EXPECT_TRUE(socket->IsLoginServerConnected());  // 15 s, probes every 5
    world->RunFor(10.2);                              // silence: the watchdog closes
    ASSERT_TRUE(RunUntilReal([&] { return Seen("closed:1"); }));
    EXPECT_EQ(events, (std::vector<std::string>{"connected:1", "closed:1"}));
    EXPECT_TRUE(socket->IsLoginNeedReconnect());
}

TEST_F(SocketServiceTest, SendsOnlyWhenConnectedAndWithinTheSecuredSize) {
    EXPECT_FALSE(socket->SendMessageToLoginServer(PbHelper::PackCmd(255, 1, Bytes{'a'})));
    socket->SetLoginSocketConnecting();
    EXPECT_FALSE(socket->IsLoginNeedReconnect());
    EXPECT_FALSE(socket->SendMessageToLoginServer(PbHelper::PackCmd(255, 1, Bytes{'a'})));
    Connect();
    const Bytes packet = PbHelper::PackCmd(255, 3, Bytes{'h', 'i'});
    EXPECT_TRUE(socket->SendMessageToLoginServer(packet));
    ASSERT_TRUE(server.WaitForReceived(1));
    EXPECT_EQ(server.Received().at(0), packet);
    // A packet whose length plus the security's room does not fit 16 bits is refused, not cut.
    EXPECT_FALSE(socket->SendMessageToLoginServer(Bytes(65500, 0)));
}

TEST_F(SocketServiceTest, TimeoutFromThePreferenceEndsAnAttemptThatHangs) {
    // A listener that never accepts, its queue filled, so the connect stays pending.
    tcp::testing::LoopbackServer silent("127.0.0.1", nullptr, 0);
    const std::vector<int> fillers = silent.FillQueue();
    engine::PlayerPrefs::SetFloat("SOCKET_TIMEOUT", 2.5f);
    socket->ConnectToLogin("127.0.0.1", silent.Port());
    world->RunFor(2.4);
    EXPECT_FALSE(Seen("timeout:1"));
    EXPECT_FALSE(socket->IsLoginNeedReconnect());  // still connecting
    world->RunFor(0.2);
    ASSERT_TRUE(RunUntilReal([&] { return Seen("timeout:1"); }));
    EXPECT_TRUE(socket->IsLoginNeedReconnect());
    EXPECT_FALSE(Seen("connected:1"));
    for (int fd : fillers) ::close(fd);
}

TEST_F(SocketServiceTest, ANewAttemptDropsWhatTheOldOneQueued) {
    socket->ConnectToLogin("127.0.0.1", server.Port());
    socket->ConnectToLogin("127.0.0.1", server.Port());
    EXPECT_EQ(socket->Seq(), 2);
    ASSERT_TRUE(RunUntilReal([&] { return socket->IsLoginServerConnected() && Seen("connected:2"); }));
    world->RunFrames(3);
    for (const auto& e : events) EXPECT_EQ(e.find(":1"), std::string::npos) << e;
    EXPECT_EQ(events.back(), "connected:2");
}

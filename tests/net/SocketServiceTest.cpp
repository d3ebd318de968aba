// The socket service in a running host, against a login server on 127.0.0.1 that speaks the framing
// and the packet security. The frames run on the scripted clock; between frames the test lets real
// time pass so that the TCP client's events can arrive.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/app/HostFixture.h"
#include "tests/sdk/tcp/LoopbackServer.h"
#include "tools/devserver/LoginServer.h"
#include "engine/core/Debug.h"
#include "engine/core/WallClock.h"
#include "engine/io/Preferences.h"
#include "net/PackHelper.h"
#include "net/PbHelper.h"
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
-- Counts the messages instead, checking that each body starts with its number.
Flood = { received = 0, misordered = 0 }
function Flood.Start()
    SocketService.DispatchMessage = function(_, _, body)
        Flood.received = Flood.received + 1
        if tonumber(body:sub(1, 8)) ~= Flood.received then Flood.misordered = Flood.misordered + 1 end
    end
end
function Flood.Count() return Flood.received, Flood.misordered end
)";

class SocketServiceTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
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
    // Waits in real time, up to `limit`, for work on other threads; the scripted clock does not move.
    static bool WaitWithoutFrames(const std::function<bool()>& condition, std::chrono::seconds limit = 30s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    bool Seen(const std::string& event) { return std::find(events.begin(), events.end(), event) != events.end(); }
    void Connect() {
        socket->ConnectToLogin("127.0.0.1", server.Port());
        ASSERT_TRUE(RunUntilReal([&] { return !events.empty(); }));
        ASSERT_EQ(events, std::vector<std::string>{"connected:1"});
        ASSERT_TRUE(RunUntilReal([&] { return server.ClientCount() == 1; }));
    }
    Bytes Probe() const { return PackHelper::PackCmd(1, 0); }  // main 0, sub 1
    // Frames of a sixtieth of a second of game time while the wall clock, the host's real clock, moves
    // a tenth as fast: a scripted clock ten times faster than real time.
    void RunTenTimesFasterThanRealTime(double realSeconds) {
        auto& engine = world->engine();
        constexpr double step = 1.0 / 60;
        for (double passed = 0; passed < realSeconds - 1e-9; passed += step / 10) {
            engine::WallClock::Advance(std::chrono::nanoseconds(static_cast<std::int64_t>(step / 10 * 1e9)));
            engine.Frame(engine.time().realtimeSinceStartup + step);
        }
    }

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
    // Stored as a float or as an integer, the number is the timeout.
    const struct {
        const char* what;
        void (*store)();
        double seconds;
    } cases[] = {
        {"float", [] { engine::PlayerPrefs::SetFloat("SOCKET_TIMEOUT", 2.5f); }, 2.5},
        {"integer", [] { engine::PlayerPrefs::SetInt("SOCKET_TIMEOUT", 2); }, 2.0},
    };
    // A listener that never accepts, its queue filled, so the connect stays pending.
    tcp::testing::LoopbackServer silent("127.0.0.1", nullptr, 0);
    const std::vector<int> fillers = silent.FillQueue();
    std::int32_t seq = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.store();
        socket->ConnectToLogin("127.0.0.1", silent.Port());
        const std::string timeout = "timeout:" + std::to_string(++seq);
        world->RunFor(c.seconds - 0.1);
        EXPECT_FALSE(Seen(timeout));
        EXPECT_FALSE(socket->IsLoginNeedReconnect());  // still connecting
        world->RunFor(0.2);
        world->RunFrames(2);  // the frame that queues the notification, the one that runs it
        ASSERT_TRUE(Seen(timeout));
        EXPECT_TRUE(socket->IsLoginNeedReconnect());
        EXPECT_FALSE(Seen("connected:" + std::to_string(seq)));
    }
    for (int fd : fillers) ::close(fd);
}

TEST_F(SocketServiceTest, TheTimeoutReadsAnyNumberAndRefusesTheRest) {
    const struct {
        const char* what;
        void (*store)();
        double seconds;
        bool warned;
    } cases[] = {
        {"absent", [] { engine::PlayerPrefs::DeleteKey("SOCKET_TIMEOUT"); }, 5.0, false},
        {"float", [] { engine::PlayerPrefs::SetFloat("SOCKET_TIMEOUT", 0.75f); }, 0.75, false},
        {"integer", [] { engine::PlayerPrefs::SetInt("SOCKET_TIMEOUT", 12); }, 12.0, false},
        {"text", [] { engine::PlayerPrefs::SetString("SOCKET_TIMEOUT", "3"); }, 5.0, true},
        {"zero", [] { engine::PlayerPrefs::SetInt("SOCKET_TIMEOUT", 0); }, 5.0, true},
        {"negative", [] { engine::PlayerPrefs::SetFloat("SOCKET_TIMEOUT", -1.0f); }, 5.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> warnings;
        const auto listener = engine::Debug::AddLogListener([&](const engine::LogEntry& entry) {
            if (entry.type == engine::LogType::Warning) warnings.push_back(entry.condition);
        });
        c.store();
        EXPECT_DOUBLE_EQ(SocketService::ConnectTimeoutSeconds(), c.seconds);
        engine::Debug::RemoveLogListener(listener);
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
        for (const auto& warning : warnings) EXPECT_NE(warning.find("SOCKET_TIMEOUT"), std::string::npos) << warning;
    }
}

TEST_F(SocketServiceTest, TheTimeLimitsRunOnTheRealClockNotTheGameClock) {
    tcp::testing::LoopbackServer silent("127.0.0.1", nullptr, 0);
    const std::vector<int> fillers = silent.FillQueue();
    engine::PlayerPrefs::SetFloat("SOCKET_TIMEOUT", 2.0f);
    socket->ConnectToLogin("127.0.0.1", silent.Port());
    RunTenTimesFasterThanRealTime(1.9);  // 19 s of game time
    EXPECT_FALSE(Seen("timeout:1"));
    EXPECT_EQ(socket->Status(), OneSocketClientStatus::Connecting);
    RunTenTimesFasterThanRealTime(0.2);
    EXPECT_TRUE(Seen("timeout:1"));
    for (int fd : fillers) ::close(fd);

    // The probes' watchdog: ten seconds of silence on the real clock, not on the game clock.
    events.clear();
    socket->ConnectToLogin("127.0.0.1", server.Port());
    const double connected = engine::WallClock::NowSeconds();
    ASSERT_TRUE(RunUntilReal([&] { return Seen("connected:2"); }));
    RunTenTimesFasterThanRealTime(9.7 - (engine::WallClock::NowSeconds() - connected));  // 97 s of game time
    EXPECT_TRUE(socket->IsLoginServerConnected());
    RunTenTimesFasterThanRealTime(1.0);
    ASSERT_TRUE(RunUntilReal([&] { return Seen("closed:2"); }));
}

TEST_F(SocketServiceTest, ANewAttemptGetsItsOwnTimeoutWhileTheOldOneCloses) {
    Connect();
    tcp::testing::LoopbackServer silent("127.0.0.1", nullptr, 0);
    const std::vector<int> fillers = silent.FillQueue();
    engine::PlayerPrefs::SetFloat("SOCKET_TIMEOUT", 8.0f);
    const double start = engine::WallClock::NowSeconds();
    socket->ConnectToLogin("127.0.0.1", silent.Port());
    // The engine closes the first connection before it starts the second attempt. The server's seeing
    // that takes real time, which on a loaded machine can be long: no frame runs meanwhile, so the
    // scripted clock the timeout counts on stands still.
    ASSERT_TRUE(WaitWithoutFrames([&] { return server.ClientCount() == 0; }));
    world->RunFrames(3);
    EXPECT_EQ(socket->Status(), OneSocketClientStatus::Connecting) << "the old connection's closing is not this attempt's";
    EXPECT_FALSE(socket->IsLoginNeedReconnect());
    const double waited = engine::WallClock::NowSeconds() - start;
    ASSERT_LT(waited, 7.5);
    world->RunFor(7.8 - waited);
    EXPECT_EQ(events, std::vector<std::string>{"connected:1"});
    world->RunFor(0.3);
    world->RunFrames(2);
    ASSERT_TRUE(Seen("timeout:2"));
    EXPECT_EQ(events.at(1), "timeout:2");
    for (int fd : fillers) ::close(fd);
}

// A script slower than the server: the queue stays within its bound, the server is held back by TCP,
// and once the scripts catch up every message arrives, in order.
TEST_F(SocketServiceTest, AFullReceiveQueueHoldsTheServerBackAndLosesNothing) {
    constexpr std::size_t kLimit = 64u << 10;
    constexpr int kMessages = 20000;
    socket->SetReceiveQueueLimit(kLimit);
    Connect();
    Lua().CallFunction("Flood.Start");
    std::atomic<int> sent{0};
    std::thread flood([&] {
        for (int i = 1; i <= kMessages; ++i) {
            char head[9];
            std::snprintf(head, sizeof head, "%08d", i);
            Bytes body(head, head + 8);
            body.resize(1000, 'x');
            server.Broadcast(PbHelper::PackCmd(255, 30, body));
            ++sent;
            // The probes a server sends: every frame moves the clock the watchdog counts on, and
            // while the server is the slower side the client's receive never pauses.
            if (i % 200 == 0) server.Broadcast(Probe());
        }
    });
    // No frames: the scripts take nothing, and the server's sends stop once TCP is full.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    for (int before = -1; (sent != before || socket->QueuedReceiveBytes() <= kLimit) &&
                          std::chrono::steady_clock::now() < deadline;) {
        before = sent;
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_LT(sent.load(), kMessages) << "the server is held back";
    EXPECT_GT(socket->QueuedReceiveBytes(), kLimit);
    EXPECT_LE(socket->QueuedReceiveBytes(), kLimit + (80u << 10)) << "the bound and one read's worth";
    auto count = [&] { return (*Lua().CallFunction("Flood.Count"))[0].AsNumber(); };
    // A ceiling, not a pace: under a sanitizer on a loaded machine the scripts take a while.
    const bool all = RunUntilReal([&] { return count() == kMessages; }, 90s);
    if (!all) socket->DisconnectLogin();  // the server's sends fail and its thread ends
    flood.join();
    ASSERT_TRUE(all) << count();
    EXPECT_EQ((*Lua().CallFunction("Flood.Count"))[1].AsNumber(), 0) << "in order";
    EXPECT_EQ(socket->QueuedReceiveBytes(), 0u);
    EXPECT_TRUE(socket->IsLoginServerConnected());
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

// The engine over real loopback TCP against small plain-socket servers.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/tcp/Client.h"
#include "sdk/tcp/ClientError.h"
#include "tests/sdk/tcp/LengthFilter.h"
#include "tests/sdk/tcp/LoopbackServer.h"

namespace {

using tcp::ClientError;
using tcp::testing::LengthFilter;
using tcp::testing::LoopbackServer;
using tcp::testing::MakePacket;
using tcp::testing::Packet;
using namespace std::chrono_literals;

// The client with every event and package recorded, and whether each came on the engine's thread.
class Recorder {
public:
    explicit Recorder(std::size_t maxBody = LengthFilter::DEFAULT_MAX_BODY_LENGTH) {
        client.Initialize(std::make_shared<LengthFilter>(maxBody), [this](Packet p) {
            Note(client.IsEngineThread());
            std::lock_guard guard(_lock);
            _packets.push_back(std::move(p));
            _changed.notify_all();
        });
        client.OnConnected([this] { Event("connected"); });
        client.OnClosed([this] { Event("closed"); });
        client.OnError([this](const std::error_code& code, const std::string& message) {
            std::lock_guard guard(_lock);
            codes.push_back(code);
            messages.push_back(message);
            _events.push_back("error");
            if (!client.IsEngineThread()) offThread = true;
            _changed.notify_all();
        });
    }

    void Event(const std::string& name) {
        Note(client.IsEngineThread());
        std::lock_guard guard(_lock);
        _events.push_back(name);
        _changed.notify_all();
    }
    void Note(bool onEngineThread) {
        if (!onEngineThread) offThread = true;
    }

    // Waits (at most 20 s, a guard against a hang, not a measure) until the events end with "closed".
    std::vector<std::string> UntilClosed() {
        std::unique_lock guard(_lock);
        _changed.wait_for(guard, 20s, [&] { return !_events.empty() && _events.back() == "closed"; });
        return _events;
    }
    std::vector<std::string> UntilEvents(std::size_t count) {
        std::unique_lock guard(_lock);
        _changed.wait_for(guard, 20s, [&] { return _events.size() >= count; });
        return _events;
    }
    std::vector<Packet> UntilPackets(std::size_t count) {
        std::unique_lock guard(_lock);
        _changed.wait_for(guard, 20s, [&] { return _packets.size() >= count; });
        return _packets;
    }
    std::vector<Packet> Packets() {
        std::lock_guard guard(_lock);
        return _packets;
    }

    tcp::Client<Packet> client;
    std::vector<std::error_code> codes;
    std::vector<std::string> messages;
    std::atomic<bool> offThread{false};

private:
    std::mutex _lock;
    std::condition_variable _changed;
    std::vector<std::string> _events;
    std::vector<Packet> _packets;
};

const std::vector<std::string> CONNECTED_CLOSED = {"connected", "closed"};
const std::vector<std::string> CONNECTED_ERROR_CLOSED = {"connected", "error", "closed"};

TEST(TcpClient, ConnectsByAddressOrNameAndDeliversOnItsThread) {
    struct Case {
        const char* listen;
        const char* connect;
    };
    for (const Case c : {Case{"127.0.0.1", "127.0.0.1"}, Case{"::1", "::1"}, Case{"127.0.0.1", "localhost"}}) {
        SCOPED_TRACE(c.connect);
        LoopbackServer server(c.listen, [](int fd) { LoopbackServer::WriteAll(fd, MakePacket(8, 1)); });
        Recorder r;
        r.client.ConnectAsync(c.connect, server.Port());
        EXPECT_EQ(r.UntilPackets(1), std::vector<Packet>{MakePacket(8, 1)});
        EXPECT_EQ(r.UntilClosed(), CONNECTED_CLOSED) << "the server closed cleanly after its packet";
        EXPECT_FALSE(r.offThread) << "events and packages come on the engine's thread";
        EXPECT_FALSE(r.client.IsConnected());
    }
}

TEST(TcpClient, PacketsSplitAcrossWritesAndJoinedInOneArriveWhole) {
    const std::vector<Packet> sent = {MakePacket(8, 1), MakePacket(4), MakePacket(2000, 2), MakePacket(70, 3),
                                      MakePacket(65535, 4)};
    Packet stream;
    for (const auto& p : sent) stream.insert(stream.end(), p.begin(), p.end());
    // Cut points: inside a header, inside a body, between packets; the rest goes in one write.
    const std::vector<std::size_t> cuts = {1, 3, 5, 6, 12, 13, 500, 2013, 2050, 2100, 30000};
    LoopbackServer server("127.0.0.1", [&](int fd) {
        LoopbackServer::NoDelay(fd);
        std::size_t from = 0;
        for (std::size_t cut : cuts) {
            LoopbackServer::WriteAll(fd, Packet(stream.begin() + from, stream.begin() + cut));
            from = cut;
            std::this_thread::sleep_for(2ms);  // lets the client read the part on its own
        }
        LoopbackServer::WriteAll(fd, Packet(stream.begin() + from, stream.end()));
        LoopbackServer::WriteAll(fd, stream);  // and everything again in one write
    });
    Recorder r;
    r.client.ConnectAsync("127.0.0.1", server.Port());
    auto got = r.UntilPackets(2 * sent.size());
    std::vector<Packet> twice(sent);
    twice.insert(twice.end(), sent.begin(), sent.end());
    EXPECT_EQ(got, twice);
    EXPECT_EQ(r.UntilClosed(), CONNECTED_CLOSED);
}

TEST(TcpClient, ServerClosingMidPacketIsAnErrorAfterTheWholePackets) {
    struct Case {
        const char* what;
        std::size_t partial;  // bytes of the second packet that are sent
    };
    for (const Case c : {Case{"inside the header", 2}, Case{"inside the body", 40}}) {
        SCOPED_TRACE(c.what);
        LoopbackServer server("127.0.0.1", [&](int fd) {
            Packet bytes = MakePacket(12, 1);
            const Packet second = MakePacket(100, 2);
            bytes.insert(bytes.end(), second.begin(), second.begin() + static_cast<std::ptrdiff_t>(c.partial));
            LoopbackServer::WriteAll(fd, bytes);
        });
        Recorder r;
        r.client.ConnectAsync("127.0.0.1", server.Port());
        EXPECT_EQ(r.UntilClosed(), CONNECTED_ERROR_CLOSED);
        EXPECT_EQ(r.Packets(), std::vector<Packet>{MakePacket(12, 1)});
        ASSERT_EQ(r.codes.size(), 1u);
        EXPECT_EQ(r.codes[0], ClientError::ClosedMidPacket);
        EXPECT_NE(r.messages[0].find("in the middle of a packet"), std::string::npos) << r.messages[0];
    }
}

TEST(TcpClient, BadLengthFieldClosesWithAnErrorAndDeliversNothingAfterIt) {
    struct Case {
        const char* what;
        std::uint16_t length;
        ClientError code;
    };
    const Case cases[] = {
        {"length 0", 0, ClientError::LengthBelowHeader},
        {"length below the header", 3, ClientError::LengthBelowHeader},
        {"body above the limit", 4 + 1001, ClientError::LengthAboveLimit},
        {"largest length", 65535, ClientError::LengthAboveLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server("127.0.0.1", [&](int fd) {
            Packet bytes = MakePacket(1004, 1);  // exactly at the limit
            bytes.insert(bytes.end(), {102, 0, static_cast<std::uint8_t>(c.length), static_cast<std::uint8_t>(c.length >> 8)});
            const Packet after = MakePacket(8, 2);
            bytes.insert(bytes.end(), after.begin(), after.end());
            LoopbackServer::WriteAll(fd, bytes);
            std::uint8_t byte;
            ::recv(fd, &byte, 1, 0);  // the client hangs up, not the server
        });
        Recorder r(1000);
        r.client.ConnectAsync("127.0.0.1", server.Port());
        EXPECT_EQ(r.UntilClosed(), CONNECTED_ERROR_CLOSED);
        EXPECT_EQ(r.Packets(), std::vector<Packet>{MakePacket(1004, 1)});
        ASSERT_EQ(r.codes.size(), 1u);
        EXPECT_EQ(r.codes[0], c.code) << r.messages[0];
    }
}

TEST(TcpClient, SendsFromManyThreadsArriveWholeAndInEachThreadsOrder) {
    constexpr int THREADS = 8;
    constexpr int PER_THREAD = 250;
    LoopbackServer server("127.0.0.1", [](int fd) {  // echoes packet by packet
        for (;;) {
            Packet header = LoopbackServer::ReadExactly(fd, 4);
            if (header.size() < 4) return;
            const std::size_t length = header[2] | header[3] << 8;
            Packet rest = LoopbackServer::ReadExactly(fd, length - 4);
            header.insert(header.end(), rest.begin(), rest.end());
            LoopbackServer::WriteAll(fd, header);
        }
    });
    Recorder r;
    r.client.ConnectAsync("127.0.0.1", server.Port());
    ASSERT_EQ(r.UntilEvents(1), std::vector<std::string>{"connected"});
    std::vector<std::thread> senders;
    for (int t = 0; t < THREADS; ++t) {
        senders.emplace_back([&r, t] {
            for (int i = 0; i < PER_THREAD; ++i) {
                Packet p = MakePacket(16 + static_cast<std::size_t>(i % 50), static_cast<std::uint8_t>(i));
                p[1] = static_cast<std::uint8_t>(t);
                p[4] = static_cast<std::uint8_t>(i);
                p[5] = static_cast<std::uint8_t>(i >> 8);
                ASSERT_TRUE(r.client.Send(p));
            }
        });
    }
    for (auto& s : senders) s.join();
    const auto got = r.UntilPackets(THREADS * PER_THREAD);
    ASSERT_EQ(got.size(), static_cast<std::size_t>(THREADS * PER_THREAD));
    std::map<int, int> next;
    for (const auto& p : got) {
        const int t = p[1];
        const int i = p[4] | p[5] << 8;
        ASSERT_EQ(i, next[t]++) << "thread " << t;
        Packet expected = MakePacket(16 + static_cast<std::size_t>(i % 50), static_cast<std::uint8_t>(i));
        expected[1] = p[1];
        expected[4] = p[4];
        expected[5] = p[5];
        ASSERT_EQ(p, expected);
    }
    r.client.Close();
    EXPECT_EQ(r.UntilClosed(), CONNECTED_CLOSED);
}

TEST(TcpClient, CloseWhileConnectingEndsTheAttemptWithClosedOnly) {
    // A listener that never accepts, its queue filled, so the engine's connect stays pending.
    LoopbackServer silent("127.0.0.1", nullptr, 0);
    const std::vector<int> fillers = silent.FillQueue();
    for (const bool waitFirst : {false, true}) {
        SCOPED_TRACE(waitFirst ? "connect pending" : "still resolving");
        Recorder r;
        r.client.ConnectAsync("127.0.0.1", silent.Port());
        if (waitFirst) std::this_thread::sleep_for(100ms);  // lets the connect start; the result does not depend on it
        r.client.Close();
        EXPECT_EQ(r.UntilClosed(), std::vector<std::string>{"closed"});
        EXPECT_FALSE(r.client.Send(MakePacket(8)));
    }
    for (int fd : fillers) ::close(fd);
}

TEST(TcpClient, ConnectingToAClosedPortIsAnErrorThenClosed) {
    int port = 0;
    {
        LoopbackServer gone("127.0.0.1", nullptr);
        port = gone.Port();
    }
    Recorder r;
    r.client.ConnectAsync("127.0.0.1", port);
    EXPECT_EQ(r.UntilClosed(), (std::vector<std::string>{"error", "closed"}));
    ASSERT_EQ(r.codes.size(), 1u);
    EXPECT_EQ(r.codes[0], std::errc::connection_refused) << r.messages[0];
    EXPECT_NE(r.messages[0].find("127.0.0.1:" + std::to_string(port)), std::string::npos) << r.messages[0];
}

TEST(TcpClient, UnresolvableHostIsAnErrorThenClosed) {
    Recorder r;
    r.client.ConnectAsync("no-such-host.invalid", 80);
    EXPECT_EQ(r.UntilClosed(), (std::vector<std::string>{"error", "closed"}));
    EXPECT_NE(r.messages.at(0).find("cannot resolve no-such-host.invalid:80"), std::string::npos) << r.messages[0];
}

TEST(TcpClient, BadEndpointsThrowAndStartNothing) {
    Recorder r;
    EXPECT_THROW(r.client.ConnectAsync("", 80), std::invalid_argument);
    EXPECT_THROW(r.client.ConnectAsync("127.0.0.1", 0), std::invalid_argument);
    EXPECT_THROW(r.client.ConnectAsync("127.0.0.1", 65536), std::invalid_argument);
    r.client.Close();  // nothing to close: no event
    EXPECT_FALSE(r.client.Send(MakePacket(8)));
}

TEST(TcpClient, ReconnectingClosesTheOldConnectionFirst) {
    LoopbackServer server("127.0.0.1", [](int fd) {
        std::uint8_t byte;
        ::recv(fd, &byte, 1, 0);  // holds the connection until the client goes
    });
    Recorder r;
    r.client.ConnectAsync("127.0.0.1", server.Port());
    ASSERT_EQ(r.UntilEvents(1), std::vector<std::string>{"connected"});
    r.client.ConnectAsync("127.0.0.1", server.Port());
    EXPECT_EQ(r.UntilEvents(3), (std::vector<std::string>{"connected", "closed", "connected"}));
    EXPECT_TRUE(r.client.IsConnected());
    r.client.Close();
    EXPECT_EQ(r.UntilEvents(4).back(), "closed");
}

TEST(TcpClient, EveryEventCarriesTheTagOfItsAttempt) {
    LoopbackServer server("127.0.0.1", [](int fd) {
        std::uint8_t byte;
        ::recv(fd, &byte, 1, 0);
    });
    Recorder r;
    auto tagged = [&r](const char* name) { return [&r, name] { r.Event(name + (":" + std::to_string(r.client.EventTag()))); }; };
    r.client.OnConnected(tagged("connected"));
    r.client.OnClosed(tagged("closed"));
    r.client.ConnectAsync("127.0.0.1", server.Port(), 1);
    ASSERT_EQ(r.UntilEvents(1), std::vector<std::string>{"connected:1"});
    // The old connection's closing, raised while the new attempt starts, is still the old attempt's.
    r.client.ConnectAsync("127.0.0.1", server.Port(), 2);
    EXPECT_EQ(r.UntilEvents(3), (std::vector<std::string>{"connected:1", "closed:1", "connected:2"}));
    r.client.Close();
    EXPECT_EQ(r.UntilEvents(4).back(), "closed:2");
    // An attempt that fails reports its error under its own tag too.
    int port = 0;
    {
        LoopbackServer gone("127.0.0.1", nullptr);
        port = gone.Port();
    }
    std::atomic<std::int64_t> errorTag{-1};
    r.client.OnError([&](const std::error_code&, const std::string&) { errorTag = r.client.EventTag(); });
    r.client.ConnectAsync("127.0.0.1", port, 3);
    EXPECT_EQ(r.UntilEvents(5).back(), "closed:3");
    EXPECT_EQ(errorTag, 3);
}

// The peer's sends back up while the client does not read; afterwards every packet arrives in order.
TEST(TcpClient, PausedReceiveHoldsThePeerBackAndLosesNothing) {
    constexpr std::size_t PACKET = 1024;
    constexpr std::size_t COUNT = 48 * 1024;  // 48 MB: more than the loopback buffers of both ends hold
    std::atomic<std::size_t> written{0};
    LoopbackServer server("127.0.0.1", [&](int fd) {
        Packet p = MakePacket(PACKET);
        for (std::size_t i = 0; i < COUNT; ++i) {
            std::memcpy(p.data() + 4, &i, sizeof i);
            LoopbackServer::WriteAll(fd, p);
            written += PACKET;
        }
        std::uint8_t byte;
        ::recv(fd, &byte, 1, 0);
    });
    tcp::Client<Packet> client;
    std::atomic<std::size_t> received{0};
    std::atomic<bool> inOrder{true};
    client.Initialize(std::make_shared<LengthFilter>(), [&](Packet p) {
        std::size_t index = 0;
        std::memcpy(&index, p.data() + 4, sizeof index);
        if (index != received) inOrder = false;
        if (++received == 1) client.PauseReceive();  // from the handler, as a full queue would
    });
    client.ConnectAsync("127.0.0.1", server.Port());
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (received == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(client.IsReceivePaused());
    // Wait until the peer is held: its writes stop while the client still does not read.
    std::size_t before = 0;
    do {
        before = written;
        std::this_thread::sleep_for(100ms);
    } while (written != before && std::chrono::steady_clock::now() < deadline);
    const std::size_t held = received;
    EXPECT_LT(written.load(), COUNT * PACKET) << "the peer is held back";
    EXPECT_LE(held, 64u) << "what one read brought in, no more";
    client.ResumeReceive();
    while (received < COUNT && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(received.load(), COUNT);
    EXPECT_TRUE(inOrder);
    EXPECT_FALSE(client.IsReceivePaused());
}

TEST(TcpClient, HandlersMayCloseAndAThrowingPackageHandlerFailsTheConnection) {
    LoopbackServer server("127.0.0.1", [](int fd) {
        LoopbackServer::WriteAll(fd, MakePacket(8));
        std::uint8_t byte;
        ::recv(fd, &byte, 1, 0);
    });
    {
        Recorder r;
        r.client.OnConnected([&r] {
            r.Event("connected");
            r.client.Close();
        });
        r.client.ConnectAsync("127.0.0.1", server.Port());
        EXPECT_EQ(r.UntilClosed(), CONNECTED_CLOSED);
        EXPECT_TRUE(r.Packets().empty()) << "nothing is read after a handler closed";
    }
    {
        Recorder r;
        r.client.Initialize(std::make_shared<LengthFilter>(), [](Packet) { throw std::runtime_error("refused"); });
        r.client.ConnectAsync("127.0.0.1", server.Port());
        EXPECT_EQ(r.UntilClosed(), CONNECTED_ERROR_CLOSED);
        EXPECT_EQ(r.codes.at(0), ClientError::PackageFailed);
        EXPECT_NE(r.messages.at(0).find("refused"), std::string::npos) << r.messages[0];
    }
}

TEST(TcpClient, SendBeyondTheQueueLimitFailsTheConnection) {
    LoopbackServer server("127.0.0.1", [](int fd) {
        std::uint8_t byte;
        while (::recv(fd, &byte, 1, 0) > 0) {
        }
    });
    Recorder r;
    r.client.SetSendQueueLimit(100);
    r.client.ConnectAsync("127.0.0.1", server.Port());
    ASSERT_EQ(r.UntilEvents(1), std::vector<std::string>{"connected"});
    EXPECT_FALSE(r.client.Send(MakePacket(101)));
    EXPECT_EQ(r.UntilClosed(), CONNECTED_ERROR_CLOSED);
    EXPECT_EQ(r.codes.at(0), ClientError::SendQueueFull) << r.messages[0];
}

TEST(TcpClient, DestroyingAConnectedClientRaisesNothingMore) {
    LoopbackServer server("127.0.0.1", [](int fd) {
        std::uint8_t byte;
        ::recv(fd, &byte, 1, 0);
    });
    std::atomic<int> events{0};
    {
        tcp::Client<Packet> client;
        client.OnConnected([&] { ++events; });
        client.OnClosed([&] { ++events; });
        client.ConnectAsync("127.0.0.1", server.Port());
        while (events == 0) std::this_thread::yield();
        EXPECT_TRUE(client.IsConnected());
    }
    EXPECT_EQ(events, 1);
}

}  // namespace

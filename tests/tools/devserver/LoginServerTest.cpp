// The dev login server over real loopback TCP, driven by a plain-socket client that seals and opens
// packets with the independent implementation of the packet security's design.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/sdk/packet/PacketReference.h"
#include "tools/devserver/LoginServer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using devserver::LoginFault;
using devserver::LoginServer;
using packet::testing::ReferenceOpen;
using packet::testing::ReferenceSeal;

Bytes Plain(std::uint16_t main, std::uint16_t sub, const std::string& body = {}) {
    const std::size_t n = 8 + body.size();
    Bytes p(n);
    const std::size_t header[] = {102, n, main, sub};
    for (std::size_t i = 0; i < 4; ++i) {
        p[2 * i] = static_cast<std::uint8_t>(header[i]);
        p[2 * i + 1] = static_cast<std::uint8_t>(header[i] >> 8);
    }
    std::copy(body.begin(), body.end(), p.begin() + 8);
    return p;
}

std::uint64_t CounterOf(const Bytes& wire) {
    std::uint64_t counter = 0;
    for (int i = 7; i >= 0; --i) counter = counter << 8 | wire[4 + i];
    return counter;
}

std::string BodyOf(const Bytes& plain) { return std::string(plain.begin() + 8, plain.end()); }
std::uint16_t SubOf(const Bytes& plain) { return static_cast<std::uint16_t>(plain[6] | plain[7] << 8); }

// A client of the login server on a plain socket: seals under its key with its own counter, opens what
// the server sends, follows the key of a login answer as the scripts do.
class RawClient {
public:
    explicit RawClient(int port) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("cannot connect");
        int one = 1;
        ::setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~RawClient() { ::close(_fd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    Bytes Seal(const Bytes& plain) { return ReferenceSeal(key, "C2S", ++_sent, plain); }
    void Write(const Bytes& bytes) const {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::send(_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
    void Send(const Bytes& plain) { Write(Seal(plain)); }
    // The next frame as it arrived; none when the server closed (or 5 s passed).
    std::optional<Bytes> ReadFrame() {
        Bytes frame(4);
        if (!ReadExactly(frame.data(), 4)) return std::nullopt;
        const std::size_t size = frame[2] | frame[3] << 8;
        if (size < 4) return frame;
        frame.resize(size);
        if (!ReadExactly(frame.data() + 4, size - 4)) return std::nullopt;
        return frame;
    }
    // The next frame opened under the key; none when it does not verify or the server closed.
    std::optional<Bytes> Receive() {
        const auto frame = ReadFrame();
        if (!frame) return std::nullopt;
        return ReferenceOpen(key, "S2C", *frame);
    }
    // Logs in with `code` and takes up the key the answer carries.
    std::uint32_t Login(const std::string& code) {
        Send(Plain(LoginServer::MAIN_CMD, LoginServer::LOGIN_REQUEST, code));
        const auto answer = Receive();
        if (!answer || SubOf(*answer) != LoginServer::LOGIN_RESPONSE) throw std::runtime_error("no login answer");
        const std::string body = BodyOf(*answer);
        const auto at = body.find("\"packetKey\":");
        key = static_cast<std::uint32_t>(std::stoul(body.substr(at + 12)));
        return key;
    }
    // True when no byte arrives (and the server does not close) within `wait`.
    bool NothingWithin(std::chrono::milliseconds wait) const {
        pollfd p{_fd, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(wait.count())) == 0;
    }
    bool ServerClosed() {
        std::uint8_t byte;
        return ReadExactly(&byte, 1) == false;
    }

    std::uint32_t key = 0;

private:
    bool ReadExactly(std::uint8_t* out, std::size_t count) {
        for (std::size_t done = 0; done < count;) {
            pollfd p{_fd, POLLIN, 0};
            if (::poll(&p, 1, 5000) != 1) return false;
            const ssize_t n = ::recv(_fd, out + done, count - done, 0);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    int _fd = -1;
    std::uint64_t _sent = 0;
};

TEST(LoginServer, KeepsReceivedPacketsOnlyWhenAskedAndThenOnlyTheLatest) {
    for (const std::size_t keep : {std::size_t{0}, std::size_t{3}}) {
        SCOPED_TRACE(keep);
        LoginServer server({.probeSeconds = 0, .keepReceived = keep});
        RawClient client(server.Port());
        for (int i = 0; i < 10; ++i) {
            client.Send(Plain(255, 20, "m" + std::to_string(i)));
            ASSERT_TRUE(client.Receive());
        }
        ASSERT_TRUE(server.WaitForReceived(10)) << "counted, kept or not";
        std::vector<std::string> kept;
        for (const auto& plain : server.Received()) kept.push_back(BodyOf(plain));
        const std::vector<std::string> latest = {"m7", "m8", "m9"};
        EXPECT_EQ(kept, keep == 0 ? std::vector<std::string>{} : latest);
        for (const auto& packet : server.ReceivedPackets()) {
            EXPECT_EQ(packet.connection, 1u);
            EXPECT_EQ(ReferenceOpen(0, "C2S", packet.wire), packet.plain) << "the frame as it arrived";
        }
    }
}

TEST(LoginServer, EveryLoginHandsOutAFreshKey) {
    LoginServer server({.probeSeconds = 0});
    std::set<std::uint32_t> keys;
    for (int connection = 0; connection < 2; ++connection) {
        RawClient client(server.Port());
        for (int login = 0; login < 2; ++login) {
            const std::uint32_t key = client.Login("same-code");
            EXPECT_NE(key, 0u);
            keys.insert(key);
            client.Send(Plain(255, 7, "under the key"));
            const auto echo = client.Receive();
            ASSERT_TRUE(echo) << "the echo comes under the new key";
            EXPECT_EQ(BodyOf(*echo), "under the key");
        }
    }
    EXPECT_EQ(keys.size(), 4u) << "no key handed out twice, though the code was the same";
    EXPECT_EQ(server.Logins(), 4u);
}

TEST(LoginServer, AnswersEveryFrameOfAReadWhateverTheReadsCut) {
    LoginServer server({.probeSeconds = 0});
    RawClient client(server.Port());
    Bytes burst;
    for (int i = 0; i < 32; ++i) {
        const Bytes wire = client.Seal(Plain(255, 30, std::string(static_cast<std::size_t>(i * 97), 'x') + std::to_string(i)));
        burst.insert(burst.end(), wire.begin(), wire.end());
    }
    // The first part in one write, then the rest cut inside a header and inside a body.
    const std::size_t cuts[] = {burst.size() / 2, burst.size() / 2 + 2, burst.size() / 2 + 40};
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        client.Write(Bytes(burst.begin() + static_cast<std::ptrdiff_t>(from), burst.begin() + static_cast<std::ptrdiff_t>(cut)));
        from = cut;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    client.Write(Bytes(burst.begin() + static_cast<std::ptrdiff_t>(from), burst.end()));
    for (int i = 0; i < 32; ++i) {
        const auto echo = client.Receive();
        ASSERT_TRUE(echo) << i;
        EXPECT_EQ(BodyOf(*echo), std::string(static_cast<std::size_t>(i * 97), 'x') + std::to_string(i));
    }
}

TEST(LoginServer, FaultsComeAfterEveryNthPacketAClientSends) {
    struct Case {
        LoginFault fault;
        // What the client reads, in order, for its six packets: "echo", "bad" (a frame that does not
        // verify), "replay" (a counter seen before), "short" (a frame below the header), "closed".
        std::vector<std::string> seen;
        std::size_t faults;
    };
    const Case cases[] = {
        {LoginFault::Corrupt, {"echo", "echo", "echo", "bad", "echo", "echo", "echo", "bad"}, 2},
        {LoginFault::Replay, {"echo", "echo", "echo", "replay", "echo", "echo", "echo", "replay"}, 2},
        {LoginFault::Oversized, {"echo", "echo", "echo", "bad", "echo", "echo", "echo", "bad"}, 2},
        {LoginFault::Undersized, {"echo", "echo", "echo", "short"}, 1},  // the stream can no longer be framed
        {LoginFault::Drop, {"echo", "echo", "echo", "closed"}, 1},
        {LoginFault::CloseMidPacket, {"echo", "echo", "echo", "closed"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        LoginServer server({.probeSeconds = 0, .fault = c.fault, .faultEvery = 3});
        RawClient client(server.Port());
        std::vector<std::string> seen;
        std::set<std::uint64_t> counters;
        auto ended = [&] { return !seen.empty() && (seen.back() == "closed" || seen.back() == "short"); };
        for (int i = 0; i < 6 && !ended(); ++i) {
            client.Send(Plain(255, 40, "p" + std::to_string(i)));
            for (int frames = (i % 3 == 2) ? 2 : 1; frames > 0 && !ended(); --frames) {
                const auto frame = client.ReadFrame();
                if (!frame) {
                    seen.push_back("closed");
                } else if (frame->size() < 32) {
                    seen.push_back("short");
                } else if (const auto plain = ReferenceOpen(client.key, "S2C", *frame); !plain) {
                    seen.push_back("bad");
                } else if (!counters.insert(CounterOf(*frame)).second) {
                    seen.push_back("replay");
                } else {
                    seen.push_back(BodyOf(*plain) == "p" + std::to_string(i) ? "echo" : "other");
                }
            }
        }
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(server.Faults(), c.faults);
    }
    // Oversized is the largest frame a header can announce, of bytes no key secured.
    LoginServer server({.probeSeconds = 0, .fault = LoginFault::Oversized});
    RawClient client(server.Port());
    client.Send(Plain(255, 41));
    ASSERT_TRUE(client.Receive());
    const auto frame = client.ReadFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), 65535u);
    EXPECT_EQ((*frame)[2], 0xFF);
    EXPECT_EQ((*frame)[3], 0xFF);
    EXPECT_FALSE(ReferenceOpen(0, "S2C", *frame));
}

TEST(LoginServer, ASilentServerStopsAnsweringAndProbing) {
    LoginServer server({.probeSeconds = 0.02, .fault = LoginFault::Silent});
    RawClient client(server.Port());
    client.Send(Plain(255, 50, "last"));
    std::optional<Bytes> plain;
    do plain = client.Receive();  // probes may come first
    while (plain && SubOf(*plain) != 50);
    ASSERT_TRUE(plain) << "the packet that brings the fault is still answered";
    client.Send(Plain(255, 51, "unanswered"));
    ASSERT_TRUE(server.WaitForReceived(2));
    EXPECT_TRUE(client.NothingWithin(std::chrono::milliseconds(200))) << "ten probe periods";
    EXPECT_EQ(server.ClientCount(), 1u) << "the connection stays open";
}

TEST(LoginServer, ListensAgainOnThePortItServedRightAway) {
    int port = 0;
    {
        LoginServer first({.probeSeconds = 0});
        port = first.Port();
        RawClient client(port);
        client.Send(Plain(255, 60, "x"));
        ASSERT_TRUE(client.Receive());
        first.Stop();  // the server closes first, so its side of the connection waits in TIME_WAIT
    }
    EXPECT_NO_THROW(LoginServer({.port = port, .probeSeconds = 0}));
}

TEST(LoginServer, ServesManyClientsAtOnce) {
    LoginServer server({.probeSeconds = 0});
    std::vector<std::thread> clients;
    std::atomic<int> good{0};
    for (int c = 0; c < 8; ++c) {
        clients.emplace_back([&, c] {
            RawClient client(server.Port());
            client.Login("client-" + std::to_string(c));
            Bytes burst;
            for (int i = 0; i < 200; ++i) {
                const Bytes wire = client.Seal(Plain(255, 70, std::to_string(c) + ":" + std::to_string(i)));
                burst.insert(burst.end(), wire.begin(), wire.end());
            }
            client.Write(burst);
            for (int i = 0; i < 200; ++i) {
                const auto echo = client.Receive();
                if (!echo || BodyOf(*echo) != std::to_string(c) + ":" + std::to_string(i)) return;
            }
            ++good;
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(good, 8);
    EXPECT_EQ(server.Connections(), 8u);
}

// The command line: the tool listens, prints its port and commits the fault it was given.
TEST(LoginServerCommandLine, DropsTheConnectionAfterEveryNthPacket) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* argv[] = {THISTLE_DEVSERVER, "login", "--probe", "0", "--fault", "drop", "--every", "2", nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, THISTLE_DEVSERVER, &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string printed;
    int port = 0;
    for (char ch; port == 0 && ::read(out[0], &ch, 1) == 1;) {
        printed += ch;
        const auto at = printed.find("\nport ");
        if (ch == '\n' && at != std::string::npos) port = std::stoi(printed.substr(at + 6));
    }
    ASSERT_NE(port, 0) << printed;
    {
        RawClient client(port);
        client.Send(Plain(255, 80, "one"));
        EXPECT_TRUE(client.Receive());
        client.Send(Plain(255, 80, "two"));
        EXPECT_TRUE(client.Receive()) << "the answer goes first";
        EXPECT_TRUE(client.ServerClosed());
    }
    RawClient again(port);
    again.Send(Plain(255, 80, "three"));
    EXPECT_TRUE(again.Receive()) << "every connection gets its own count";
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string rest;
    for (char ch; ::read(out[0], &ch, 1) == 1;) rest += ch;
    ::close(out[0]);
    EXPECT_NE(rest.find("2 connections"), std::string::npos) << rest;
    EXPECT_NE(rest.find("1 faults"), std::string::npos) << rest;
}

}  // namespace

// Messages through the whole login path against a raw socket echo over the same loopback, in one run:
// a script sends N messages of 64 bytes through UserManager, the dev login server echoes them, and
// "DispatchMessage" counts them (packet security, framing, the action queue and the bridge included).
// The raw side is a blocking client that writes the same 72-byte packets to a plain echo server.
// Prints messages per second and the median round trip of each, and the ratios; goals: at least 0.25
// of the raw rate, and a round trip within the raw one plus one frame. Frames run uncapped (headless),
// so "one frame" is reported as the frames the round trip took.
//
//   build/default/bench/login_echo_bench [messages]

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/ScopedRunSettings.h"
#include "app/Game.h"
#include "app/GameManager.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Debug.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/World.h"
#include "net/SafetyHelper.h"
#include "net/UserManager.h"
#include "script/LuaManager.h"
#include "tools/devserver/LoginServer.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* kScript = R"(
Game = { OnInitOK = function() end, OnDestroy = function() end }
local received, connected = 0, false
local payload = string.rep("x", 64)
UserManager = { OnLoginSSConnected = function() connected = true end }
SocketService = { DispatchMessage = function() received = received + 1 end }
Bench = {
    Connected = function() return connected end,
    Count = function() return received end,
    Send = function(n)
        local session = Thistlecombe.LuaHelper.GetUserManager()
        for _ = 1, n do session:SendBufferToLoginServer(20, payload) end
    end,
}
)";

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A plain echo server on 127.0.0.1: whatever one client writes comes back.
class EchoServer {
public:
    EchoServer() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(_listener, 1);
        socklen_t length = sizeof a;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&a), &length);
        _port = ntohs(a.sin_port);
        _thread = std::thread([this] {
            const int fd = ::accept(_listener, nullptr, nullptr);
            if (fd < 0) return;
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            char buffer[65536];
            for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                for (ssize_t done = 0; done < n;) done += std::max<ssize_t>(0, ::send(fd, buffer + done, n - done, 0));
            ::close(fd);
        });
    }
    ~EchoServer() {
        ::shutdown(_listener, SHUT_RDWR);
        _thread.join();
        ::close(_listener);
    }
    int Port() const { return _port; }

private:
    int _listener;
    int _port = 0;
    std::thread _thread;
};

struct Figures {
    double rate;      // messages per second
    double roundTrip;  // seconds, median
    double frames = 0;  // frames per round trip, median (host only)
};

Figures Raw(int messages) {
    EchoServer server;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::vector<char> packet(72, 'x');
    auto readAll = [fd](std::size_t count) {
        std::vector<char> buffer(65536);
        while (count > 0) {
            const ssize_t n = ::recv(fd, buffer.data(), std::min(buffer.size(), count), 0);
            if (n <= 0) return;
            count -= static_cast<std::size_t>(n);
        }
    };
    const auto t0 = Clock::now();
    std::thread reader([&] { readAll(packet.size() * static_cast<std::size_t>(messages)); });
    for (int i = 0; i < messages; ++i) ::send(fd, packet.data(), packet.size(), 0);
    reader.join();
    const double rate = messages / std::chrono::duration<double>(Clock::now() - t0).count();
    std::vector<double> trips;
    for (int i = 0; i < 200; ++i) {
        const auto start = Clock::now();
        ::send(fd, packet.data(), packet.size(), 0);
        readAll(packet.size());
        trips.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    ::close(fd);
    return {rate, Median(trips)};
}

Figures Host(int messages) {
    engine::Debug::SetEcho(false);
    engine::testing::TempDir scripts;
    scripts.Write("Logic/Game.lua", kScript);
    Thistlecombe::ScopedRunSettings settings;
    settings.Change([&](Thistlecombe::RunSettings& s) { s.looseScriptFolders = {scripts.str()}; });
    SafetyHelper::SetPacketKey(0);
    engine::testing::World world;
    world.engine().CreateGameObject("Canvas_UI", nullptr, true).AddComponent<engine::Canvas>();
    world.engine().CreateGameObject("Canvas_Share", nullptr, true).AddComponent<engine::Canvas>();
    auto& host = world.engine().CreateGameObject("GameHost");
    host.AddComponent<UserManager>();
    Game& game = host.AddComponent<Game>();
    world.RunUntil([&] { return game.GetGameManager()->StartupFinished(); }, 100);  // scripted clock
    auto& lua = *game.GetLuaManager();
    auto call = [&](const char* name, std::vector<lua::Value> args = {}) { return lua.CallFunction(name, args); };
    auto count = [&] { return static_cast<int>((*call("Bench.Count"))[0].AsNumber()); };

    devserver::LoginServer server({.probeSeconds = 0});
    game.GetUserManager()->ConnectLoginServer("127.0.0.1", server.Port());
    // Frames on the real clock, as fast as they come: the scripted clock of the headless runner would
    // let the connection's 10-second watchdog fire within a second of real time.
    const auto started = Clock::now();
    auto frame = [&] { world.engine().Frame(std::chrono::duration<double>(Clock::now() - started).count()); };
    while (!(*call("Bench.Connected"))[0].AsBool()) {
        frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto t0 = Clock::now();
    call("Bench.Send", {messages});
    while (count() < messages) frame();
    const double rate = messages / std::chrono::duration<double>(Clock::now() - t0).count();

    std::vector<double> trips, frames;
    for (int i = 0; i < 200; ++i) {
        const int before = count();
        const auto start = Clock::now();
        const auto firstFrame = world.engine().time().frameCount;
        call("Bench.Send", {1});
        while (count() == before) frame();
        trips.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        frames.push_back(static_cast<double>(world.engine().time().frameCount - firstFrame));
    }
    return {rate, Median(trips), Median(frames)};
}

}  // namespace

int main(int argc, char** argv) {
    const int messages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    const Figures raw = Raw(messages);
    const Figures host = Host(messages);
    std::printf("raw socket echo:        %10.0f messages/s, round trip %7.1f us\n", raw.rate, raw.roundTrip * 1e6);
    std::printf("through UserManager:    %10.0f messages/s, round trip %7.1f us (%.0f frames)\n", host.rate,
                host.roundTrip * 1e6, host.frames);
    std::printf("rate ratio (host / raw): %.3f (goal at least 0.25)\n", host.rate / raw.rate);
    std::printf("round trip, host - raw:  %.1f us; one frame at 60 fps is 16667 us\n",
                (host.roundTrip - raw.roundTrip) * 1e6);
    return 0;
}

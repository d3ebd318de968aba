// Messages through the whole login path against raw socket echoes over the same loopback, in one run:
// a script sends N messages of 64 bytes through UserManager, the dev login server echoes them, and
// "DispatchMessage" counts them (packet security, framing, the action queue and the bridge included).
//
// Baselines: a plain echo server that writes back whatever one read brought in, driven by a blocking
// client that writes one 72-byte packet a call, and by one that writes 32 packets a call. Each host runs
// in a process of its own (this program started again), so that one host and ten hosts against one dev
// login server are measured the same way; the ten start together. Prints messages per second and the
// median round trip, the ratios to the baselines (goal: at least 0.25 of the blocking one), and each of
// the ten hosts' rates against the single host's (goal: within 0.8).
//
// The soak: a host whose script takes a while for each message (a slow hall) against a server that
// sends as fast as TCP lets it, once with the socket service's receive bound and once without, each in
// a process of its own; prints the resident memory before the flood and at its peak.
//
//   build/default/bench/login_echo_bench [messages] [hosts] [--no-soak]

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/AppConst.h"
#include "app/ScopedRunSettings.h"
#include "app/Game.h"
#include "app/GameManager.h"
#include "engine/core/Debug.h"
#include "engine/core/WallClock.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "net/PbHelper.h"
#include "net/SocketService.h"
#include "net/UserManager.h"
#include "script/LuaManager.h"
#include "tools/devserver/LoginServer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const char* kScript = R"(
Game = { OnInitOK = function() end, OnDestroy = function() end }
local now = TimeUtility.GetCurrentTimestamp  -- the real clock, in seconds
local received, connected = 0, false
local payload = string.rep("x", 64)
local spin = 0  -- seconds of work the hall does for each message
UserManager = { OnLoginSSConnected = function() connected = true end }
SocketService = {
    DispatchMessage = function()
        received = received + 1
        if spin > 0 then
            local done = now() + spin
            while now() < done do end
        end
    end,
}
Bench = {
    Connected = function() return connected end,
    Count = function() return received end,
    SetSpin = function(seconds) spin = seconds end,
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

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Resident memory now, and the most the process has had, in megabytes.
double ResidentMB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}
double PeakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A plain echo server on 127.0.0.1: whatever one client writes comes back, a read at a time.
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
    double rate = 0;       // messages per second
    double roundTrip = 0;  // seconds, median
    double frames = 0;     // frames per round trip, median (host only)
};

// The plain client: `batch` packets of 72 bytes a write, a reader thread taking the echoes.
Figures Raw(int messages, int batch) {
    EchoServer server;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const std::vector<char> packet(72, 'x');
    std::vector<char> packets(packet.size() * static_cast<std::size_t>(batch), 'x');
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
    for (int i = 0; i < messages; i += batch) {
        const std::size_t n = packet.size() * static_cast<std::size_t>(std::min(batch, messages - i));
        for (std::size_t done = 0; done < n;) done += static_cast<std::size_t>(std::max<ssize_t>(0, ::send(fd, packets.data() + done, n - done, 0)));
    }
    reader.join();
    const double rate = messages / Seconds(Clock::now() - t0);
    std::vector<double> trips;
    for (int i = 0; i < 200; ++i) {
        const auto start = Clock::now();
        ::send(fd, packet.data(), packet.size(), 0);
        readAll(packet.size());
        trips.push_back(Seconds(Clock::now() - start));
    }
    ::close(fd);
    return {rate, Median(trips)};
}

// One host in this process: the hall's script above, local update mode (no resource server), frames
// on the real clock as fast as they come while messages arrive.
class Host {
public:
    Host() {
        engine::Debug::SetEcho(std::getenv("BENCH_LOG") != nullptr);
        _scripts.Write("Logic/Game.lua", kScript);
        _settings.Change([this](Thistlecombe::RunSettings& s) {
            s.looseScriptFolders = {_scripts.str()};
            s.updateMode = false;  // no check against a resource server
            s.assetBundleMode = false;
        });
        _world.engine().CreateGameObject("Canvas_UI", nullptr, true).AddComponent<engine::Canvas>();
        _world.engine().CreateGameObject("Canvas_Share", nullptr, true).AddComponent<engine::Canvas>();
        auto& host = _world.engine().CreateGameObject("GameHost");
        host.AddComponent<UserManager>();
        _game = &host.AddComponent<Game>();
        // The host's time limits read the real clock; the world scripted it.
        engine::WallClock::UseSystem();
        _started = Clock::now();
        while (!_game->GetGameManager()->StartupFinished()) {
            if (Clock::now() - _started > std::chrono::seconds(20)) throw std::runtime_error("the host did not start");
            Frame();
        }
    }

    void Frame() {
        _real = std::max(_real + 1e-6, Seconds(Clock::now() - _started));
        _world.engine().Frame(_real);
    }
    lua::Value Call(const char* name, std::vector<lua::Value> args = {}) {
        const auto result = _game->GetLuaManager()->CallFunction(name, args);
        if (!result || result->empty()) throw std::runtime_error(std::string("the script has no ") + name);
        return (*result)[0];
    }
    void CallOnly(const char* name, std::vector<lua::Value> args = {}) { _game->GetLuaManager()->CallFunction(name, args); }
    int Count() { return static_cast<int>(Call("Bench.Count").AsNumber()); }
    SocketService& Socket() { return *_game->services().Get<SocketService>(); }

    void Connect(int port) {
        _game->GetUserManager()->ConnectLoginServer("127.0.0.1", port);
        const auto start = Clock::now();
        while (!Call("Bench.Connected").AsBool()) {
            if (Clock::now() - start > std::chrono::seconds(10)) throw std::runtime_error("no connection");
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // `messages` sent at once and counted back, then 200 single round trips.
    Figures Echo(int messages) {
        const int before = Count();
        const auto t0 = Clock::now();
        CallOnly("Bench.Send", {messages});
        for (int counted = before, last = before; counted < before + messages; last = counted) {
            Frame();
            counted = Count();
            // A frame that found nothing gives the core back, as a frame loop waiting for the screen
            // would: ten hosts on one machine then share its cores with the server, not with spinning.
            if (counted == last) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        const double rate = messages / Seconds(Clock::now() - t0);
        std::vector<double> trips, frames;
        for (int i = 0; i < 200; ++i) {
            const int counted = Count();
            const auto start = Clock::now();
            const auto firstFrame = _world.engine().time().frameCount;
            CallOnly("Bench.Send", {1});
            while (Count() == counted) Frame();
            trips.push_back(Seconds(Clock::now() - start));
            frames.push_back(static_cast<double>(_world.engine().time().frameCount - firstFrame));
        }
        return {rate, Median(trips), Median(frames)};
    }

private:
    Thistlecombe::ScopedRunSettings _settings;
    engine::testing::TempDir _scripts;
    engine::testing::World _world;
    Game* _game = nullptr;
    Clock::time_point _started;
    double _real = 0;
};

// The child of one host: connects, says "ready", waits for a line, echoes, prints its figures.
int RunHostChild(int port, int messages) {
    Host host;
    host.Connect(port);
    std::printf("ready\n");
    std::fflush(stdout);
    char line[8];
    if (!std::fgets(line, sizeof line, stdin)) return 1;
    const Figures f = host.Echo(messages);
    std::printf("figures %.1f %.9f %.1f\n", f.rate, f.roundTrip, f.frames);
    return 0;
}

// The child of one soak: `count` messages of `bytes` bytes from a server that sends as fast as TCP lets
// it, a script that takes `micros` for each, the receive bound `limit` (0: none). Prints the resident
// memory before the flood and the peak, and the messages that arrived.
int RunSoakChild(std::size_t bytes, int count, double micros, std::size_t limit) {
    Host host;
    devserver::LoginServer server({.probeSeconds = 0});
    host.Socket().SetReceiveQueueLimit(limit == 0 ? std::numeric_limits<std::size_t>::max() : limit);
    host.Connect(server.Port());
    host.CallOnly("Bench.SetSpin", {micros / 1e6});
    for (int i = 0; i < 20; ++i) host.Frame();
    const double before = ResidentMB();
    std::thread flood([&] {
        const std::vector<std::uint8_t> body(bytes, 'y');
        const auto packet = PbHelper::PackCmd(255, 21, body);
        for (int i = 0; i < count; ++i) server.Broadcast(packet);
    });
    const auto t0 = Clock::now();
    double peakQueued = 0;
    while (host.Count() < count && Clock::now() - t0 < std::chrono::seconds(120)) {
        host.Frame();
        peakQueued = std::max(peakQueued, static_cast<double>(host.Socket().QueuedReceiveBytes()) / (1 << 20));
    }
    const double took = Seconds(Clock::now() - t0);
    const int arrived = host.Count();
    server.Stop();  // a flood still held back by TCP ends
    flood.join();
    std::printf("soak %.1f %.1f %.1f %d %.2f\n", before, PeakResidentMB(), peakQueued, arrived, took);
    return 0;
}

struct Child {
    pid_t pid = 0;
    FILE* out = nullptr;  // its standard output
    FILE* in = nullptr;   // its standard input
};

Child Start(const std::vector<std::string>& args) {
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::vector<char*> argv;
    std::string self = "/proc/self/exe";
    argv.push_back(self.data());
    std::vector<std::string> copies(args);
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    Child child;
    if (posix_spawn(&child.pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start a child");
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    child.in = ::fdopen(toChild[1], "w");
    child.out = ::fdopen(fromChild[0], "r");
    return child;
}

// The line of the child that starts with `word`, or throws when it ends first.
std::string LineOf(Child& child, const std::string& word) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, child.out)) {
        const std::string line(buffer);
        if (line.rfind(word, 0) == 0) return line.substr(word.size());
    }
    throw std::runtime_error("a child ended without '" + word + "'");
}

void Finish(Child& child) {
    std::fclose(child.in);
    std::fclose(child.out);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
}

// `hosts` host processes against one dev login server, started together.
std::vector<Figures> Hosts(int hosts, int messages) {
    devserver::LoginServer server({.probeSeconds = 0});
    std::vector<Child> children;
    for (int i = 0; i < hosts; ++i)
        children.push_back(Start({"--host", std::to_string(server.Port()), std::to_string(messages)}));
    for (auto& c : children) LineOf(c, "ready");
    for (auto& c : children) {
        std::fputs("go\n", c.in);
        std::fflush(c.in);
    }
    std::vector<Figures> figures;
    for (auto& c : children) {
        Figures f;
        const std::string line = LineOf(c, "figures ");
        std::sscanf(line.c_str(), "%lf %lf %lf", &f.rate, &f.roundTrip, &f.frames);
        figures.push_back(f);
        Finish(c);
    }
    return figures;
}

struct Soak {
    double before = 0, peak = 0, queued = 0, seconds = 0;
    int arrived = 0;
};

Soak RunSoak(std::size_t bytes, int count, double micros, std::size_t limit) {
    Child c = Start({"--soak", std::to_string(bytes), std::to_string(count), std::to_string(micros), std::to_string(limit)});
    Soak s;
    const std::string line = LineOf(c, "soak ");
    std::sscanf(line.c_str(), "%lf %lf %lf %d %lf", &s.before, &s.peak, &s.queued, &s.arrived, &s.seconds);
    Finish(c);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "--host") return RunHostChild(std::atoi(argv[2]), std::atoi(argv[3]));
        if (argc == 6 && std::string(argv[1]) == "--soak")
            return RunSoakChild(std::stoul(argv[2]), std::atoi(argv[3]), std::atof(argv[4]), std::stoul(argv[5]));
        const int messages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
        const int many = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
        const bool soak = !(argc > 3 && std::string(argv[3]) == "--no-soak");

        const Figures blocking = Raw(messages, 1);
        const Figures batching = Raw(messages, 32);
        const Figures host = Hosts(1, messages).at(0);
        std::printf("raw echo, one packet a write:   %10.0f messages/s, round trip %7.1f us\n", blocking.rate,
                    blocking.roundTrip * 1e6);
        std::printf("raw echo, 32 packets a write:   %10.0f messages/s\n", batching.rate);
        std::printf("one host through UserManager:   %10.0f messages/s, round trip %7.1f us (%.0f frames)\n", host.rate,
                    host.roundTrip * 1e6, host.frames);
        std::printf("host / raw one a write:  %.3f (goal at least 0.25)\n", host.rate / blocking.rate);
        std::printf("host / raw 32 a write:   %.3f\n", host.rate / batching.rate);
        std::printf("round trip, host - raw:  %.1f us; one frame at 60 fps is 16667 us\n",
                    (host.roundTrip - blocking.roundTrip) * 1e6);

        const std::vector<Figures> hosts = Hosts(many, messages);
        double lowest = std::numeric_limits<double>::max();
        std::printf("%d hosts against one dev login server, at once:\n", many);
        for (std::size_t i = 0; i < hosts.size(); ++i) {
            std::printf("  host %2zu: %10.0f messages/s (%.2f of one host alone)\n", i + 1, hosts[i].rate,
                        hosts[i].rate / host.rate);
            lowest = std::min(lowest, hosts[i].rate / host.rate);
        }
        std::printf("lowest rate per host / one host alone: %.2f (goal at least 0.8)\n", lowest);

        struct SoakCase {
            const char* what;
            std::size_t bytes;
            int count;
            double micros;
        };
        const SoakCase soaks[] = {{"60 KB messages, 0.65 ms each", 60u << 10, 2000, 650},
                                  {"64-byte messages, 0.05 ms each", 64, 100000, 50}};
        if (soak) std::printf("soak: a server flooding a slow script, resident memory before the flood -> peak\n");
        for (const auto& s : soak ? std::span<const SoakCase>(soaks) : std::span<const SoakCase>()) {
            const Soak bounded = RunSoak(s.bytes, s.count, s.micros, SocketService::DEFAULT_RECEIVE_QUEUE_LIMIT);
            const Soak unbounded = RunSoak(s.bytes, s.count, s.micros, 0);
            std::printf("  %d %s: bounded %.0f -> %.0f MB (queue at most %.1f MB, %d arrived, %.1f s); "
                        "unbounded %.0f -> %.0f MB (queue at most %.1f MB)\n",
                        s.count, s.what, bounded.before, bounded.peak, bounded.queued, bounded.arrived, bounded.seconds,
                        unbounded.before, unbounded.peak, unbounded.queued);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "login_echo_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}

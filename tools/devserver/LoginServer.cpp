#include "tools/devserver/LoginServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/rand.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "sdk/packet/ServerSession.h"

namespace devserver {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The most one read takes in; whatever frames it completes are answered with one write.
constexpr std::size_t kReadChunk = 64u << 10;

Bytes Packet(std::uint16_t main, std::uint16_t sub, const std::string& body = {}) {
    const auto size = static_cast<std::uint16_t>(8 + body.size());
    Bytes p(size, 0);
    const std::uint16_t header[] = {static_cast<std::uint16_t>(0x0066), size, main, sub};
    for (std::size_t i = 0; i < 4; ++i) {
        p[2 * i] = static_cast<std::uint8_t>(header[i] & 0xFF);
        p[2 * i + 1] = static_cast<std::uint8_t>(header[i] >> 8);
    }
    std::copy(body.begin(), body.end(), p.begin() + 8);
    return p;
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    if (fd < 0) return;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out + "\"";
}

// A key for one login: random, never 0 (the public key of a new connection) and never `current`.
std::uint32_t FreshKey(std::uint32_t current) {
    for (;;) {
        std::uint32_t key = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&key), sizeof key) != 1)
            throw std::runtime_error("login server: no random bytes for a packet key");
        if (key != 0 && key != current) return key;
    }
}

}  // namespace

struct LoginServer::Client {
    int fd = -1;
    std::size_t number = 0;  // the connection's number, from 1
    std::mutex mutex;        // the packet security, the writes to the socket and the fields below
    packet::ServerSession security;  // key 0: the state of a new connection
    std::uint32_t key = 0;
    Bytes lastSecured;
    std::size_t packets = 0;  // frames received
    std::atomic<bool> silent{false};
    std::atomic<bool> done{false};

    // Appends the wire form of `plain` under the current key to `out` and keeps it for a replay; nothing
    // when the security refuses it. The caller holds `mutex`.
    void Seal(const Bytes& plain, Bytes& out) {
        const std::size_t at = out.size();
        out.resize(at + plain.size() + 128);
        std::copy(plain.begin(), plain.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
        const auto wire = security.EncryptBuffer(out.data() + at, static_cast<std::uint16_t>(plain.size()),
                                                 static_cast<std::uint16_t>(std::min<std::size_t>(plain.size() + 128, 65535)));
        out.resize(at + wire);
        if (wire > 0) lastSecured.assign(out.begin() + static_cast<std::ptrdiff_t>(at), out.end());
    }
    // Secures `plain` and writes it.
    void Send(const Bytes& plain) {
        std::lock_guard lock(mutex);
        Bytes out;
        Seal(plain, out);
        WriteAll(fd, out.data(), out.size());
    }
    void Write(const Bytes& raw) {
        std::lock_guard lock(mutex);
        WriteAll(fd, raw.data(), raw.size());
    }
    // Once its thread has ended; a write that still comes finds no socket.
    void CloseSocket() {
        std::lock_guard lock(mutex);
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    // What `fault` sends goes to `out`; true when the connection is to end once `out` is written. The
    // caller holds `mutex`.
    bool Commit(LoginFault fault, Bytes& out) {
        switch (fault) {
            case LoginFault::Silent: silent = true; return false;
            case LoginFault::Drop: return true;
            case LoginFault::Corrupt: {
                Seal(Packet(MAIN_CMD, 99, "corrupt"), out);
                out.back() ^= 0x5A;  // the tag no longer matches
                return false;
            }
            case LoginFault::Replay: out.insert(out.end(), lastSecured.begin(), lastSecured.end()); return false;
            case LoginFault::Oversized: {
                Bytes frame(65535, 0xA5);
                frame[0] = 0x66;
                frame[1] = 0x00;
                frame[2] = 0xFF;
                frame[3] = 0xFF;
                out.insert(out.end(), frame.begin(), frame.end());
                return false;
            }
            case LoginFault::Undersized: out.insert(out.end(), {0x66, 0x00, 0x02, 0x00}); return false;
            case LoginFault::CloseMidPacket: out.insert(out.end(), {0x66, 0x00, 0x40, 0x00, 0x01, 0x02}); return true;
        }
        return false;
    }
};

LoginServer::LoginServer(LoginServerOptions options) : _options(std::move(options)) {
    if (_options.faultEvery == 0) throw std::invalid_argument("login server: a fault every 0 packets");
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (_listener < 0) throw std::runtime_error("login server: cannot make a socket");
    // A port whose last connection is still in TIME_WAIT can be listened on again at once.
    int one = 1;
    ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(_options.port));
    if (::inet_pton(AF_INET, _options.host.c_str(), &address.sin_addr) != 1 ||
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listener, 64) != 0) {
        ::close(_listener);
        throw std::runtime_error("login server: cannot listen on " + _options.host + ":" + std::to_string(_options.port));
    }
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    _acceptor = std::thread([this] { Accept(); });
    if (_options.probeSeconds > 0) _prober = std::thread([this] { Probe(); });
}

LoginServer::~LoginServer() { Stop(); }

void LoginServer::Stop() {
    if (_stopping.exchange(true)) return;
    ::shutdown(_listener, SHUT_RDWR);
    if (_acceptor.joinable()) _acceptor.join();
    for (auto& client : Clients()) ::shutdown(client->fd, SHUT_RDWR);
    decltype(_threads) threads;
    {
        std::lock_guard lock(_clientsMutex);
        threads.swap(_threads);
    }
    for (auto& [client, thread] : threads) {
        thread.join();
        client->CloseSocket();
    }
    if (_prober.joinable()) _prober.join();
    ::close(_listener);
}

std::vector<std::shared_ptr<LoginServer::Client>> LoginServer::Clients() {
    std::lock_guard lock(_clientsMutex);
    return _clients;
}

void LoginServer::Accept() {
    while (!_stopping) {
        const int fd = ::accept(_listener, nullptr, nullptr);
        if (fd < 0) return;
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto client = std::make_shared<Client>();
        client->fd = fd;
        client->number = ++_connections;
        std::vector<std::thread> finished;
        {
            std::lock_guard lock(_clientsMutex);
            for (auto it = _threads.begin(); it != _threads.end();) {
                if (!it->first->done) {
                    ++it;
                    continue;
                }
                finished.push_back(std::move(it->second));
                it->first->CloseSocket();
                it = _threads.erase(it);
            }
            _clients.push_back(client);
            _threads.emplace_back(client, std::thread([this, client] { Serve(client); }));
        }
        for (auto& t : finished) t.join();
    }
}

void LoginServer::Serve(std::shared_ptr<Client> client) {
    Bytes in;  // bytes of frames not yet complete, then a read's worth
    bool open = true;
    while (open) {
        const std::size_t held = in.size();
        in.resize(held + kReadChunk);
        const ssize_t n = ::recv(client->fd, in.data() + held, kReadChunk, 0);
        if (n <= 0) break;
        in.resize(held + static_cast<std::size_t>(n));
        Bytes out;
        std::size_t at = 0;
        {
            std::lock_guard lock(client->mutex);
            while (open && in.size() - at >= 4) {
                const std::size_t size = in[at + 2] | (in[at + 3] << 8);
                if (size < 4) {
                    open = false;  // a stream the client broke; nothing more can be framed
                    break;
                }
                if (in.size() - at < size) break;
                Bytes frame(in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + size));
                at += size;
                Handle(*client, frame, out);
                if (_options.fault && ++client->packets % _options.faultEvery == 0) {
                    ++_faults;
                    if (client->Commit(*_options.fault, out)) open = false;
                }
            }
            WriteAll(client->fd, out.data(), out.size());
        }
        in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(at));
    }
    ::shutdown(client->fd, SHUT_RDWR);
    {
        std::lock_guard lock(_clientsMutex);
        std::erase(_clients, client);
    }
    client->done = true;
}

void LoginServer::Keep(std::size_t connection, const Bytes& wire, Bytes plain) {
    {
        std::lock_guard lock(_receivedMutex);
        _received.push_back({connection, wire, std::move(plain)});
        while (_received.size() > _options.keepReceived) _received.pop_front();
    }
}

void LoginServer::Handle(Client& client, Bytes& frame, Bytes& out) {
    const Bytes wire = _options.keepReceived > 0 ? frame : Bytes{};
    const std::int32_t plainSize = client.security.CrevasseBuffer(frame.data(), static_cast<std::uint16_t>(frame.size()));
    if (plainSize < 8) {
        ++_rejected;
        if (_options.keepReceived > 0) Keep(client.number, wire, {});
        return;
    }
    frame.resize(static_cast<std::size_t>(plainSize));
    if (_options.keepReceived > 0) Keep(client.number, wire, frame);
    {
        std::lock_guard lock(_receivedMutex);
        ++_accepted;
    }
    _receivedChanged.notify_all();
    if (client.silent) return;
    const std::uint16_t main = frame[4] | (frame[5] << 8);
    const std::uint16_t sub = frame[6] | (frame[7] << 8);
    if (main == 0) {
        if (sub == 1) ++_heartbeats;
        return;
    }
    if (main == MAIN_CMD && sub == LOGIN_REQUEST) {
        const std::string body(frame.begin() + 8, frame.end());
        if (body.empty()) {
            client.Seal(Packet(MAIN_CMD, LOGIN_REFUSED, "the authorisation code is empty"), out);
            return;
        }
        const std::size_t n = ++_logins;
        const std::uint32_t key = FreshKey(client.key);
        const std::string record = "{\"userId\":" + std::to_string(10000 + n) + ",\"nickname\":" +
                                   JsonText("玩家" + std::to_string(n)) + ",\"coins\":" + std::to_string(12000 + 880 * n) +
                                   ",\"code\":" + JsonText(body) +
                                   ",\"packetKey\":" + std::to_string(key) + "}";
        client.Seal(Packet(MAIN_CMD, LOGIN_RESPONSE, record), out);
        client.security.SetPacketKey(key);  // everything after this answer uses the new key
        client.key = key;
        return;
    }
    client.Seal(frame, out);  // echo
}

void LoginServer::Probe() {
    using namespace std::chrono;
    auto next = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(_options.probeSeconds));
    while (!_stopping) {
        std::this_thread::sleep_for(milliseconds(20));
        if (steady_clock::now() < next) continue;
        next += duration_cast<steady_clock::duration>(duration<double>(_options.probeSeconds));
        for (auto& client : Clients())
            if (!client->silent) client->Send(Packet(0, 1));
    }
}

void LoginServer::Broadcast(const Bytes& plain) {
    for (auto& client : Clients()) client->Send(plain);
}

void LoginServer::BroadcastRaw(const Bytes& bytes) {
    for (auto& client : Clients()) client->Write(bytes);
}

std::vector<Bytes> LoginServer::Received() {
    std::lock_guard lock(_receivedMutex);
    std::vector<Bytes> plain;
    for (const auto& packet : _received)
        if (!packet.plain.empty()) plain.push_back(packet.plain);
    return plain;
}

std::vector<ReceivedPacket> LoginServer::ReceivedPackets() {
    std::lock_guard lock(_receivedMutex);
    return {_received.begin(), _received.end()};
}

bool LoginServer::WaitForReceived(std::size_t count, std::chrono::milliseconds limit) {
    std::unique_lock lock(_receivedMutex);
    return _receivedChanged.wait_for(lock, limit, [&] { return _accepted.load() >= count; });
}

void LoginServer::Inject(LoginFault fault) {
    for (auto& client : Clients()) {
        std::lock_guard lock(client->mutex);
        Bytes out;
        const bool end = client->Commit(fault, out);
        WriteAll(client->fd, out.data(), out.size());
        if (end) ::shutdown(client->fd, SHUT_RDWR);
    }
}

LoginFault ParseLoginFault(const std::string& name) {
    if (name == "silent") return LoginFault::Silent;
    if (name == "drop") return LoginFault::Drop;
    if (name == "corrupt") return LoginFault::Corrupt;
    if (name == "replay") return LoginFault::Replay;
    if (name == "oversized") return LoginFault::Oversized;
    if (name == "undersized") return LoginFault::Undersized;
    if (name == "close-mid") return LoginFault::CloseMidPacket;
    throw std::invalid_argument("unknown login fault '" + name +
                                "' (silent, drop, corrupt, replay, oversized, undersized, close-mid)");
}

}  // namespace devserver

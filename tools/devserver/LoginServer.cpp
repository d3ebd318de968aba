#include "tools/devserver/LoginServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>

#include "sdk/packet/ServerSession.h"

namespace devserver {

namespace {

using Bytes = std::vector<std::uint8_t>;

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
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

bool ReadExactly(int fd, std::uint8_t* out, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::recv(fd, out + done, count - done, 0);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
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

}  // namespace

struct LoginServer::Client {
    int fd = -1;
    std::mutex mutex;  // the packet security and writes to the socket
    std::unique_ptr<packet::ServerSession> security;
    Bytes lastSecured;
    std::atomic<bool> silent{false};

    // The wire form of `plain` under the current key; empty when the security refuses it. The caller
    // holds `mutex`.
    Bytes Seal(const Bytes& plain) {
        Bytes buffer = plain;
        buffer.resize(plain.size() + 128);
        const auto wire = security->EncryptBuffer(buffer.data(), static_cast<std::uint16_t>(plain.size()),
                                                  static_cast<std::uint16_t>(buffer.size()));
        buffer.resize(wire);
        return buffer;
    }
    // Writes secured bytes and keeps them for a replay. The caller holds `mutex`.
    void WriteSealed(const Bytes& wire) {
        if (wire.empty()) return;
        lastSecured = wire;
        WriteAll(fd, wire.data(), wire.size());
    }
    // Secures `plain` and writes it.
    void Send(const Bytes& plain) {
        std::lock_guard lock(mutex);
        WriteSealed(Seal(plain));
    }
    void Write(const Bytes& raw) {
        std::lock_guard lock(mutex);
        WriteAll(fd, raw.data(), raw.size());
    }
};

LoginServer::LoginServer(LoginServerOptions options) : _options(std::move(options)) {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (_listener < 0) throw std::runtime_error("login server: cannot make a socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(_options.port));
    if (::inet_pton(AF_INET, _options.host.c_str(), &address.sin_addr) != 1 ||
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listener, 16) != 0) {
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
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(_clientsMutex);
        threads.swap(_threads);
    }
    for (auto& t : threads) t.join();
    if (_prober.joinable()) _prober.join();
    for (auto& client : Clients()) ::close(client->fd);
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
        client->security = std::make_unique<packet::ServerSession>(_options.packetKey);
        ++_connections;
        std::lock_guard lock(_clientsMutex);
        _clients.push_back(client);
        _threads.emplace_back([this, client] { Serve(client); });
    }
}

void LoginServer::Serve(std::shared_ptr<Client> client) {
    for (;;) {
        Bytes packet(4);
        if (!ReadExactly(client->fd, packet.data(), 4)) break;
        const std::size_t size = packet[2] | (packet[3] << 8);
        if (size < 4) break;  // a stream the client broke; nothing more can be framed
        packet.resize(size);
        if (!ReadExactly(client->fd, packet.data() + 4, size - 4)) break;
        std::int32_t plainSize = -1;
        {
            std::lock_guard lock(client->mutex);
            plainSize = client->security->CrevasseBuffer(packet.data(), static_cast<std::uint16_t>(size));
        }
        if (plainSize < 8) {
            ++_rejected;
            continue;
        }
        packet.resize(static_cast<std::size_t>(plainSize));
        {
            std::lock_guard lock(_receivedMutex);
            _received.push_back(packet);
        }
        _receivedChanged.notify_all();
        if (!client->silent) Handle(*client, packet);
    }
    ::shutdown(client->fd, SHUT_RDWR);
    std::lock_guard lock(_clientsMutex);
    std::erase(_clients, client);
}

void LoginServer::Handle(Client& client, const Bytes& plain) {
    const std::uint16_t main = plain[4] | (plain[5] << 8);
    const std::uint16_t sub = plain[6] | (plain[7] << 8);
    const std::string body(plain.begin() + 8, plain.end());
    if (main == 0) {
        if (sub == 1) ++_heartbeats;
        return;
    }
    if (main == MAIN_CMD && sub == LOGIN_REQUEST) {
        if (body.empty()) {
            client.Send(Packet(MAIN_CMD, LOGIN_REFUSED, "the authorisation code is empty"));
            return;
        }
        const std::size_t n = ++_logins;
        // A key of the login's own, never 0 (the key before any login).
        const std::uint32_t key = static_cast<std::uint32_t>(std::hash<std::string>{}(body) ^ n) | 1u;
        const std::string record = "{\"userId\":" + std::to_string(10000 + n) + ",\"nickname\":" +
                                   JsonText("玩家" + std::to_string(n)) + ",\"code\":" + JsonText(body) +
                                   ",\"packetKey\":" + std::to_string(key) + "}";
        std::lock_guard lock(client.mutex);
        const Bytes wire = client.Seal(Packet(MAIN_CMD, LOGIN_RESPONSE, record));
        client.security->SetPacketKey(key);  // everything after this answer uses the new key
        client.WriteSealed(wire);
        return;
    }
    client.Send(plain);  // echo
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
    return _received;
}

bool LoginServer::WaitForReceived(std::size_t count, std::chrono::milliseconds limit) {
    std::unique_lock lock(_receivedMutex);
    return _receivedChanged.wait_for(lock, limit, [&] { return _received.size() >= count; });
}

void LoginServer::Inject(LoginFault fault) {
    for (auto& client : Clients()) {
        switch (fault) {
            case LoginFault::Silent: client->silent = true; break;
            case LoginFault::Drop: ::shutdown(client->fd, SHUT_RDWR); break;
            case LoginFault::Corrupt: {
                std::lock_guard lock(client->mutex);
                Bytes wire = client->Seal(Packet(MAIN_CMD, 99, "corrupt"));
                wire.back() ^= 0x5A;  // the tag no longer matches
                WriteAll(client->fd, wire.data(), wire.size());
                break;
            }
            case LoginFault::Replay: {
                std::lock_guard lock(client->mutex);
                WriteAll(client->fd, client->lastSecured.data(), client->lastSecured.size());
                break;
            }
            case LoginFault::Oversized: {
                // The largest frame a header can announce, full of bytes no key secured.
                Bytes frame(65535, 0xA5);
                frame[0] = 0x66;
                frame[1] = 0x00;
                frame[2] = 0xFF;
                frame[3] = 0xFF;
                client->Write(frame);
                break;
            }
            case LoginFault::Undersized: client->Write(Bytes{0x66, 0x00, 0x02, 0x00}); break;
            case LoginFault::CloseMidPacket: {
                client->Write(Bytes{0x66, 0x00, 0x40, 0x00, 0x01, 0x02});
                ::shutdown(client->fd, SHUT_RDWR);
                break;
            }
        }
    }
}

LoginFault ParseLoginFault(const std::string& name) {
    if (name == "silent") return LoginFault::Silent;
    if (name == "drop") return LoginFault::Drop;
    if (name == "corrupt") return LoginFault::Corrupt;
    if (name == "replay") return LoginFault::Replay;
    if (name == "oversized") return LoginFault::Oversized;
    if (name == "undersized") return LoginFault::Undersized;
    if (name == "close-mid-packet") return LoginFault::CloseMidPacket;
    throw std::invalid_argument("unknown login fault '" + name +
                                "' (silent, drop, corrupt, replay, oversized, undersized, close-mid-packet)");
}

}  // namespace devserver

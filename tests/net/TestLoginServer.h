#pragma once
// A login server for the socket service's tests: real TCP on 127.0.0.1 with the packet security's
// server mirror. It frames what the client sends by the wire header, restores each packet and keeps
// the plain packets; the test makes it send plain packets (secured on the way), raw bytes, or hang up.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "../sdk/tcp/LoopbackServer.h"
#include "net/CmdHead.h"
#include "sdk/packet/ServerSession.h"

namespace thistle::testing {

class TestLoginServer {
public:
    using Bytes = std::vector<std::uint8_t>;

    TestLoginServer() : _server("127.0.0.1", [this](int fd) { Session(fd); }) {}
    ~TestLoginServer() { HangUp(); }

    int Port() const { return _server.Port(); }

    // Waits (real time) until a client is connected.
    bool WaitForClient(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, limit, [this] { return _fd >= 0; });
    }
    // Secures `plain` as the server does and sends it.
    void Send(const Bytes& plain) {
        std::lock_guard lock(_mutex);
        if (_fd < 0 || !_security) return;
        Bytes buffer = plain;
        buffer.resize(plain.size() + 128);
        const auto wire = _security->EncryptBuffer(buffer.data(), static_cast<std::uint16_t>(plain.size()),
                                                  static_cast<std::uint16_t>(buffer.size()));
        buffer.resize(wire);
        tcp::testing::LoopbackServer::WriteAll(_fd, buffer);
    }
    void SendRaw(const Bytes& bytes) {
        std::lock_guard lock(_mutex);
        if (_fd >= 0) tcp::testing::LoopbackServer::WriteAll(_fd, bytes);
    }
    void HangUp() {
        std::lock_guard lock(_mutex);
        if (_fd >= 0) ::shutdown(_fd, SHUT_RDWR);
    }
    // The plain packets received so far, in order.
    std::vector<Bytes> Received() {
        std::lock_guard lock(_mutex);
        return _received;
    }
    // Waits (real time) until `count` packets have arrived.
    bool WaitForPackets(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, limit, [&] { return _received.size() >= count; });
    }

private:
    void Session(int fd) {
        {
            std::lock_guard lock(_mutex);
            _fd = fd;
            _security.emplace(0);  // a new connection starts the packet security afresh, as the client does
        }
        _changed.notify_all();
        for (;;) {
            Bytes packet = tcp::testing::LoopbackServer::ReadExactly(fd, 4);
            if (packet.size() < 4) break;
            const std::size_t size = packet[2] | (packet[3] << 8);
            if (size < 4) break;
            const Bytes rest = tcp::testing::LoopbackServer::ReadExactly(fd, size - 4);
            if (rest.size() < size - 4) break;
            packet.insert(packet.end(), rest.begin(), rest.end());
            std::lock_guard lock(_mutex);
            const auto plain = _security->CrevasseBuffer(packet.data(), static_cast<std::uint16_t>(packet.size()));
            if (plain >= 0) _received.emplace_back(packet.begin(), packet.begin() + plain);
            _changed.notify_all();
        }
        std::lock_guard lock(_mutex);
        _fd = -1;
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    int _fd = -1;
    std::optional<packet::ServerSession> _security;
    std::vector<Bytes> _received;
    tcp::testing::LoopbackServer _server;  // last: its thread goes first
};

}  // namespace thistle::testing

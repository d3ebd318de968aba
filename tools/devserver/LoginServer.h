#pragma once
// The dev login server: accepts clients on 127.0.0.1, speaks the framing (8-byte packet header, framed
// by the wire length in its first 4 bytes) and the packet security (the library's server mirror),
// sends the probe (main 0, sub 1) every few seconds, answers a small scripted login and echoes every
// other message. On command it misbehaves (LoginFault) towards the connected clients.
//
// The login: the client sends main 255, sub LOGIN_REQUEST with the WeChat authorisation code as its
// body; the server answers main 255, sub LOGIN_RESPONSE with a JSON user record
// {"userId":N,"nickname":"...","code":"...","packetKey":K} and secures everything after that answer
// with the new key K (the client sets it with SafetyHelper.SetPacketKey before it sends again). An
// empty code is refused with sub LOGIN_REFUSED and a reason text. Heartbeat answers (main 0) are
// counted, not echoed.
//
// One thread accepts; each client has a thread of its own; one more sends the probes.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/devserver/LoginFault.h"

namespace devserver {

struct LoginServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;               // 0: any free port
    double probeSeconds = 5.0;  // 0: no probes
    std::uint32_t packetKey = 0;
};

class LoginServer {
public:
    static constexpr std::uint16_t MAIN_CMD = 255;
    static constexpr std::uint16_t LOGIN_REQUEST = 1;
    static constexpr std::uint16_t LOGIN_RESPONSE = 2;
    static constexpr std::uint16_t LOGIN_REFUSED = 3;

    // Binds and starts serving; std::runtime_error when it cannot listen.
    explicit LoginServer(LoginServerOptions options);
    ~LoginServer();
    LoginServer(const LoginServer&) = delete;
    LoginServer& operator=(const LoginServer&) = delete;

    int Port() const { return _port; }
    // Applies `fault` to every connected client.
    void Inject(LoginFault fault);
    // Sends a plain packet, secured, to every connected client.
    void Broadcast(const std::vector<std::uint8_t>& plain);
    // Sends bytes as they are, unsecured, to every connected client.
    void BroadcastRaw(const std::vector<std::uint8_t>& bytes);
    // Every plain packet the clients sent that the security accepted, heartbeat answers included, in
    // the order they arrived.
    std::vector<std::vector<std::uint8_t>> Received();
    // Waits (real time) until `count` packets have arrived; false when `limit` passes first.
    bool WaitForReceived(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Counts, for tests and the log.
    std::size_t Connections() const { return _connections.load(); }
    // Clients connected now (a client counts from the moment the server has accepted it).
    std::size_t ClientCount() {
        std::lock_guard lock(_clientsMutex);
        return _clients.size();
    }
    std::size_t HeartbeatAnswers() const { return _heartbeats.load(); }
    std::size_t Logins() const { return _logins.load(); }
    std::size_t Rejected() const { return _rejected.load(); }
    void Stop();

private:
    struct Client;
    void Accept();
    void Serve(std::shared_ptr<Client> client);
    void Probe();
    void Handle(Client& client, const std::vector<std::uint8_t>& plain);
    std::vector<std::shared_ptr<Client>> Clients();

    LoginServerOptions _options;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::atomic<std::size_t> _connections{0}, _heartbeats{0}, _logins{0}, _rejected{0};
    std::mutex _clientsMutex;
    std::vector<std::shared_ptr<Client>> _clients;
    std::mutex _receivedMutex;
    std::condition_variable _receivedChanged;
    std::vector<std::vector<std::uint8_t>> _received;
    std::vector<std::thread> _threads;  // client threads; joined at Stop
    std::thread _acceptor;
    std::thread _prober;
};

}  // namespace devserver

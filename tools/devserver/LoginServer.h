#pragma once
// The dev login server: accepts clients on 127.0.0.1, speaks the framing (8-byte packet header, framed
// by the wire length in its first 4 bytes) and the packet security (the library's server mirror),
// sends the probe (main 0, sub 1) every few seconds, answers a small scripted login and echoes every
// other message. It misbehaves (LoginFault) on command, or on its own after every N packets a client
// sends (the command line's --fault and --every).
//
// Every connection starts under packet key 0, as the packet security's design has it. The login: the
// client sends main 255, sub LOGIN_REQUEST with the WeChat authorisation code as its body; the server
// answers main 255, sub LOGIN_RESPONSE with a JSON user record
// {"userId":N,"nickname":"...","coins":C,"code":"...","packetKey":K} and secures everything after that answer
// with K, a fresh random key of that login alone (the client sets it with SafetyHelper.SetPacketKey
// before it sends again). An empty code is refused with sub LOGIN_REFUSED and a reason text.
// Heartbeat answers (main 0) are counted, not echoed.
//
// One thread accepts; each client has a thread of its own, which handles whatever one read brought in
// and writes all the answers to it at once; one more thread sends the probes. The server keeps the
// packets it receives only when asked (keepReceived), and then only the latest ones.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/devserver/LoginFault.h"

namespace devserver {

struct LoginServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;               // 0: any free port
    double probeSeconds = 5.0;  // 0: no probes
    // How many of the latest received packets ReceivedPackets() and Received() keep; 0: none.
    std::size_t keepReceived = 0;
    // Committed towards a client after every `faultEvery`-th packet it sends (the answer to that packet
    // goes first). None: the server behaves.
    std::optional<LoginFault> fault = std::nullopt;
    std::size_t faultEvery = 1;
};

// One packet a client sent, as the server received it.
struct ReceivedPacket {
    std::size_t connection = 0;       // 1 for the first client accepted, and so on
    std::vector<std::uint8_t> wire;   // the frame as it arrived
    std::vector<std::uint8_t> plain;  // what the packet security made of it; empty when it rejected it
};

class LoginServer {
public:
    static constexpr std::uint16_t MAIN_CMD = 255;
    static constexpr std::uint16_t LOGIN_REQUEST = 1;
    static constexpr std::uint16_t LOGIN_RESPONSE = 2;
    static constexpr std::uint16_t LOGIN_REFUSED = 3;

    // Binds (reusing the address, so a port that just served can serve again) and starts serving.
    // Throws std::runtime_error when it cannot listen and std::invalid_argument for a faultEvery of 0.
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
    // The kept plain packets the security accepted, heartbeat answers included, in arrival order.
    std::vector<std::vector<std::uint8_t>> Received();
    // The kept packets, rejected ones included, in arrival order.
    std::vector<ReceivedPacket> ReceivedPackets();
    // Waits (real time) until `count` packets have been accepted since the start, kept or not; false
    // when `limit` passes first.
    bool WaitForReceived(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Counts, for tests and the log.
    std::size_t Connections() const { return _connections.load(); }
    // Clients connected now (a client counts from the moment the server has accepted it).
    std::size_t ClientCount() {
        std::lock_guard lock(_clientsMutex);
        return _clients.size();
    }
    std::size_t Accepted() const { return _accepted.load(); }
    std::size_t HeartbeatAnswers() const { return _heartbeats.load(); }
    std::size_t Logins() const { return _logins.load(); }
    std::size_t Rejected() const { return _rejected.load(); }
    std::size_t Faults() const { return _faults.load(); }
    void Stop();

private:
    struct Client;
    void Accept();
    void Serve(std::shared_ptr<Client> client);
    // Handles one frame of a client; the answers go to `out`. The caller holds the client's lock.
    void Handle(Client& client, std::vector<std::uint8_t>& frame, std::vector<std::uint8_t>& out);
    void Keep(std::size_t connection, const std::vector<std::uint8_t>& wire, std::vector<std::uint8_t> plain);
    void Probe();
    std::vector<std::shared_ptr<Client>> Clients();

    LoginServerOptions _options;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::atomic<std::size_t> _connections{0}, _accepted{0}, _heartbeats{0}, _logins{0}, _rejected{0}, _faults{0};
    std::mutex _clientsMutex;
    std::vector<std::shared_ptr<Client>> _clients;
    std::mutex _receivedMutex;
    std::condition_variable _receivedChanged;
    std::deque<ReceivedPacket> _received;
    // Client threads: those of clients gone are joined at the next accept, the others at Stop.
    std::vector<std::pair<std::shared_ptr<Client>, std::thread>> _threads;
    std::thread _acceptor;
    std::thread _prober;
};

}  // namespace devserver

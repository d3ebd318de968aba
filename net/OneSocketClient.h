#pragma once
// The TCP client of the login-server connection: the engine's client with the packet-header receive
// filter, the number of the current connection attempt and the connection status. Both are written
// from the main thread and from the engine's threads, so they are atomics: readers see the last value
// written.

#include <atomic>
#include <cstdint>
#include <string>

#include "net/BinaryRequestInfo.h"
#include "net/OneSocketClientStatus.h"
#include "sdk/tcp/Client.h"

class OneSocketClient : public tcp::Client<BinaryRequestInfo> {
public:
    // The number of the current attempt: 0 at creation, one more at the start of every attempt.
    std::int32_t Seq() const { return _seq.load(); }
    OneSocketClientStatus Status() const { return _status.load(); }
    void SetStatus(OneSocketClientStatus status) { _status.store(status); }

    // Starts an attempt: the attempt number goes up first, then the engine connects to `ip` (a host
    // name or an address, resolved by the engine) and `port`. The outcome arrives as an event. Throws
    // std::invalid_argument for an empty host or a port outside 1..65535.
    void StartConnect(const std::string& ip, int port) {
        ++_seq;
        ConnectAsync(ip, port);
    }

private:
    std::atomic<std::int32_t> _seq{0};
    std::atomic<OneSocketClientStatus> _status{OneSocketClientStatus::None};
};

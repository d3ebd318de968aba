#pragma once
// The TCP client of the login-server connection: the engine's client with the packet-header receive
// filter, the number of the current connection attempt and the connection status. Both are written
// from the main thread and from the engine's threads, so they live together in one atomic word:
// readers see the last value written, and an engine event changes the status only while the attempt
// it belongs to is still the current one.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "net/BinaryRequestInfo.h"
#include "net/OneSocketClientStatus.h"
#include "sdk/tcp/Client.h"

class OneSocketClient : public tcp::Client<BinaryRequestInfo> {
public:
    // The number of the current attempt: 0 at creation, one more at the start of every attempt.
    std::int32_t Seq() const { return SeqOf(_attempt.load()); }
    OneSocketClientStatus Status() const { return StatusOf(_attempt.load()); }
    // The status of whatever attempt is current.
    void SetStatus(OneSocketClientStatus status) {
        auto word = _attempt.load();
        while (!_attempt.compare_exchange_weak(word, Word(SeqOf(word), status))) {
        }
    }
    // The status of attempt `seq`, set only while it is the current one and, when `unless` is given,
    // its status is not `unless`; false, with nothing set, otherwise (a newer attempt has started).
    bool SetStatusOf(std::int32_t seq, OneSocketClientStatus status,
                     std::optional<OneSocketClientStatus> unless = std::nullopt) {
        auto word = _attempt.load();
        while (SeqOf(word) == seq && StatusOf(word) != unless) {
            if (_attempt.compare_exchange_weak(word, Word(seq, status))) return true;
        }
        return false;
    }

    // Starts an attempt: the attempt number goes up and the status becomes Connecting, then the engine
    // connects to `ip` (a host name or an address, resolved by the engine) and `port`. The outcome
    // arrives as events tagged with the attempt's number (EventSeq). Throws std::invalid_argument for
    // an empty host or a port outside 1..65535; the number has gone up all the same.
    void StartConnect(const std::string& ip, int port) {
        const std::int32_t seq = Seq() + 1;  // the main thread alone starts attempts
        _attempt.store(Word(seq, OneSocketClientStatus::Connecting));
        ConnectAsync(ip, port, seq);
    }
    // Inside an engine handler: the number of the attempt whose event or package it is.
    std::int32_t EventSeq() const { return static_cast<std::int32_t>(EventTag()); }

private:
    static std::uint64_t Word(std::int32_t seq, OneSocketClientStatus status) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(seq)) << 32 |
               static_cast<std::uint32_t>(status);
    }
    static std::int32_t SeqOf(std::uint64_t word) { return static_cast<std::int32_t>(word >> 32); }
    static OneSocketClientStatus StatusOf(std::uint64_t word) {
        return static_cast<OneSocketClientStatus>(static_cast<std::int32_t>(word & 0xFFFFFFFFu));
    }

    std::atomic<std::uint64_t> _attempt{Word(0, OneSocketClientStatus::None)};
};

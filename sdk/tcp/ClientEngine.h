#pragma once
// The asynchronous TCP client engine: one connection at a time to a host-name endpoint (the engine
// resolves the name, IPv4 or IPv6, and tries each address), on a thread of its own. Received bytes go
// through the receive filter given by Client<T>::Initialize; connected, closed and error events and
// every package are raised on the engine's thread. Send and Close may be called from any thread.
// Without a receive filter, received bytes are read and dropped.
//
// Events: each ConnectAsync ends with exactly one Closed, whatever happens (refused, closed while
// connecting, closed by either side, broken). An Error comes before that Closed when the attempt or
// the connection failed: resolution, connect, receive or send failed, the peer closed in the middle of
// a packet, a header gave a length below the header size or above the filter's limit, the filter or
// the package handler threw. Connected comes between, when the connection came up. An exception
// thrown by an event handler is dropped.
//
// Every attempt carries the tag its ConnectAsync gave; inside a handler EventTag() names the attempt
// the event or package belongs to, so an owner that has started a newer attempt can tell the events of
// the one it abandoned. Back-pressure: PauseReceive stops reading from the connection, so that what
// the peer sends waits in TCP and then holds the peer's sends, until ResumeReceive; nothing is lost.
//
// Called on the engine's thread (from a handler), ConnectAsync and Close act at once; from another
// thread they are queued, in call order. The destructor closes without events and waits for the
// thread; do not destroy a client from its own handlers, and let a derived class's members outlive
// the handlers (the owner closes and destroys the client before the state its handlers touch).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "sdk/tcp/PacketAssembler.h"
#include "sdk/tcp/ReceiveFilterBase.h"

namespace tcp {

namespace detail {
class ClientCore;
}

class ClientEngine {
public:
    using EventHandler = std::function<void()>;
    using ErrorHandler = std::function<void(const std::error_code& code, const std::string& message)>;

    static constexpr std::size_t DEFAULT_SEND_QUEUE_LIMIT = 16u << 20;

    ClientEngine();
    virtual ~ClientEngine();
    ClientEngine(const ClientEngine&) = delete;
    ClientEngine& operator=(const ClientEngine&) = delete;

    // Handlers may be set at any time; each event uses the handler set when it is raised.
    void OnConnected(EventHandler handler);
    void OnClosed(EventHandler handler);
    void OnError(ErrorHandler handler);

    // TCP no-delay (on by default) for the connections made after the call.
    void SetNoDelay(bool noDelay);
    bool NoDelay() const;
    // Most unsent bytes a connection may hold; a Send beyond it fails the connection (SendQueueFull).
    void SetSendQueueLimit(std::size_t bytes);

    // Starts an attempt to host (a name or a numeric IPv4 or IPv6 address) and port, tagged `tag`. An
    // attempt or connection still running is closed first (its Closed comes before anything of the new
    // one). Throws std::invalid_argument for an empty host or a port outside 1..65535; nothing starts
    // then.
    void ConnectAsync(const std::string& host, int port, std::int64_t tag = 0);
    // Queues bytes for sending; false (nothing queued) when not connected. Failures of the send
    // itself come as an Error event.
    bool Send(std::span<const std::uint8_t> data);
    bool Send(std::vector<std::uint8_t> data);
    // Ends the attempt or connection (then Closed comes); nothing happens when there is none.
    void Close();

    // Stops reading once the bytes of the read in progress have been delivered; the packets they hold
    // all still come. ResumeReceive reads again. Both may be called from any thread and concern the
    // current connection; every connection starts reading.
    void PauseReceive();
    void ResumeReceive();
    bool IsReceivePaused() const;

    bool IsConnected() const;
    // True on the engine's own thread (inside its handlers).
    bool IsEngineThread() const;
    // Inside a handler (on the engine's thread): the tag of the attempt whose event or package it is.
    std::int64_t EventTag() const;

protected:
    // The filter and resolver of the connections made after the call (Client<T>::Initialize).
    void SetReceiver(std::shared_ptr<ReceiveFilterBase> filter, PacketAssembler::Resolver resolve);

private:
    std::unique_ptr<detail::ClientCore> _core;
};

}  // namespace tcp

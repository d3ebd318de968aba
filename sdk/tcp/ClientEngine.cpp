// The engine's state lives in ClientCore and, but for the send queue and the settings, is touched only
// on the engine's thread: every public operation either runs there at once (called from a handler) or
// is posted there. Each attempt has a number; completions of an older attempt find a newer number and
// do nothing, which is how closing cancels whatever is still pending.

#include "sdk/tcp/ClientEngine.h"

#include <asio.hpp>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "sdk/tcp/ClientError.h"

namespace tcp {

namespace detail {

class ClientCore {
public:
    ClientCore() : _work(asio::make_work_guard(_io)), _resolver(_io), _readChunk(READ_CHUNK) {
        _thread = std::thread([this] {
            _io.run();
            if (_orphaned) delete this;
        });
        _threadId = _thread.get_id();
    }

    // Closes without events and stops the thread. From the engine's own thread the core cannot wait for
    // itself: it lets the thread finish and delete it.
    static void Stop(ClientCore* core) {
        core->_shutdown = true;
        if (core->IsEngineThread()) {
            core->EndConnection(false);
            core->_orphaned = true;
            core->_io.stop();
            core->_thread.detach();
            return;
        }
        asio::post(core->_io, [core] {
            core->EndConnection(false);
            core->_io.stop();
        });
        core->_thread.join();
        delete core;
    }

    bool IsEngineThread() const { return std::this_thread::get_id() == _threadId; }

    template <typename Fn>
    void Run(Fn&& fn) {
        if (IsEngineThread()) {
            fn();
        } else {
            asio::post(_io, std::forward<Fn>(fn));
        }
    }

    void SetHandlers(ClientEngine::EventHandler* connected, ClientEngine::EventHandler* closed,
                     ClientEngine::ErrorHandler* error) {
        std::lock_guard guard(_lock);
        if (connected) _connected = std::move(*connected);
        if (closed) _closed = std::move(*closed);
        if (error) _error = std::move(*error);
    }

    void SetReceiver(std::shared_ptr<ReceiveFilterBase> filter, PacketAssembler::Resolver resolve) {
        std::lock_guard guard(_lock);
        _filter = std::move(filter);
        _resolve = std::move(resolve);
    }

    std::atomic<bool> noDelay{true};
    std::atomic<std::size_t> sendQueueLimit{ClientEngine::DEFAULT_SEND_QUEUE_LIMIT};

    bool IsConnected() const { return _isConnected.load(); }

    void Connect(const std::string& host, int port, std::int64_t tag) {
        if (_shutdown) return;
        if (_state != State::Idle) EndConnection(true);  // raised under the old attempt's tag
        _tag = tag;
        const std::uint64_t attempt = ++_attempt;
        _state = State::Resolving;
        _peer = host + ":" + std::to_string(port);
        _resolver.async_resolve(host, std::to_string(port), asio::ip::tcp::resolver::numeric_service,
                                [this, attempt](const std::error_code& ec,
                                                asio::ip::tcp::resolver::results_type results) {
                                    if (attempt != _attempt) return;
                                    if (ec) return Fail(ec, "cannot resolve " + _peer + ": " + ec.message());
                                    StartConnect(attempt, results);
                                });
    }

    void Close() {
        if (_state != State::Idle) EndConnection(true);
    }

    std::int64_t Tag() const { return _tag; }

    // The flag is set and cleared at once, from any thread; a read that found it set parks, and
    // TakeUpParkedRead (on the engine's thread, after a clear) starts it again unless a newer pause came.
    void PauseReceive() { _receivePaused = true; }
    void ClearReceivePause() { _receivePaused = false; }
    bool IsReceivePaused() const { return _receivePaused.load(); }
    void TakeUpParkedRead() {
        if (_receivePaused || !_readParked || _state != State::Open) return;
        _readParked = false;
        Read(_attempt);
    }

    bool Send(std::vector<std::uint8_t>&& data) {
        std::uint64_t attempt = 0;
        bool full = false;
        {
            std::lock_guard guard(_lock);
            if (!_isConnected) return false;
            attempt = _openAttempt;
            full = _queuedBytes + data.size() > sendQueueLimit.load();
            if (!full) {
                _queuedBytes += data.size();
                _queue.push_back(std::move(data));
                if (_writing) return true;
                _writing = true;
            }
        }
        if (full) {
            // Outside the lock: on the engine's thread this fails the connection at once.
            Run([this, attempt] {
                if (attempt == _attempt)
                    Fail(ClientError::SendQueueFull, "more than " + std::to_string(sendQueueLimit.load()) +
                                                         " bytes waiting to be sent to " + _peer);
            });
            return false;
        }
        asio::post(_io, [this, attempt] { Write(attempt); });
        return true;
    }

private:
    enum class State { Idle, Resolving, Connecting, Open };
    static constexpr std::size_t READ_CHUNK = 64u << 10;

    void StartConnect(std::uint64_t attempt, const asio::ip::tcp::resolver::results_type& results) {
        _state = State::Connecting;
        _socket.emplace(_io);
        asio::async_connect(*_socket, results, [this, attempt](const std::error_code& ec, const asio::ip::tcp::endpoint&) {
            if (attempt != _attempt) return;
            if (ec) return Fail(ec, "cannot connect to " + _peer + ": " + ec.message());
            std::error_code option;
            _socket->set_option(asio::ip::tcp::no_delay(noDelay.load()), option);
            if (option) return Fail(option, "cannot set TCP no-delay on the connection to " + _peer);
            Opened(attempt);
        });
    }

    void Opened(std::uint64_t attempt) {
        _state = State::Open;
        {
            std::lock_guard guard(_lock);
            if (_filter) {
                // The assembler's resolver keeps the filter alive as long as the assembler runs. Packets
                // left in a read after a handler closed the connection go nowhere.
                _assembler = std::make_shared<PacketAssembler>(
                    *_filter, [this, attempt, filter = _filter, resolve = _resolve](BufferStream& packet) {
                        if (attempt == _attempt && resolve) resolve(packet);
                    });
            }
            _openAttempt = attempt;
            _isConnected = true;
        }
        _receivePaused = false;
        _readParked = false;
        Raise(_connected);
        if (attempt == _attempt) Read(attempt);
    }

    void Read(std::uint64_t attempt) {
        _socket->async_read_some(asio::buffer(_readChunk), [this, attempt](const std::error_code& ec, std::size_t n) {
            if (attempt != _attempt) return;
            auto assembler = _assembler;  // a handler may close and drop the member while it runs
            if (ec == asio::error::eof) {
                if (assembler && assembler->Buffered() > 0) {
                    const auto expected = assembler->Expected();
                    return Fail(ClientError::ClosedMidPacket,
                                _peer + " closed the connection in the middle of a packet (" +
                                    std::to_string(assembler->Buffered()) + " of " +
                                    (expected ? std::to_string(expected) : std::string("an unknown number of")) +
                                    " bytes)");
                }
                return EndConnection(true);
            }
            if (ec) return Fail(ec, "receive from " + _peer + " failed: " + ec.message());
            if (assembler) {
                std::string message;
                std::error_code error;
                try {
                    error = assembler->Feed({_readChunk.data(), n}, message);
                } catch (const std::exception& thrown) {
                    error = ClientError::PackageFailed;
                    message = std::string("a package from ") + _peer + " failed: " + thrown.what();
                } catch (...) {
                    error = ClientError::PackageFailed;
                    message = std::string("a package from ") + _peer + " failed";
                }
                if (attempt != _attempt) return;
                if (error) return Fail(error, message + " (from " + _peer + ")");
            }
            if (_receivePaused) {
                _readParked = true;  // ResumeReceive reads on
                return;
            }
            Read(attempt);
        });
    }

    void Write(std::uint64_t attempt) {
        if (attempt != _attempt || _state != State::Open) return;
        auto batch = std::make_shared<std::vector<std::vector<std::uint8_t>>>();
        {
            std::lock_guard guard(_lock);
            batch->swap(_queue);
        }
        std::vector<asio::const_buffer> buffers;
        buffers.reserve(batch->size());
        for (const auto& part : *batch) buffers.emplace_back(asio::buffer(part));
        asio::async_write(*_socket, buffers, [this, attempt, batch](const std::error_code& ec, std::size_t) {
            if (attempt != _attempt) return;
            if (ec) return Fail(ec, "send to " + _peer + " failed: " + ec.message());
            {
                std::lock_guard guard(_lock);
                for (const auto& part : *batch) _queuedBytes -= part.size();
                if (_queue.empty()) {
                    _writing = false;
                    return;
                }
            }
            Write(attempt);
        });
    }

    void Fail(std::error_code code, const std::string& message) {
        if (_state == State::Idle) return;
        // Asio's own copy of the system category compares with nothing; the standard one compares with
        // std::errc.
        if (code.category() == asio::system_category()) code = {code.value(), std::system_category()};
        const std::uint64_t attempt = _attempt;
        ClientEngine::ErrorHandler handler;
        {
            std::lock_guard guard(_lock);
            handler = _error;
        }
        if (handler && !_shutdown) {
            try {
                handler(code, message);
            } catch (...) {
            }
        }
        // The handler may have closed, or closed and reconnected, already.
        if (attempt == _attempt && _state != State::Idle) EndConnection(true);
    }

    void EndConnection(bool raiseClosed) {
        if (_state == State::Idle) return;
        ++_attempt;
        _state = State::Idle;
        _resolver.cancel();
        if (_socket) {
            std::error_code ignored;
            _socket->close(ignored);
            _socket.reset();
        }
        {
            std::lock_guard guard(_lock);
            _isConnected = false;
            _queue.clear();
            _queuedBytes = 0;
            _writing = false;
        }
        _assembler.reset();
        _readParked = false;
        if (raiseClosed) Raise(_closed);
    }

    void Raise(const ClientEngine::EventHandler& which) {
        ClientEngine::EventHandler handler;
        {
            std::lock_guard guard(_lock);
            handler = which;
        }
        if (!handler || _shutdown) return;
        try {
            handler();
        } catch (...) {
        }
    }

    asio::io_context _io;
    asio::executor_work_guard<asio::io_context::executor_type> _work;
    asio::ip::tcp::resolver _resolver;
    std::thread _thread;
    std::thread::id _threadId;
    std::atomic<bool> _shutdown{false};
    bool _orphaned = false;

    // Guarded by _lock: the handlers, the receiver, the send queue, and the connected flag with them.
    std::mutex _lock;
    ClientEngine::EventHandler _connected;
    ClientEngine::EventHandler _closed;
    ClientEngine::ErrorHandler _error;
    std::shared_ptr<ReceiveFilterBase> _filter;
    PacketAssembler::Resolver _resolve;
    std::vector<std::vector<std::uint8_t>> _queue;
    std::size_t _queuedBytes = 0;
    bool _writing = false;
    std::uint64_t _openAttempt = 0;
    std::atomic<bool> _isConnected{false};
    std::atomic<bool> _receivePaused{false};

    // The engine's thread only.
    std::shared_ptr<PacketAssembler> _assembler;
    State _state = State::Idle;
    std::uint64_t _attempt = 0;
    std::int64_t _tag = 0;     // the caller's tag of the current (or last) attempt
    bool _readParked = false;  // a read found the pause and did not start the next
    std::string _peer;
    std::optional<asio::ip::tcp::socket> _socket;
    std::vector<std::uint8_t> _readChunk;
};

}  // namespace detail

ClientEngine::ClientEngine() : _core(new detail::ClientCore) {}

ClientEngine::~ClientEngine() {
    // The pointer is let go only once the engine's thread has stopped: a handler running until then may
    // still reach the core through this object (a handler that closes the client, say).
    detail::ClientCore::Stop(_core.get());
    (void)_core.release();  // Stop deleted it, or hands it to its own thread when called from there
}

void ClientEngine::OnConnected(EventHandler handler) { _core->SetHandlers(&handler, nullptr, nullptr); }
void ClientEngine::OnClosed(EventHandler handler) { _core->SetHandlers(nullptr, &handler, nullptr); }
void ClientEngine::OnError(ErrorHandler handler) { _core->SetHandlers(nullptr, nullptr, &handler); }

void ClientEngine::SetNoDelay(bool noDelay) { _core->noDelay = noDelay; }
bool ClientEngine::NoDelay() const { return _core->noDelay; }
void ClientEngine::SetSendQueueLimit(std::size_t bytes) { _core->sendQueueLimit = bytes; }

void ClientEngine::ConnectAsync(const std::string& host, int port, std::int64_t tag) {
    if (host.empty()) throw std::invalid_argument("tcp: connecting needs a host name or address");
    if (port < 1 || port > 65535)
        throw std::invalid_argument("tcp: port " + std::to_string(port) + " is outside 1..65535");
    auto* core = _core.get();
    core->Run([core, host, port, tag] { core->Connect(host, port, tag); });
}

bool ClientEngine::Send(std::span<const std::uint8_t> data) {
    return _core->Send(std::vector<std::uint8_t>(data.begin(), data.end()));
}

bool ClientEngine::Send(std::vector<std::uint8_t> data) { return _core->Send(std::move(data)); }

void ClientEngine::Close() {
    auto* core = _core.get();
    core->Run([core] { core->Close(); });
}

void ClientEngine::PauseReceive() { _core->PauseReceive(); }

void ClientEngine::ResumeReceive() {
    auto* core = _core.get();
    core->ClearReceivePause();
    core->Run([core] { core->TakeUpParkedRead(); });
}

bool ClientEngine::IsReceivePaused() const { return _core->IsReceivePaused(); }

bool ClientEngine::IsConnected() const { return _core->IsConnected(); }
bool ClientEngine::IsEngineThread() const { return _core->IsEngineThread(); }
std::int64_t ClientEngine::EventTag() const { return _core->Tag(); }

void ClientEngine::SetReceiver(std::shared_ptr<ReceiveFilterBase> filter, PacketAssembler::Resolver resolve) {
    _core->SetReceiver(std::move(filter), std::move(resolve));
}

}  // namespace tcp

#include "net/SocketService.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/io/Preferences.h"
#include "net/CMD.h"
#include "net/CmdBuffer.h"
#include "net/OneFixedHeaderReceiveFilter.h"
#include "net/PackHelper.h"
#include "net/SafetyHelper.h"
#include "runtime/ByteString.h"
#include "script/ScriptBridge.h"
#include "util/TimeUtility.h"

namespace {
// The room the packet security may need beyond a plain packet.
constexpr std::size_t kSecurityRoom = 128;
// The preference holding the connection timeout in seconds.
constexpr const char* kTimeoutPreference = "SOCKET_TIMEOUT";
// What a queued message holds besides its body (the action, its closure, the byte string), about:
// counted so that a flood of tiny messages is bounded too.
constexpr std::size_t kQueuedMessageOverhead = 128;

// Waits until the real clock, the one the watchdog reads, reaches `deadline`.
struct RealClockDeadline {
    double deadline;
    bool keepWaiting() const { return TimeUtility::GetCurrentTimestamp() < deadline; }
};
}  // namespace

SocketService::~SocketService() {
    // The client's thread is joined here at the latest, before anything it refers to goes.
    _loginClient.reset();
}

void SocketService::InitSocket(Action connected, Action closed, Action error, Action timeOut) {
    _loginClient.reset();  // a client of an earlier call stops, without events, before the new one
    auto client = std::make_unique<OneSocketClient>();
    OneSocketClient& c = *client;
    c.SetNoDelay(true);
    // The handlers run on the client's thread and name their own client, never the member.
    c.Initialize(std::make_shared<OneFixedHeaderReceiveFilter>(),
                 [this, &c](BinaryRequestInfo record) { OnReceived(c, std::move(record)); });
    c.OnConnected([this, &c, connected = std::move(connected)] { OnEngineConnected(c, connected); });
    c.OnClosed([this, &c, closed = std::move(closed)] { OnEngineClosed(c, closed); });
    c.OnError([this, &c, error = std::move(error)](const std::error_code&, const std::string& message) {
        engine::Debug::LogWarning("SocketService: " + message);
        OnEngineError(c, error);
    });
    _timeOutAct = std::move(timeOut);
    _loginClient = std::move(client);
}

void SocketService::ConnectToLogin(const std::string& ip, int port) {
    if (!_loginClient) return;
    try {
        _loginClient->StartConnect(ip, port);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("SocketService: cannot connect: ") + e.what());
        _loginClient->Close();
    }
    _timeOutRoutine = StartRoutine(TimeOutRoutine(_loginClient->Seq()));
}

double SocketService::ConnectTimeoutSeconds() {
    using engine::PlayerPrefs;
    if (!PlayerPrefs::HasKey(kTimeoutPreference)) return TIMEOUT_SECOND;
    double seconds = PlayerPrefs::GetFloat(kTimeoutPreference, std::numeric_limits<float>::quiet_NaN());
    if (std::isnan(seconds)) {
        // Not a float: an integer reads the same whatever the default, anything else reads the default.
        const int one = PlayerPrefs::GetInt(kTimeoutPreference, 0);
        if (one == PlayerPrefs::GetInt(kTimeoutPreference, 1)) seconds = one;
    }
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        engine::Debug::LogWarning(std::string("SocketService: the preference ") + kTimeoutPreference +
                                  " holds no positive number of seconds; the connection timeout is " +
                                  std::to_string(static_cast<int>(TIMEOUT_SECOND)) + " s");
        return TIMEOUT_SECOND;
    }
    return seconds;
}

engine::Routine SocketService::TimeOutRoutine(std::int32_t seq) {
    const RealClockDeadline limit{TimeUtility::GetCurrentTimestamp() + ConnectTimeoutSeconds()};
    co_await limit;
    // A newer attempt has a limit of its own; a connected one has none.
    if (!_loginClient || !_loginClient->SetStatusOf(seq, OneSocketClientStatus::TimeOut, OneSocketClientStatus::Connected))
        co_return;
    // The engine raises the closed event on its own thread as soon as the client closes, so the
    // timeout is queued first: the scripts hear of the timeout, then of the closing.
    if (_timeOutAct) AddActionInMainLoop(seq, _timeOutAct);
    _loginClient->Close();
}

SocketService::Action SocketService::StopTimeOutAction() {
    return [this](std::int32_t) {
        if (_timeOutRoutine.Lock()) StopRoutine(_timeOutRoutine);
        _timeOutRoutine = {};
    };
}

void SocketService::QueueEvent(std::int32_t seq, const Action& notification) {
    AddActionInMainLoop(seq, StopTimeOutAction());
    if (notification) AddActionInMainLoop(seq, notification);
}

void SocketService::OnEngineConnected(OneSocketClient& client, const Action& connected) {
    const std::int32_t seq = client.EventSeq();
    if (seq != client.Seq()) return;  // abandoned: the engine closes it before the newer attempt starts
    // The packet state is a new connection's before anyone can send on it.
    try {
        SafetyHelper::ResetLoginSafetyData();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("SocketService: ") + e.what());
    }
    if (!client.SetStatusOf(seq, OneSocketClientStatus::Connected)) return;
    _lastLoginBeatTime = TimeUtility::GetCurrentTimestamp();
    QueueEvent(seq, connected);
}

void SocketService::OnEngineClosed(OneSocketClient& client, const Action& closed) {
    const std::int32_t seq = client.EventSeq();
    if (!client.SetStatusOf(seq, OneSocketClientStatus::Close)) return;  // an abandoned attempt's close
    client.Close();
    QueueEvent(seq, closed);
}

void SocketService::OnEngineError(OneSocketClient& client, const Action& error) {
    const std::int32_t seq = client.EventSeq();
    if (!client.SetStatusOf(seq, OneSocketClientStatus::Error)) return;  // the engine ends that attempt itself
    QueueEvent(seq, error);
    // Closing from the engine's own thread raises the closed event at once, so the error is queued
    // first: the scripts hear of the error, then of the closing.
    client.Close();
}

void SocketService::OnReceived(OneSocketClient& client, BinaryRequestInfo record) {
    std::int32_t size = -1;
    try {
        SafetyHelper::AddLoginRecvPacketCount();
        size = SafetyHelper::LoginCrevasseBuffer(record.Body, record.PacketSize);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("SocketService: ") + e.what());
        return;
    }
    // A rejected packet, or one too short for its header, is dropped; the connection stays up.
    if (size < 8) return;
    CmdBuffer packet;
    packet.Init(std::span<const std::uint8_t>(record.Body).first(static_cast<std::size_t>(size)));
    const std::uint16_t main = packet.head.cmdCommand.wMainCmdID;
    const std::uint16_t sub = packet.head.cmdCommand.wSubCmdID;
    if (main != CMD::MDM_KN_COMMAND) {
        const std::size_t bytes = packet.cbBuffer.size() + kQueuedMessageOverhead;
        AddActionInMainLoop(-1, [main, sub, body = lua::ByteString(packet.cbBuffer)](std::int32_t) {
            Thistlecombe::ScriptBridge::CallMethod("SocketService", "DispatchMessage", {main, sub, body});
        }, bytes);
        // Full: the rest waits in TCP until the scripts have caught up (ResumeReceiveWhenDrained).
        if (_queuedReceiveBytes.load() > _receiveQueueLimit.load()) client.PauseReceive();
        return;
    }
    if (sub == CMD::SUB_KN_DETECT_SOCKET) {
        _lastLoginBeatTime = TimeUtility::GetCurrentTimestamp();
        Send(client, PackHelper::PackCmd(CMD::CMD_HEART_BEAT_REQ, CMD::MDM_KN_COMMAND));
    }
}

bool SocketService::SendMessageToLoginServer(std::span<const std::uint8_t> sendData) {
    return _loginClient && Send(*_loginClient, sendData);
}

bool SocketService::Send(OneSocketClient& client, std::span<const std::uint8_t> sendData) {
    if (client.Status() != OneSocketClientStatus::Connected || !client.IsConnected()) return false;
    if (sendData.size() + kSecurityRoom > std::numeric_limits<std::uint16_t>::max()) {
        engine::Debug::LogWarning("SocketService: a packet of " + std::to_string(sendData.size()) +
                                  " bytes is too long to be secured; not sent");
        return false;
    }
    std::vector<std::uint8_t> buffer(sendData.size() + kSecurityRoom, 0);
    std::copy(sendData.begin(), sendData.end(), buffer.begin());
    const std::uint16_t wire = SafetyHelper::LoginEncryptBuffer(buffer, static_cast<std::uint16_t>(sendData.size()),
                                                                static_cast<std::uint16_t>(buffer.size()));
    if (wire == 0) return false;  // refused by the packet security (shorter than a header)
    buffer.resize(wire);
    client.Send(std::move(buffer));
    return true;
}

void SocketService::DisconnectLogin() {
    if (_loginClient) _loginClient->Close();
}

void SocketService::SetLoginSocketConnecting() {
    if (_loginClient) _loginClient->SetStatus(OneSocketClientStatus::Connecting);
}

OneSocketClientStatus SocketService::Status() const {
    return _loginClient ? _loginClient->Status() : OneSocketClientStatus::None;
}

std::int32_t SocketService::Seq() const { return _loginClient ? _loginClient->Seq() : 0; }

bool SocketService::IsLoginServerConnected() const { return Status() == OneSocketClientStatus::Connected; }

bool SocketService::IsLoginNeedReconnect() const {
    const auto status = Status();
    return status != OneSocketClientStatus::Connecting && status != OneSocketClientStatus::Connected;
}

void SocketService::SetReceiveQueueLimit(std::size_t bytes) {
    if (bytes == 0) throw std::invalid_argument("SocketService: the receive queue needs room for a message");
    _receiveQueueLimit = bytes;
}

void SocketService::AddActionInMainLoop(std::int32_t seq, Action action, std::size_t bytes) {
    std::lock_guard lock(_mainLoopEventsLock);
    _mainLoopEvents.push_back({seq, std::move(action), bytes});
    _queuedReceiveBytes += bytes;
}

void SocketService::Update() {
    RunMainLoopEvents();
    ResumeReceiveWhenDrained();
    Watchdog();
}

void SocketService::RunMainLoopEvents() {
    std::vector<SocketEvent> events;
    {
        std::lock_guard lock(_mainLoopEventsLock);
        events.swap(_mainLoopEvents);
    }
    for (auto& event : events) {
        if (event.SocketSeq() == -1 || event.SocketSeq() == Seq()) {  // else an abandoned attempt's
            try {
                event.Excute();
            } catch (const std::exception& e) {
                // One failing notification does not keep the others of this frame from running.
                engine::Debug::LogException(e);
            }
        }
        if (event._bytes > 0) {
            event._act = nullptr;  // the message's bytes go now, not with the whole batch
            _queuedReceiveBytes -= event._bytes;
        }
    }
}

void SocketService::ResumeReceiveWhenDrained() {
    if (!_loginClient || !_loginClient->IsReceivePaused()) return;
    if (_queuedReceiveBytes.load() > _receiveQueueLimit.load()) return;
    // The probes waited in TCP with everything else: the silence was the client's, not the server's.
    if (_lastLoginBeatTime.load() != 0.0) _lastLoginBeatTime = TimeUtility::GetCurrentTimestamp();
    _loginClient->ResumeReceive();
}

void SocketService::Watchdog() {
    const double last = _lastLoginBeatTime.load();
    if (last == 0.0 || TimeUtility::GetCurrentTimestamp() - last <= HEART_INTERVAL) return;
    if (_loginClient && _loginClient->IsReceivePaused()) return;  // the probes wait unread
    if (Status() == OneSocketClientStatus::Connected) _loginClient->Close();
    _lastLoginBeatTime = 0.0;
}

void SocketService::OnDestroy() {
    // Stops the client's thread (without events) before the component goes.
    _loginClient.reset();
}

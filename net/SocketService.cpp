#include "net/SocketService.h"

#include <limits>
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
    _loginClient->SetStatus(OneSocketClientStatus::Connecting);
    try {
        _loginClient->StartConnect(ip, port);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("SocketService: cannot connect: ") + e.what());
        _loginClient->Close();
    }
    _timeOutRoutine = StartRoutine(TimeOutRoutine());
}

engine::Routine SocketService::TimeOutRoutine() {
    const float seconds = engine::PlayerPrefs::GetFloat(kTimeoutPreference, TIMEOUT_SECOND);
    co_await engine::Seconds{seconds};
    if (!_loginClient || _loginClient->Status() == OneSocketClientStatus::Connected) co_return;
    _loginClient->SetStatus(OneSocketClientStatus::TimeOut);
    _loginClient->Close();
    if (_timeOutAct) AddActionInMainLoop(_loginClient->Seq(), _timeOutAct);
}

SocketService::Action SocketService::StopTimeOutAction() {
    return [this](std::int32_t) {
        if (_timeOutRoutine.Lock()) StopRoutine(_timeOutRoutine);
        _timeOutRoutine = {};
    };
}

void SocketService::QueueEvent(const OneSocketClient& client, const Action& notification) {
    const std::int32_t seq = client.Seq();
    AddActionInMainLoop(seq, StopTimeOutAction());
    if (notification) AddActionInMainLoop(seq, notification);
}

void SocketService::OnEngineConnected(OneSocketClient& client, const Action& connected) {
    client.SetStatus(OneSocketClientStatus::Connected);
    _lastLoginBeatTime = TimeUtility::GetCurrentTimestamp();
    try {
        SafetyHelper::ResetLoginSafetyData();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("SocketService: ") + e.what());
    }
    QueueEvent(client, connected);
}

void SocketService::OnEngineClosed(OneSocketClient& client, const Action& closed) {
    client.SetStatus(OneSocketClientStatus::Close);
    client.Close();
    QueueEvent(client, closed);
}

void SocketService::OnEngineError(OneSocketClient& client, const Action& error) {
    client.SetStatus(OneSocketClientStatus::Error);
    QueueEvent(client, error);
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
        AddActionInMainLoop(-1, [main, sub, body = lua::ByteString(packet.cbBuffer)](std::int32_t) {
            Thistlecombe::ScriptBridge::CallMethod("SocketService", "DispatchMessage", {main, sub, body});
        });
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

void SocketService::AddActionInMainLoop(std::int32_t seq, Action action) {
    std::lock_guard lock(_mainLoopEventsLock);
    _mainLoopEvents.push_back({seq, std::move(action)});
}

void SocketService::Update() {
    RunMainLoopEvents();
    Watchdog();
}

void SocketService::RunMainLoopEvents() {
    std::vector<SocketEvent> events;
    {
        std::lock_guard lock(_mainLoopEventsLock);
        events.swap(_mainLoopEvents);
    }
    for (const auto& event : events) {
        if (event.SocketSeq() != -1 && event.SocketSeq() != Seq()) continue;  // an abandoned attempt
        try {
            event.Excute();
        } catch (const std::exception& e) {
            // One failing notification does not keep the others of this frame from running.
            engine::Debug::LogException(e);
        }
    }
}

void SocketService::Watchdog() {
    const double last = _lastLoginBeatTime.load();
    if (last == 0.0 || TimeUtility::GetCurrentTimestamp() - last <= HEART_INTERVAL) return;
    if (Status() == OneSocketClientStatus::Connected) _loginClient->Close();
    _lastLoginBeatTime = 0.0;
}

void SocketService::OnDestroy() {
    // Stops the client's thread (without events) before the component goes.
    _loginClient.reset();
}

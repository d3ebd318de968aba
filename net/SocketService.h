#pragma once
// The one TCP connection to the login server. It connects by host name and port with a timeout,
// answers the server's probes and closes a connection whose probes stop, secures every packet it
// sends and restores every packet it receives, and hands each message to the scripts
// ("SocketService"."DispatchMessage").
//
// The TCP client engine raises its events and delivers packets on its own thread. Those handlers only
// touch the atomics of the status, the attempt number and the last sign of life, the packet library,
// and the action queue; every action that concerns the scripts is queued with the attempt that made
// it and run on the main thread in the next frame, where actions of an abandoned attempt are dropped.
// The queue's lock is held only to add one action or take them all, never while one runs. The probe
// is answered from the receive thread at once.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "net/BinaryRequestInfo.h"
#include "net/ISocketService.h"
#include "net/OneSocketClient.h"
#include "engine/core/TypeName.h"

class SocketService : public engine::Behaviour, public ISocketService {
public:
    // The connection timeout when the preference "SOCKET_TIMEOUT" is absent, in seconds.
    static constexpr float TIMEOUT_SECOND = 5.0f;
    // The longest silence of the server's probes before the client closes, in seconds.
    static constexpr double HEART_INTERVAL = 10.0;

    ~SocketService() override;
    ENGINE_TYPE_NAME("SocketService")

    // Makes the client (no-delay on, the packet-header filter) and wires its events to the actions.
    void InitSocket(Action connected, Action closed, Action error, Action timeOut) override;
    // Starts a connection attempt and its timeout. Does nothing before InitSocket.
    void ConnectToLogin(const std::string& ip, int port) override;
    // Secures `sendData` (a plain packet) and sends it: false, with nothing sent, when not connected or
    // when the packet is too long to be secured (its length plus 128 must fit 16 bits).
    bool SendMessageToLoginServer(std::span<const std::uint8_t> sendData) override;
    void DisconnectLogin() override;
    void SetLoginSocketConnecting() override;
    bool IsLoginServerConnected() const override;
    bool IsLoginNeedReconnect() const override;

    OneSocketClientStatus Status() const;
    // The number of the current connection attempt (0 before InitSocket).
    std::int32_t Seq() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct SocketEvent {
        std::int32_t _socketSeq;  // -1: valid whatever the attempt
        Action _act;
        std::int32_t SocketSeq() const { return _socketSeq; }
        void Excute() const { _act(_socketSeq); }
    };

    void AddActionInMainLoop(std::int32_t seq, Action action);
    // Queues, under the client's current attempt, the end of the connection timeout and then
    // `notification`: what every connection event tells the main thread.
    void QueueEvent(const OneSocketClient& client, const Action& notification);
    void RunMainLoopEvents();
    void Watchdog();
    void OnEngineConnected(OneSocketClient& client, const Action& connected);
    void OnEngineClosed(OneSocketClient& client, const Action& closed);
    void OnEngineError(OneSocketClient& client, const Action& error);
    void OnReceived(OneSocketClient& client, BinaryRequestInfo record);
    bool Send(OneSocketClient& client, std::span<const std::uint8_t> sendData);
    engine::Routine TimeOutRoutine();
    Action StopTimeOutAction();

    std::unique_ptr<OneSocketClient> _loginClient;
    std::atomic<double> _lastLoginBeatTime{0.0};
    std::mutex _mainLoopEventsLock;
    std::vector<SocketEvent> _mainLoopEvents;
    engine::RoutineRef _timeOutRoutine;
    Action _timeOutAct;
};

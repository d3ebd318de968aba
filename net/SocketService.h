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
// Each engine event carries the attempt that produced it: an event of an attempt the service has
// abandoned (a newer one started) changes nothing and is dropped at once. The queue's lock is held only
// to add one action or take them all, never while one runs. The probe is answered from the receive
// thread at once.
//
// Received messages wait in the queue for the scripts. Their bytes are bounded (SetReceiveQueueLimit):
// once the queue holds more, the client stops reading from the socket, so that TCP holds the server
// back, and it reads on once the scripts have taken the queue below the bound. Nothing is dropped.
//
// The time limits (the connection timeout and the probes' watchdog) run on the real clock
// (TimeUtility::GetCurrentTimestamp), whatever the game clock does.

#include <atomic>
#include <cstddef>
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
    // The bytes of received messages the queue holds before the client stops reading.
    static constexpr std::size_t DEFAULT_RECEIVE_QUEUE_LIMIT = 4u << 20;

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

    // The bound of the received messages' bytes (each counted with its body and its share of the
    // queue); takes effect with the next message. Throws std::invalid_argument for 0.
    void SetReceiveQueueLimit(std::size_t bytes);
    std::size_t ReceiveQueueLimit() const { return _receiveQueueLimit.load(); }
    // What the received messages waiting for the scripts hold now, counted as for the bound.
    std::size_t QueuedReceiveBytes() const { return _queuedReceiveBytes.load(); }
    // The connection timeout of the next attempt, in seconds: the number stored under
    // "SOCKET_TIMEOUT" (as a float or as an integer), TIMEOUT_SECOND when there is none. Anything else
    // stored there (text, a number not above 0) is logged as a warning and TIMEOUT_SECOND is used.
    static double ConnectTimeoutSeconds();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct SocketEvent {
        std::int32_t _socketSeq;  // -1: valid whatever the attempt
        Action _act;
        std::size_t _bytes = 0;   // a received message's count against the receive bound
        std::int32_t SocketSeq() const { return _socketSeq; }
        void Excute() const { _act(_socketSeq); }
    };

    void AddActionInMainLoop(std::int32_t seq, Action action, std::size_t bytes = 0);
    // Queues, under attempt `seq`, the end of the connection timeout and then `notification`: what
    // every connection event tells the main thread.
    void QueueEvent(std::int32_t seq, const Action& notification);
    void RunMainLoopEvents();
    // Reads on once the scripts have taken the queue below its bound.
    void ResumeReceiveWhenDrained();
    void Watchdog();
    void OnEngineConnected(OneSocketClient& client, const Action& connected);
    void OnEngineClosed(OneSocketClient& client, const Action& closed);
    void OnEngineError(OneSocketClient& client, const Action& error);
    void OnReceived(OneSocketClient& client, BinaryRequestInfo record);
    bool Send(OneSocketClient& client, std::span<const std::uint8_t> sendData);
    // The time limit of attempt `seq`; it does nothing once a newer attempt has started.
    engine::Routine TimeOutRoutine(std::int32_t seq);
    Action StopTimeOutAction();

    std::unique_ptr<OneSocketClient> _loginClient;
    std::atomic<double> _lastLoginBeatTime{0.0};
    std::mutex _mainLoopEventsLock;
    std::vector<SocketEvent> _mainLoopEvents;
    std::atomic<std::size_t> _queuedReceiveBytes{0};
    std::atomic<std::size_t> _receiveQueueLimit{DEFAULT_RECEIVE_QUEUE_LIMIT};
    engine::RoutineRef _timeOutRoutine;
    Action _timeOutAct;
};

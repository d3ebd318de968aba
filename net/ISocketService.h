#pragma once
// The socket service as the user session sees it.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

class ISocketService {
public:
    // Called on the main thread with the number of the connection attempt it concerns.
    using Action = std::function<void(std::int32_t)>;

    virtual ~ISocketService() = default;
    virtual void SetLoginSocketConnecting() = 0;
    virtual bool IsLoginNeedReconnect() const = 0;
    virtual bool IsLoginServerConnected() const = 0;
    virtual void InitSocket(Action connected, Action closed, Action error, Action timeOut) = 0;
    virtual void ConnectToLogin(const std::string& ip, int port) = 0;
    virtual bool SendMessageToLoginServer(std::span<const std::uint8_t> sendData) = 0;
    virtual void DisconnectLogin() = 0;
};

#pragma once
// The scripts' entry to the login-server connection and to the platform's login events. It forwards
// the scripts' connect, send, resend and logout requests to the socket service, keeps the last packet
// whose send failed, and turns every connection notification and every login-related callback of the
// platform (WeChat authorisation and sharing, opening the app from a link, push registration) into a
// call of the script module "UserManager". It sits on the host's object in the start scene; the host
// hands it the socket service at start-up. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"

class ISocketService;
class IPlatformSDK;

class UserManager : public engine::Behaviour {
public:
    UserManager();
    ~UserManager() override;
    ENGINE_TYPE_NAME("UserManager")

    // Keeps `ss` (a component: held by handle) and gives it the four connection notifications.
    void SetSocketService(ISocketService& ss);
    void ConnectLoginServer(const std::string& serverIP, std::int32_t serverPort);
    // Sends PackHelper.PackCmd(cmd, body): main command 255.
    void SendBufferToLoginServer(std::uint16_t cmd, std::span<const std::uint8_t> body);
    // Sends a plain packet; when it cannot be sent, keeps it for ResendLoginData and calls
    // "UserManager"."SendMessageFailed".
    void SendToLoginServer(std::span<const std::uint8_t> buffer);
    // Sends the kept packet again (it stays kept); nothing when none is kept.
    void ResendLoginData();
    void Logout();
    void SetLoginSocketConnecting();
    bool IsServerConnected() const;
    bool IsServerNeedReconnect() const;
    bool CheckLoginImmediate() const { return false; }
    // False also where there is no WeChat (no Java side on this platform).
    bool IsInstalledWeixin();
    void LoginWithWeixin();

    // The packet kept for a resend, if any.
    const std::optional<std::vector<std::uint8_t>>& LoginResendData() const { return _loginResendData; }

    // Connection notifications (from the socket service, on the main thread).
    void OnLoginSSConnected(std::int32_t seq);
    void OnLoginSSClosed(std::int32_t seq);
    void OnLoginSSError(std::int32_t seq);
    void OnLoginSSTimeOut(std::int32_t seq);
    // Platform callbacks.
    void OnWxPlatformLoginSuccess(const std::string& code);
    void OnWxPlatformLoginFail(const std::string& msg);
    void OnWXShareSuccess(const std::string& msg);
    // Opened from a link: {"room": 123456} on Android, "...?room=42" on iOS. Anything else is ignored.
    void OnAndroidOpenFromUri(const std::string& json);
    void OniOSOpenFromUri(const std::string& url);
    void OnRegisterPushSuccess(const std::string& token);
    void OnRegisterPushFail(const std::string& msg);

protected:
    void Awake() override;

private:
    ISocketService* Socket() const;
    void Notify(const char* function, const std::string& text);

    engine::Handle<engine::Component> _gameSocketService;
    std::unique_ptr<IPlatformSDK> _wxPlatformSDK;
    std::optional<std::vector<std::uint8_t>> _loginResendData;
};

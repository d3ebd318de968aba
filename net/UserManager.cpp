#include "net/UserManager.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>

#include "engine/java/AndroidJavaException.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "net/ISocketService.h"
#include "net/PackHelper.h"
#include "platform/WxPlatformSDK.h"
#include "platform/WxPlatformSDKCallback.h"
#include "script/ScriptBridge.h"
#include "util/StringUtility.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<UserManager>();
}  // namespace

using Thistlecombe::ScriptBridge;

namespace {

// An unsigned 32-bit decimal number, the whole text and nothing else.
std::optional<std::uint32_t> ParseRoom(const std::string& text) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

UserManager::UserManager() = default;
UserManager::~UserManager() = default;

void UserManager::Awake() {
    _wxPlatformSDK = std::make_unique<WxPlatformSDK>();
    try {
        _wxPlatformSDK->Init();
    } catch (const engine::AndroidJavaException& e) {
        // Where there is no WeChat plug-in (desktop builds) the session works without it.
        engine::Debug::Log(std::string("UserManager: no WeChat login here (") + e.what() + ")");
    }
    auto& callback = gameObject().AddComponent<WxPlatformSDKCallback>();
    const engine::Handle<UserManager> self(this);
    callback.AddOnSuccess([self](const std::string& code) {
        if (auto* u = self.TryGet()) u->OnWxPlatformLoginSuccess(code);
    });
    callback.AddOnFail([self](const std::string& msg) {
        if (auto* u = self.TryGet()) u->OnWxPlatformLoginFail(msg);
    });
    callback.AddOnShare([self](const std::string& msg) {
        if (auto* u = self.TryGet()) u->OnWXShareSuccess(msg);
    });
    RegisterMessage("OnAndroidOpenFromUri", [this](const std::string& text) { OnAndroidOpenFromUri(text); });
    RegisterMessage("OniOSOpenFromUri", [this](const std::string& text) { OniOSOpenFromUri(text); });
    RegisterMessage("OnRegisterPushSuccess", [this](const std::string& text) { OnRegisterPushSuccess(text); });
    RegisterMessage("OnRegisterPushFail", [this](const std::string& text) { OnRegisterPushFail(text); });
    engine().DontDestroyOnLoad(gameObject());
}

ISocketService* UserManager::Socket() const { return dynamic_cast<ISocketService*>(_gameSocketService.TryGet()); }

void UserManager::SetSocketService(ISocketService& ss) {
    auto* component = dynamic_cast<engine::Component*>(&ss);
    if (!component) throw std::invalid_argument("UserManager: the socket service must be a component");
    _gameSocketService = engine::Handle<engine::Component>(component);
    const engine::Handle<UserManager> self(this);
    auto forward = [self](void (UserManager::*handler)(std::int32_t)) {
        return [self, handler](std::int32_t seq) {
            if (auto* u = self.TryGet()) (u->*handler)(seq);
        };
    };
    ss.InitSocket(forward(&UserManager::OnLoginSSConnected), forward(&UserManager::OnLoginSSClosed),
                  forward(&UserManager::OnLoginSSError), forward(&UserManager::OnLoginSSTimeOut));
}

void UserManager::ConnectLoginServer(const std::string& serverIP, std::int32_t serverPort) {
    if (auto* s = Socket()) s->ConnectToLogin(serverIP, serverPort);
}

void UserManager::SendBufferToLoginServer(std::uint16_t cmd, std::span<const std::uint8_t> body) {
    const auto packet = PackHelper::PackCmd(cmd, body);
    SendToLoginServer(packet);
}

void UserManager::SendToLoginServer(std::span<const std::uint8_t> buffer) {
    auto* s = Socket();
    if (s && s->SendMessageToLoginServer(buffer)) {
        _loginResendData.reset();
        return;
    }
    _loginResendData.emplace(buffer.begin(), buffer.end());
    ScriptBridge::CallMethod("UserManager", "SendMessageFailed");
}

void UserManager::ResendLoginData() {
    if (!_loginResendData) return;
    if (auto* s = Socket()) s->SendMessageToLoginServer(*_loginResendData);
}

void UserManager::Logout() {
    if (auto* s = Socket()) s->DisconnectLogin();
}

void UserManager::SetLoginSocketConnecting() {
    if (auto* s = Socket()) s->SetLoginSocketConnecting();
}

bool UserManager::IsServerConnected() const {
    const auto* s = Socket();
    return s && s->IsLoginServerConnected();
}

bool UserManager::IsServerNeedReconnect() const {
    const auto* s = Socket();
    return !s || s->IsLoginNeedReconnect();
}

bool UserManager::IsInstalledWeixin() {
    try {
        return _wxPlatformSDK && _wxPlatformSDK->IsInstalledWeixin();
    } catch (const engine::AndroidJavaException& e) {
        if (e.JavaClassName() == "java.lang.ClassNotFoundException") return false;  // no Java side here
        throw;
    }
}

void UserManager::LoginWithWeixin() {
    if (_wxPlatformSDK) _wxPlatformSDK->Login();
}

void UserManager::OnLoginSSConnected(std::int32_t seq) { ScriptBridge::CallMethod("UserManager", "OnLoginSSConnected", {seq}); }
void UserManager::OnLoginSSClosed(std::int32_t seq) { ScriptBridge::CallMethod("UserManager", "OnLoginSSClosed", {seq}); }
void UserManager::OnLoginSSError(std::int32_t seq) { ScriptBridge::CallMethod("UserManager", "OnLoginSSError", {seq}); }
void UserManager::OnLoginSSTimeOut(std::int32_t seq) { ScriptBridge::CallMethod("UserManager", "OnLoginSSTimeOut", {seq}); }

void UserManager::Notify(const char* function, const std::string& text) {
    ScriptBridge::CallMethod("UserManager", function, {text});
}

void UserManager::OnWxPlatformLoginSuccess(const std::string& code) { Notify("OnWxPlatformLoginSuccess", code); }
void UserManager::OnWxPlatformLoginFail(const std::string& msg) { Notify("OnWxPlatformLoginFail", msg); }
void UserManager::OnWXShareSuccess(const std::string& msg) { Notify("OnWXShareSuccess", msg); }
void UserManager::OnRegisterPushSuccess(const std::string& token) { Notify("OnRegisterPushSuccess", token); }
void UserManager::OnRegisterPushFail(const std::string& msg) { Notify("OnRegisterPushFail", msg); }

void UserManager::OnAndroidOpenFromUri(const std::string& json) {
    std::optional<std::uint32_t> room;
    try {
        const auto doc = nlohmann::json::parse(json);
        if (!doc.is_object()) return;
        const auto it = doc.find("room");
        if (it == doc.end() || it->is_null()) return;
        if (it->is_string()) room = ParseRoom(it->get<std::string>());
        else if (it->is_number_unsigned()) room = ParseRoom(std::to_string(it->get<std::uint64_t>()));
        else if (it->is_number_integer()) room = ParseRoom(std::to_string(it->get<std::int64_t>()));
    } catch (const std::exception&) {
        return;  // not JSON: ignored
    }
    if (room) ScriptBridge::CallMethod("UserManager", "OnOpenUrlJoinRoom", {*room});
}

void UserManager::OniOSOpenFromUri(const std::string& url) {
    std::optional<std::uint32_t> room;
    try {
        for (const auto& [name, value] : StringUtility::ParseQueryString(url))
            if (name == "room") room = ParseRoom(value);
    } catch (const std::exception&) {
        return;
    }
    if (room) ScriptBridge::CallMethod("UserManager", "OnOpenUrlJoinRoom", {*room});
}

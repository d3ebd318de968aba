// UserManager: the scripts' entry to the login server and the platform's login events, and its
// accessor LuaHelper.GetUserManager.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "net/UserManager.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ByteString.h"
#include "script/LuaHelper.h"

namespace {

void Bind(lua::Binder& b) {
    b.Class<UserManager>("UserManager")
        .Base<engine::Behaviour>()
        .Method("ConnectLoginServer", &UserManager::ConnectLoginServer, {"serverIP", "serverPort"})
        .Doc("Connects to the login server; \"UserManager\".\"OnLoginSSConnected\", \"OnLoginSSClosed\", "
             "\"OnLoginSSError\" or \"OnLoginSSTimeOut\" follows with the attempt number.",
             {{"serverIP", "host name or address"}, {"serverPort", "TCP port"}})
        .Method("SendBufferToLoginServer",
                [](UserManager& u, std::uint16_t cmd, const lua::ByteString& body) {
                    u.SendBufferToLoginServer(cmd, {body.data(), body.size()});
                },
                {"cmd", "body"})
        .Doc("Sends a body to the login server as a packet with main command 255 and this sub command.",
             {{"cmd", "sub command, 0 to 65535"}, {"body", "the packet body bytes"}})
        .Method("SendToLoginServer",
                [](UserManager& u, const lua::ByteString& buffer) { u.SendToLoginServer({buffer.data(), buffer.size()}); },
                {"buffer"})
        .Doc("Sends a plain packet (PbHelper.PackCmd); when it cannot be sent, keeps it for ResendLoginData and "
             "calls \"UserManager\".\"SendMessageFailed\".",
             {{"buffer", "a plain packet"}})
        .Method("ResendLoginData", &UserManager::ResendLoginData)
        .Doc("Sends the packet kept from the last failed send again (it stays kept); nothing when none is kept.")
        .Method("Logout", &UserManager::Logout)
        .Doc("Closes the connection to the login server.")
        .Method("SetLoginSocketConnecting", &UserManager::SetLoginSocketConnecting)
        .Doc("Marks the login connection as being made, so that IsServerNeedReconnect is false meanwhile.")
        .Method("IsServerConnected", &UserManager::IsServerConnected)
        .Doc("Whether the login server connection is up.")
        .Method("IsServerNeedReconnect", &UserManager::IsServerNeedReconnect)
        .Doc("Whether the login connection is neither up nor being made, so a reconnect is due.")
        .Method("CheckLoginImmediate", &UserManager::CheckLoginImmediate)
        .Doc("Always false.")
        .Method("IsInstalledWeixin", &UserManager::IsInstalledWeixin)
        .Doc("Whether WeChat is installed; false where there is none (no Java side on this platform).")
        .Method("LoginWithWeixin", &UserManager::LoginWithWeixin)
        .Doc("Asks WeChat for authorisation; \"UserManager\".\"OnWxPlatformLoginSuccess\"(code) or "
             "\"OnWxPlatformLoginFail\"(message) follows.");
    b.Class<Thistlecombe::LuaHelper>("Thistlecombe.LuaHelper")
        .StaticMethod("GetUserManager", [] { return Thistlecombe::LuaHelper::Service<UserManager>(); })
        .Doc("The user session manager, or nil when the host has none.");
}

const lua::BindingRegistrar registrar{"UserManager", Bind};

}  // namespace

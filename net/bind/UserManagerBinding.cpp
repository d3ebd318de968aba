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
        .Method("SendBufferToLoginServer",
                [](UserManager& u, std::uint16_t cmd, const lua::ByteString& body) {
                    u.SendBufferToLoginServer(cmd, {body.data(), body.size()});
                },
                {"cmd", "body"})
        .Method("SendToLoginServer",
                [](UserManager& u, const lua::ByteString& buffer) { u.SendToLoginServer({buffer.data(), buffer.size()}); },
                {"buffer"})
        .Method("ResendLoginData", &UserManager::ResendLoginData)
        .Method("Logout", &UserManager::Logout)
        .Method("SetLoginSocketConnecting", &UserManager::SetLoginSocketConnecting)
        .Method("IsServerConnected", &UserManager::IsServerConnected)
        .Method("IsServerNeedReconnect", &UserManager::IsServerNeedReconnect)
        .Method("CheckLoginImmediate", &UserManager::CheckLoginImmediate)
        .Method("IsInstalledWeixin", &UserManager::IsInstalledWeixin)
        .Method("LoginWithWeixin", &UserManager::LoginWithWeixin);
    b.Class<Thistlecombe::LuaHelper>("Thistlecombe.LuaHelper")
        .StaticMethod("GetUserManager", [] { return Thistlecombe::LuaHelper::Service<UserManager>(); });
}

const lua::BindingRegistrar registrar{"UserManager", Bind};

}  // namespace

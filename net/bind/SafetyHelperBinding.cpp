// SafetyHelper: the packet security, as scripts call it. A script's byte string is copied for the
// library to work on, so only the returned number reaches the script.

#include <cstdint>

#include "net/SafetyHelper.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ByteString.h"

namespace {

void Bind(lua::Binder& b) {
    b.Class<SafetyHelper>("SafetyHelper")
        .StaticMethod("SetPacketKey", &SafetyHelper::SetPacketKey, {"dwPacketKey"})
        .StaticMethod("ResetLoginSafetyData", &SafetyHelper::ResetLoginSafetyData)
        .StaticMethod("AddLoginRecvPacketCount", &SafetyHelper::AddLoginRecvPacketCount)
        .StaticMethod("LoginEncryptBuffer",
                      [](const lua::ByteString& data, std::uint16_t wDataSize, std::uint16_t wBufferSize) {
                          auto copy = data.ToVector();
                          return SafetyHelper::LoginEncryptBuffer(copy, wDataSize, wBufferSize);
                      },
                      {"pcbDataBuffer", "wDataSize", "wBufferSize"})
        .StaticMethod("LoginCrevasseBuffer",
                      [](const lua::ByteString& data, std::uint16_t wDataSize) {
                          auto copy = data.ToVector();
                          return SafetyHelper::LoginCrevasseBuffer(copy, wDataSize);
                      },
                      {"pcbDataBuffer", "wDataSize"});
}

const lua::BindingRegistrar registrar{"SafetyHelper", Bind};

}  // namespace

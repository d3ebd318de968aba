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
        .Doc("Sets the key the packet security uses for later sends and receives.",
             {{"dwPacketKey", "the key from the login flow, unsigned 32-bit"}})
        .StaticMethod("ResetLoginSafetyData", &SafetyHelper::ResetLoginSafetyData)
        .Doc("Starts the packet security's per-connection state afresh; the socket service calls it on every new "
             "connection.")
        .StaticMethod("AddLoginRecvPacketCount", &SafetyHelper::AddLoginRecvPacketCount)
        .Doc("Counts one received packet in the packet security; the socket service calls it before each "
             "LoginCrevasseBuffer.")
        .StaticMethod("LoginEncryptBuffer",
                      [](const lua::ByteString& data, std::uint16_t wDataSize, std::uint16_t wBufferSize) {
                          auto copy = data.ToVector();
                          return SafetyHelper::LoginEncryptBuffer(copy, wDataSize, wBufferSize);
                      },
                      {"pcbDataBuffer", "wDataSize", "wBufferSize"})
        .Doc("Secures a copy of a plain packet and returns the length the wire packet would have; the script's "
             "bytes are not changed.",
             {{"pcbDataBuffer", "the plain packet"}, {"wDataSize", "bytes of the packet"},
              {"wBufferSize", "bytes of room in all, 128 more than the packet"}})
        .StaticMethod("LoginCrevasseBuffer",
                      [](const lua::ByteString& data, std::uint16_t wDataSize) {
                          auto copy = data.ToVector();
                          return SafetyHelper::LoginCrevasseBuffer(copy, wDataSize);
                      },
                      {"pcbDataBuffer", "wDataSize"})
        .Doc("Restores a copy of a received wire packet and returns the plain packet's length, negative when the "
             "packet is rejected; the script's bytes are not changed.",
             {{"pcbDataBuffer", "the wire packet"}, {"wDataSize", "bytes of the wire packet"}});
}

const lua::BindingRegistrar registrar{"SafetyHelper", Bind};

}  // namespace

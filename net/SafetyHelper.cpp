#include "net/SafetyHelper.h"

#include <stdexcept>
#include <string>

#include "sdk/packet/PacketLibrary.h"

namespace {
packet::PacketLibrary& Library() { return packet::PacketLibrary::Shared(); }
}  // namespace

void SafetyHelper::SetPacketKey(std::uint32_t dwPacketKey) { Library().SetPacketKey(dwPacketKey); }

void SafetyHelper::ResetLoginSafetyData() { Library().ResetLoginSafetyData(); }

void SafetyHelper::AddLoginRecvPacketCount() { Library().AddLoginRecvPacketCount(); }

std::uint16_t SafetyHelper::LoginEncryptBuffer(std::span<std::uint8_t> pcbDataBuffer, std::uint16_t wDataSize,
                                               std::uint16_t wBufferSize) {
    if (wDataSize > wBufferSize || wBufferSize > pcbDataBuffer.size())
        throw std::invalid_argument("LoginEncryptBuffer: " + std::to_string(wDataSize) + " bytes of data in a buffer of " +
                                    std::to_string(wBufferSize) + " bytes, but the array holds " +
                                    std::to_string(pcbDataBuffer.size()));
    return Library().LoginEncryptBuffer(pcbDataBuffer.data(), wDataSize, wBufferSize);
}

std::int32_t SafetyHelper::LoginCrevasseBuffer(std::span<std::uint8_t> pcbDataBuffer, std::uint16_t wDataSize) {
    if (wDataSize > pcbDataBuffer.size())
        throw std::invalid_argument("LoginCrevasseBuffer: " + std::to_string(wDataSize) +
                                    " bytes of data, but the array holds " + std::to_string(pcbDataBuffer.size()));
    return Library().LoginCrevasseBuffer(pcbDataBuffer.data(), wDataSize);
}

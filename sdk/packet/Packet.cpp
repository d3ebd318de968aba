// The entry points of libPacket.so over PacketSession. No exception leaves the library: a failure of
// OpenSSL itself (out of memory, a missing algorithm) makes every later encryption return 0 and every
// decryption -1 on that state, which the callers already treat as a refusal.

#include "sdk/packet/Packet.h"

#include <memory>
#include <mutex>
#include <new>

#include "sdk/packet/detail/PacketSession.h"

using packet::detail::PacketSession;

struct PacketServerSession {
    std::mutex lock;
    std::unique_ptr<PacketSession> session;
};

namespace {

struct ClientState {
    std::mutex lock;
    std::unique_ptr<PacketSession> session;
};

// Made on first use, never destroyed: a thread may still call in while the process exits.
ClientState& Client() {
    static ClientState* const state = [] {
        auto* made = new ClientState;
        try {
            made->session = std::make_unique<PacketSession>(PacketSession::Side::Client, 0);
        } catch (...) {
        }
        return made;
    }();
    return *state;
}

template <typename Holder, typename Action, typename Result>
Result With(Holder& holder, Result failed, Action&& action) {
    std::lock_guard guard(holder.lock);
    if (!holder.session) return failed;
    try {
        return action(*holder.session);
    } catch (...) {
        holder.session.reset();
        return failed;
    }
}

}  // namespace

extern "C" {

void SetPacketKey(uint32_t dwPacketKey) {
    With(Client(), 0, [&](PacketSession& s) { return s.SetPacketKey(dwPacketKey, false), 0; });
}

void ResetLoginSafetyData(void) {
    With(Client(), 0, [](PacketSession& s) { return s.Reset(), 0; });
}

void AddLoginRecvPacketCount(void) {
    With(Client(), 0, [](PacketSession& s) { return s.CountReceived(), 0; });
}

uint16_t LoginEncryptBuffer(uint8_t* pcbDataBuffer, uint16_t wDataSize, uint16_t wBufferSize) {
    return With(Client(), uint16_t{0},
                [&](PacketSession& s) { return s.Encrypt(pcbDataBuffer, wDataSize, wBufferSize); });
}

int32_t LoginCrevasseBuffer(uint8_t* pcbDataBuffer, uint16_t wDataSize) {
    return With(Client(), int32_t{-1}, [&](PacketSession& s) { return s.Decrypt(pcbDataBuffer, wDataSize); });
}

PacketServerSession* PacketServerCreate(uint32_t dwPacketKey) {
    try {
        auto made = std::make_unique<PacketServerSession>();
        made->session = std::make_unique<PacketSession>(PacketSession::Side::Server, dwPacketKey);
        return made.release();
    } catch (...) {
        return nullptr;
    }
}

void PacketServerDestroy(PacketServerSession* session) { delete session; }

void PacketServerSetPacketKey(PacketServerSession* session, uint32_t dwPacketKey) {
    if (!session) return;
    With(*session, 0, [&](PacketSession& s) { return s.SetPacketKey(dwPacketKey, true), 0; });
}

uint16_t PacketServerEncryptBuffer(PacketServerSession* session, uint8_t* pcbDataBuffer, uint16_t wDataSize,
                                   uint16_t wBufferSize) {
    if (!session) return 0;
    return With(*session, uint16_t{0},
                [&](PacketSession& s) { return s.Encrypt(pcbDataBuffer, wDataSize, wBufferSize); });
}

int32_t PacketServerCrevasseBuffer(PacketServerSession* session, uint8_t* pcbDataBuffer, uint16_t wDataSize) {
    if (!session) return -1;
    return With(*session, int32_t{-1}, [&](PacketSession& s) { return s.Decrypt(pcbDataBuffer, wDataSize); });
}

}  // extern "C"

#pragma once
// The host's way into the packet security library: opens the shared library by name at the first call
// of any entry point and looks each entry point up at its own first call, keeping both for the rest of
// the process (the library is never unloaded). A missing library or entry point is a
// PacketLibraryError at that call, naming both; a later call tries again.
//
// Thread-safe: the main thread and the network thread call in at the same time. The library itself
// serialises the entry points; this class adds no lock of its own once an entry point is known.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "sdk/packet/PacketLibraryError.h"

namespace packet {

class PacketLibrary {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "libPacket.so";

    // fileName as dlopen takes it: a bare name is searched for the way the dynamic loader does.
    explicit PacketLibrary(std::string fileName = DEFAULT_FILE_NAME);
    PacketLibrary(const PacketLibrary&) = delete;
    PacketLibrary& operator=(const PacketLibrary&) = delete;

    // The process's loader of DEFAULT_FILE_NAME.
    static PacketLibrary& Shared();

    const std::string& FileName() const { return _fileName; }

    // Each forwards to the entry point of the same name (sdk/packet/Packet.h has their contracts).
    void SetPacketKey(std::uint32_t dwPacketKey);
    void ResetLoginSafetyData();
    void AddLoginRecvPacketCount();
    std::uint16_t LoginEncryptBuffer(std::uint8_t* pcbDataBuffer, std::uint16_t wDataSize, std::uint16_t wBufferSize);
    std::int32_t LoginCrevasseBuffer(std::uint8_t* pcbDataBuffer, std::uint16_t wDataSize);

private:
    enum Entry { SET_PACKET_KEY, RESET_LOGIN_SAFETY_DATA, ADD_LOGIN_RECV_PACKET_COUNT, LOGIN_ENCRYPT_BUFFER,
                 LOGIN_CREVASSE_BUFFER, ENTRY_COUNT };

    void* Resolve(Entry entry);

    const std::string _fileName;
    std::mutex _lookup;  // only while opening the library or looking up an entry point
    void* _handle = nullptr;
    std::array<std::atomic<void*>, ENTRY_COUNT> _entries{};
};

}  // namespace packet

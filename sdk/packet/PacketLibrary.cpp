#include "sdk/packet/PacketLibrary.h"

#include <dlfcn.h>

namespace packet {

namespace {

const char* const ENTRY_NAMES[] = {"SetPacketKey", "ResetLoginSafetyData", "AddLoginRecvPacketCount",
                                   "LoginEncryptBuffer", "LoginCrevasseBuffer"};

std::string LastError() {
    const char* error = dlerror();
    return error ? error : "unknown error";
}

}  // namespace

PacketLibrary::PacketLibrary(std::string fileName) : _fileName(std::move(fileName)) {}

PacketLibrary& PacketLibrary::Shared() {
    static PacketLibrary* const shared = new PacketLibrary();  // never destroyed: threads may call in at exit
    return *shared;
}

void* PacketLibrary::Resolve(Entry entry) {
    if (void* known = _entries[entry].load(std::memory_order_acquire)) return known;
    std::lock_guard guard(_lookup);
    if (void* known = _entries[entry].load(std::memory_order_relaxed)) return known;
    if (!_handle) {
        _handle = dlopen(_fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!_handle)
            throw PacketLibraryError("cannot load the packet library \"" + _fileName + "\" (needed by " +
                                     ENTRY_NAMES[entry] + "): " + LastError());
    }
    dlerror();
    void* found = dlsym(_handle, ENTRY_NAMES[entry]);
    if (!found)
        throw PacketLibraryError("the packet library \"" + _fileName + "\" has no entry point " +
                                 ENTRY_NAMES[entry] + ": " + LastError());
    _entries[entry].store(found, std::memory_order_release);
    return found;
}

void PacketLibrary::SetPacketKey(std::uint32_t dwPacketKey) {
    reinterpret_cast<void (*)(std::uint32_t)>(Resolve(SET_PACKET_KEY))(dwPacketKey);
}

void PacketLibrary::ResetLoginSafetyData() {
    reinterpret_cast<void (*)()>(Resolve(RESET_LOGIN_SAFETY_DATA))();
}

void PacketLibrary::AddLoginRecvPacketCount() {
    reinterpret_cast<void (*)()>(Resolve(ADD_LOGIN_RECV_PACKET_COUNT))();
}

std::uint16_t PacketLibrary::LoginEncryptBuffer(std::uint8_t* pcbDataBuffer, std::uint16_t wDataSize,
                                                std::uint16_t wBufferSize) {
    return reinterpret_cast<std::uint16_t (*)(std::uint8_t*, std::uint16_t, std::uint16_t)>(
        Resolve(LOGIN_ENCRYPT_BUFFER))(pcbDataBuffer, wDataSize, wBufferSize);
}

std::int32_t PacketLibrary::LoginCrevasseBuffer(std::uint8_t* pcbDataBuffer, std::uint16_t wDataSize) {
    return reinterpret_cast<std::int32_t (*)(std::uint8_t*, std::uint16_t)>(Resolve(LOGIN_CREVASSE_BUFFER))(
        pcbDataBuffer, wDataSize);
}

}  // namespace packet

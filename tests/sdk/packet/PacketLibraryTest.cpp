// The loader's lookups and its error reports.

#include <gtest/gtest.h>
#include <dlfcn.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sdk/packet/PacketLibrary.h"

namespace {

using packet::PacketLibrary;
using packet::PacketLibraryError;

struct EntryCall {
    const char* name;
    std::function<void(PacketLibrary&)> call;
};

std::vector<EntryCall> AllEntries() {
    static std::uint8_t buffer[64];
    return {
        {"SetPacketKey", [](PacketLibrary& l) { l.SetPacketKey(1); }},
        {"ResetLoginSafetyData", [](PacketLibrary& l) { l.ResetLoginSafetyData(); }},
        {"AddLoginRecvPacketCount", [](PacketLibrary& l) { l.AddLoginRecvPacketCount(); }},
        {"LoginEncryptBuffer", [](PacketLibrary& l) { l.LoginEncryptBuffer(buffer, 8, 64); }},
        {"LoginCrevasseBuffer", [](PacketLibrary& l) { l.LoginCrevasseBuffer(buffer, 32); }},
    };
}

std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const PacketLibraryError& error) {
        return error.what();
    }
    return "";
}

TEST(PacketLibrary, MissingLibraryIsAnErrorAtEachEntryPointsFirstCall) {
    PacketLibrary library("libThistleNoSuchPacket.so");  // constructing opens nothing
    for (const auto& entry : AllEntries()) {
        SCOPED_TRACE(entry.name);
        const std::string message = ErrorOf([&] { entry.call(library); });
        EXPECT_NE(message.find("cannot load the packet library \"libThistleNoSuchPacket.so\""), std::string::npos)
            << message;
        EXPECT_NE(message.find(entry.name), std::string::npos) << message;
        EXPECT_NE(ErrorOf([&] { entry.call(library); }), "") << "a later call reports it again";
    }
}

TEST(PacketLibrary, MissingEntryPointIsAnErrorNamingIt) {
    PacketLibrary library(PARTIAL_PACKET_LIBRARY);
    library.SetPacketKey(0xABCD);
    void* handle = dlopen(PARTIAL_PACKET_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    auto lastKey = reinterpret_cast<std::uint32_t (*)()>(dlsym(handle, "PartialLastKey"));
    ASSERT_NE(lastKey, nullptr);
    EXPECT_EQ(lastKey(), 0xABCDu) << "the entry point that exists is forwarded to";
    dlclose(handle);
    for (const auto& entry : AllEntries()) {
        if (std::string(entry.name) == "SetPacketKey") continue;
        SCOPED_TRACE(entry.name);
        const std::string message = ErrorOf([&] { entry.call(library); });
        EXPECT_NE(message.find(std::string("has no entry point ") + entry.name), std::string::npos) << message;
        EXPECT_NE(message.find(PARTIAL_PACKET_LIBRARY), std::string::npos) << message;
    }
    library.SetPacketKey(7);
    EXPECT_EQ(lastKey(), 7u) << "a missing entry point breaks none of the others";
}

TEST(PacketLibrary, SharedLoaderFindsTheBuiltLibraryByName) {
    PacketLibrary& shared = PacketLibrary::Shared();
    EXPECT_EQ(shared.FileName(), "libPacket.so");
    std::uint8_t buffer[8 + 128] = {102, 0, 8, 0, 0, 0, 1, 0};
    shared.ResetLoginSafetyData();
    EXPECT_EQ(shared.LoginEncryptBuffer(buffer, 8, sizeof buffer), 32);
    EXPECT_EQ(shared.LoginCrevasseBuffer(buffer, 31), -1);
    shared.ResetLoginSafetyData();
}

}  // namespace

// Packet security per 1 KiB packet against plain AES-128-GCM over the same bytes with the key set once:
//
//   BM_LoginEncryptBuffer   the client's LoginEncryptBuffer, reached the way the host reaches it
//                           (PacketLibrary, libPacket.so opened by name)
//   BM_Seal                 one AES-128-GCM seal of 1024 bytes (a fresh nonce, no associated data)
//   BM_ServerToClient       the server mirror's encryption and the client's LoginCrevasseBuffer
//   BM_SealOpen             one seal and one open of the same bytes
//
// Prints ours / plain for both pairs at the end; the goal for the first is at most 2.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/MedianTimes.h"
#include "sdk/packet/PacketLibrary.h"
#include "sdk/packet/ServerSession.h"

namespace {

constexpr std::uint16_t PACKET = 1024;

std::vector<std::uint8_t> PlainPacket() {
    std::vector<std::uint8_t> p(PACKET + 128);
    p[0] = 102;
    p[2] = static_cast<std::uint8_t>(PACKET);
    p[3] = static_cast<std::uint8_t>(PACKET >> 8);
    for (std::size_t i = 8; i < PACKET; ++i) p[i] = static_cast<std::uint8_t>(i);
    return p;
}

// A context with the key set once, as the plain contender.
struct Gcm {
    Gcm() {
        const std::uint8_t key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        EVP_EncryptInit_ex(seal, EVP_aes_128_gcm(), nullptr, key, nullptr);
        EVP_DecryptInit_ex(open, EVP_aes_128_gcm(), nullptr, key, nullptr);
    }
    ~Gcm() {
        EVP_CIPHER_CTX_free(seal);
        EVP_CIPHER_CTX_free(open);
    }
    void Seal(std::uint8_t* data, int size, const std::uint8_t* nonce, std::uint8_t* tag) {
        int length = 0;
        EVP_EncryptInit_ex(seal, nullptr, nullptr, nullptr, nonce);
        EVP_EncryptUpdate(seal, data, &length, data, size);
        EVP_EncryptFinal_ex(seal, data + length, &length);
        EVP_CIPHER_CTX_ctrl(seal, EVP_CTRL_GCM_GET_TAG, 16, tag);
    }
    bool Open(std::uint8_t* data, int size, const std::uint8_t* nonce, std::uint8_t* tag) {
        int length = 0;
        EVP_DecryptInit_ex(open, nullptr, nullptr, nullptr, nonce);
        EVP_CIPHER_CTX_ctrl(open, EVP_CTRL_GCM_SET_TAG, 16, tag);
        EVP_DecryptUpdate(open, data, &length, data, size);
        return EVP_DecryptFinal_ex(open, data + length, &length) == 1;
    }
    EVP_CIPHER_CTX* seal = EVP_CIPHER_CTX_new();
    EVP_CIPHER_CTX* open = EVP_CIPHER_CTX_new();
};

void BM_LoginEncryptBuffer(benchmark::State& state) {
    auto& library = packet::PacketLibrary::Shared();
    library.SetPacketKey(0x1234);
    library.ResetLoginSafetyData();
    auto buffer = PlainPacket();
    // The wire form's first 1024 bytes serve as the next plain packet: no copy between rounds.
    for (auto _ : state) {
        if (library.LoginEncryptBuffer(buffer.data(), PACKET, static_cast<std::uint16_t>(buffer.size())) != PACKET + 24)
            state.SkipWithError("LoginEncryptBuffer refused");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * PACKET);
}

void BM_ServerToClient(benchmark::State& state) {
    auto& library = packet::PacketLibrary::Shared();
    library.SetPacketKey(0x1234);
    library.ResetLoginSafetyData();
    packet::ServerSession server(0x1234);
    auto buffer = PlainPacket();
    buffer.resize(PACKET + 24 + 16);
    for (auto _ : state) {
        const auto wire = server.EncryptBuffer(buffer.data(), PACKET, static_cast<std::uint16_t>(buffer.size()));
        if (library.LoginCrevasseBuffer(buffer.data(), wire) != PACKET) state.SkipWithError("rejected");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * PACKET);
}

// Seals (and opens, when asked) 1024 bytes in place under a fresh nonce each round.
void RunGcm(benchmark::State& state, bool open) {
    Gcm gcm;
    std::vector<std::uint8_t> buffer(PACKET);
    std::uint8_t nonce[12] = {}, tag[16];
    std::uint64_t counter = 0;
    for (auto _ : state) {
        ++counter;
        __builtin_memcpy(nonce + 4, &counter, 8);
        gcm.Seal(buffer.data(), PACKET, nonce, tag);
        if (open && !gcm.Open(buffer.data(), PACKET, nonce, tag)) state.SkipWithError("open failed");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * PACKET);
}

void BM_Seal(benchmark::State& state) { RunGcm(state, false); }
void BM_SealOpen(benchmark::State& state) { RunGcm(state, true); }

BENCHMARK(BM_LoginEncryptBuffer)->Repetitions(9);
BENCHMARK(BM_Seal)->Repetitions(9);
BENCHMARK(BM_ServerToClient)->Repetitions(9);
BENCHMARK(BM_SealOpen)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
    const auto times = bench::RunForMedians(argc, argv);
    if (!times) return 1;
    std::printf("LoginEncryptBuffer / AES-128-GCM seal, 1 KiB:                  %.3f (goal <= 2)\n",
                times->Ratio("BM_LoginEncryptBuffer", "BM_Seal"));
    std::printf("server encrypt + LoginCrevasseBuffer / seal + open, 1 KiB:      %.3f\n",
                times->Ratio("BM_ServerToClient", "BM_SealOpen"));
    return 0;
}

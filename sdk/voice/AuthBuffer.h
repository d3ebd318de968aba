#pragma once
// The authorisation the voice store asks of every upload and download, made by the app from its key:
//
//   PTT1|<app id>|<room id>|<open id>|<expiry, seconds since 1970>|<HMAC-SHA256 of all before it, hex>
//
// keyed with the app's key. The app id is a positive 32-bit number, the open id a decimal number of
// up to 20 digits, the room id 1 to 64 of A-Z a-z 0-9 . _ -, the expiry 1 to kMaxExpiry (at most 18
// digits, as the voice store reads it). The key is used for the HMAC and
// nothing else: it is neither kept nor in any text made here. Safe from any thread.

#include <cstdint>
#include <optional>
#include <string>

namespace voice {

struct AuthFields {
    std::int32_t appId = 0;
    std::string roomId;
    std::string openId;
    std::int64_t expiry = 0;
};

class AuthBuffer {
public:
    AuthBuffer() = delete;

    static constexpr std::int64_t kValiditySeconds = 3600;
    static constexpr std::int64_t kMaxExpiry = 999'999'999'999'999'999;

    // The buffer, valid until `expiry`; empty when an id or the expiry is not as above or the key is empty.
    static std::string Generate(std::int32_t appId, const std::string& roomId, const std::string& openId,
                                const std::string& key, std::int64_t expiry);
    // The fields of a buffer of the right shape, its signature 64 lower-case hexadecimal digits but
    // unchecked (the client cannot check it). The buffer goes into a request header as it is, so
    // nothing else passes.
    static std::optional<AuthFields> Read(const std::string& buffer);
    // Whether a buffer of the right shape carries the signature `key` gives its fields (compared in
    // constant time). The voice store's check.
    static bool SignedWith(const std::string& buffer, const std::string& key);

private:
    // The hex HMAC-SHA256 of `payload` under `key`; empty when it cannot be made.
    static std::string Signature(const std::string& payload, const std::string& key);
};

}  // namespace voice

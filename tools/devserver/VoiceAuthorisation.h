#pragma once
// The voice store's check of a request's authorisation header (VoiceStore.h), apart from the HTTP
// server so that it can be tested and fuzzed on its own:
//
//   "PTT PTT1|<app id>|<room id>|<open id>|<expiry>|<HMAC-SHA256 of all before it, lower-case hex>"
//
// The header comes from anyone who can reach the store, so every part is checked before use and the
// signature is compared in constant time. Safe from any thread.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace devserver {

class VoiceAuthorisation {
public:
    VoiceAuthorisation() = delete;

    struct Refusal {
        int status;  // 401 for a missing or malformed header, 403 for one that does not hold
        std::string reason;
    };

    // Why `header` does not authorise a request for `appId` at `now` (seconds since 1970) with the apps'
    // `keys`, or none when it does.
    static std::optional<Refusal> Check(const std::string& header, std::int64_t appId,
                                        const std::map<std::int32_t, std::string>& keys, std::int64_t now);

    // A decimal number of 1 to 18 digits and nothing else, or none.
    static std::optional<std::int64_t> Number(const std::string& text);
};

}  // namespace devserver

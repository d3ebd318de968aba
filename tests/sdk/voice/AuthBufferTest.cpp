// The authorisation buffer from both ends: what AuthBuffer::Generate signs, AuthBuffer::Read reads back
// and the voice store's check (tools/devserver/VoiceAuthorisation.h) accepts; damaged, forged, expired
// and misdirected headers are refused with their status.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "sdk/voice/AuthBuffer.h"
#include "tools/devserver/VoiceAuthorisation.h"

using devserver::VoiceAuthorisation;
using voice::AuthBuffer;

namespace {

constexpr std::int32_t kApp = 1400000001;
constexpr std::int64_t kNow = 1700000000;
const std::map<std::int32_t, std::string> kKeys = {{kApp, "the app's key"}, {7, "seven"}};

std::string Signed(std::int64_t expiry, std::int32_t app = kApp, const std::string& key = "the app's key") {
    return AuthBuffer::Generate(app, "room-8812", "10001", key, expiry);
}

}  // namespace

TEST(AuthBuffer, WhatIsSignedIsReadBackAndAcceptedUntilItExpires) {
    const std::string buffer = Signed(kNow + 60);
    ASSERT_FALSE(buffer.empty());
    const auto fields = AuthBuffer::Read(buffer);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->appId, kApp);
    EXPECT_EQ(fields->roomId, "room-8812");
    EXPECT_EQ(fields->openId, "10001");
    EXPECT_EQ(fields->expiry, kNow + 60);
    EXPECT_FALSE(VoiceAuthorisation::Check("PTT " + buffer, kApp, kKeys, kNow));
    EXPECT_FALSE(VoiceAuthorisation::Check("PTT " + buffer, kApp, kKeys, kNow + 60));
}

// The store reads an expiry of at most 18 digits, so a longer one is not signed at all.
TEST(AuthBuffer, ExpiryBeyondWhatTheStoreReadsIsNotSigned) {
    EXPECT_FALSE(Signed(AuthBuffer::kMaxExpiry).empty());
    EXPECT_TRUE(AuthBuffer::Read(Signed(AuthBuffer::kMaxExpiry)));
    EXPECT_EQ(Signed(AuthBuffer::kMaxExpiry + 1), "");
    EXPECT_EQ(Signed(INT64_MAX), "");
}

TEST(AuthBuffer, StoreRefusesHeadersThatDoNotHold) {
    const std::string good = Signed(kNow + 60);
    std::string flipped = good;
    flipped.back() = flipped.back() == '0' ? '1' : '0';
    struct Case {
        const char* what;
        std::string header;
        std::int64_t pathApp;
        int status;
        const char* reason;
    };
    const Case cases[] = {
        {"no header", "", kApp, 401, "no PTT authorisation"},
        {"another scheme", "Bearer " + good, kApp, 401, "no PTT authorisation"},
        {"too few parts", "PTT PTT1|1|r|1|5", kApp, 401, "malformed"},
        {"too many parts", "PTT " + good + "|x", kApp, 401, "malformed"},
        {"another version", "PTT PTT2" + good.substr(4), kApp, 401, "malformed"},
        {"app id not a number", "PTT PTT1|-1|r|1|5|" + std::string(64, '0'), kApp, 401, "malformed"},
        {"expiry of 19 digits", "PTT PTT1|7|r|1|1000000000000000000|" + std::string(64, '0'), 7, 401, "malformed"},
        {"short signature", "PTT " + good.substr(0, good.size() - 1), kApp, 401, "malformed"},
        {"unknown app", "PTT " + Signed(kNow + 60, 8), 8, 403, "unknown app 8"},
        {"app id past 32 bits", "PTT PTT1|4294967303|r|1|5|" + std::string(64, '0'), 7, 401, "malformed"},
        {"another key", "PTT " + Signed(kNow + 60, kApp, "not the key"), kApp, 403, "signature does not match"},
        {"damaged signature", "PTT " + flipped, kApp, 403, "signature does not match"},
        {"upper-case signature", "PTT " + good.substr(0, good.size() - 64) + std::string(64, 'A'), kApp, 401,
         "malformed"},
        {"expired", "PTT " + Signed(kNow - 1), kApp, 403, "expired"},
        {"another app's path", "PTT " + good, 7, 403, "for another app"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto refusal = VoiceAuthorisation::Check(c.header, c.pathApp, kKeys, kNow);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->status, c.status);
        EXPECT_NE(refusal->reason.find(c.reason), std::string::npos) << refusal->reason;
    }
}

// The client puts an accepted buffer into a request header line as it is.
TEST(AuthBuffer, ReadRefusesASignatureThatIsNotLowerCaseHex) {
    const std::string good = Signed(kNow + 60);
    const std::string fields = good.substr(0, good.size() - 64);
    ASSERT_TRUE(AuthBuffer::Read(good));
    for (const std::string signature : {"0123\r\nX-Forwarded-For: 10.0.0.1\r\nX: " + std::string(28, '0'),
                                        std::string(64, 'A'), std::string(63, '0') + "g", std::string(63, '0') + '\0'}) {
        ASSERT_EQ(signature.size(), 64u);
        EXPECT_FALSE(AuthBuffer::Read(fields + signature)) << signature;
    }
}

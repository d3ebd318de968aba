#pragma once
// The development voice store: push-to-talk voice messages kept on 127.0.0.1 for the voice client
// (sdk/voice/VoiceService.h has the two requests). Each request must carry an app's authorisation,
// "Authorization: PTT PTT1|<app id>|<room id>|<open id>|<expiry>|<HMAC-SHA256 hex>", which the store
// checks with the app's key (in constant time) and against the clock and the app id of the path.
// Refusals, with a one-line text body:
//
//   401  no or malformed authorisation
//   403  an app the store does not know, a signature that does not match, an expired buffer, an
//        app id other than the path's
//   404  no such message
//   413  a body over maxObjectBytes
//   415  a body that is not an Ogg Opus stream
//
// A message is stored as <root>/<app id>/<32 random hexadecimal digits>, written under a temporary
// name and renamed; its file id is "<publicUrl>/voice/<app id>/<name>". The keys are never logged.
// Every member is safe from any thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

struct VoiceStoreOptions {
    std::filesystem::path root;
    std::string host = "127.0.0.1";
    int port = 0;  // 0: an ephemeral port
    // The keys by app id.
    std::map<std::int32_t, std::string> keys;
    std::uint64_t maxObjectBytes = std::uint64_t{2} << 20;
    // Told one line for each request; never an authorisation or a key.
    std::function<void(const std::string&)> log;
};

class VoiceStore {
public:
    // Binds and starts serving. Throws std::runtime_error when the folder is missing or the port cannot
    // be bound.
    explicit VoiceStore(VoiceStoreOptions options);
    ~VoiceStore();
    VoiceStore(const VoiceStore&) = delete;
    VoiceStore& operator=(const VoiceStore&) = delete;

    int Port() const;
    // "http://127.0.0.1:<port>", the base of every file id.
    std::string BaseUrl() const;
    std::size_t StoredCount() const;
    // The statuses of the refusals so far, in order.
    std::vector<int> Refusals() const;

    // Reads "<app id> <key>" lines (blank lines and "#" comments skipped). Throws std::runtime_error
    // naming the line (never the key) for anything else.
    static std::map<std::int32_t, std::string> ReadKeyFile(const std::filesystem::path& path);

    // Stops listening and waits for the server's threads. Idempotent.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace devserver

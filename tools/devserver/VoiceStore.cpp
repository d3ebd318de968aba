#include "tools/devserver/VoiceStore.h"
#include "tools/devserver/HttpListener.h"
#include "tools/devserver/VoiceAuthorisation.h"

#include <httplib.h>
#include <openssl/rand.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/core/AsciiText.h"

namespace devserver {

namespace {

namespace fs = std::filesystem;

std::optional<std::int64_t> Number(const std::string& text) { return VoiceAuthorisation::Number(text); }

using Refusal = VoiceAuthorisation::Refusal;

}  // namespace

struct VoiceStore::Impl {
    VoiceStoreOptions options;
    httplib::Server server;
    std::thread thread;
    // Set once the server runs; the server's threads read it for the file ids they hand out.
    std::atomic<int> port{0};
    std::once_flag stopped;
    std::atomic<bool> listenEnded{false};
    mutable std::mutex mutex;
    std::size_t stored = 0;
    std::vector<int> refusals;

    void Log(const std::string& line) const {
        if (options.log) options.log(line);
    }

    void Refuse(const httplib::Request& request, httplib::Response& response, const Refusal& refusal) {
        {
            std::lock_guard lock(mutex);
            refusals.push_back(refusal.status);
        }
        response.status = refusal.status;
        response.set_content(refusal.reason + "\n", "text/plain");
        Log(request.method + " " + request.path + ": refused, " + std::to_string(refusal.status) + " (" + refusal.reason + ")");
    }

    // The refusal of the request's authorisation for `appId`, or none when it holds.
    std::optional<Refusal> CheckAuthorisation(const httplib::Request& request, std::int64_t appId) const {
        const std::int64_t now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        return VoiceAuthorisation::Check(request.get_header_value("Authorization"), appId, options.keys, now);
    }

    void Post(const httplib::Request& request, httplib::Response& response) {
        const auto appId = Number(request.matches[1]);
        if (!appId) return Refuse(request, response, {404, "no such app"});
        if (auto refusal = CheckAuthorisation(request, *appId)) return Refuse(request, response, *refusal);
        if (request.body.size() > options.maxObjectBytes) return Refuse(request, response, {413, "the message is too large"});
        // An Ogg stream whose first page opens an Opus stream.
        if (request.body.size() < 36 || request.body.compare(0, 4, "OggS") != 0 ||
            request.body.compare(28, 8, "OpusHead") != 0)
            return Refuse(request, response, {415, "not an Ogg Opus voice message"});
        unsigned char random[16];
        RAND_bytes(random, sizeof random);
        const std::string name = engine::LowerHex(random, sizeof random);
        const fs::path folder = options.root / std::to_string(*appId);
        std::error_code ec;
        fs::create_directories(folder, ec);
        const fs::path temporary = folder / (".tmp-" + name);
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(request.body.data(), static_cast<std::streamsize>(request.body.size()));
            if (!out.flush()) {
                fs::remove(temporary, ec);
                return Refuse(request, response, {500, "the store could not write the message"});
            }
        }
        fs::rename(temporary, folder / name, ec);
        if (ec) {
            fs::remove(temporary, ec);
            return Refuse(request, response, {500, "the store could not write the message"});
        }
        {
            std::lock_guard lock(mutex);
            ++stored;
        }
        const std::string fileId = BaseUrl() + "/voice/" + std::to_string(*appId) + "/" + name;
        response.status = 201;
        response.set_content(fileId + "\n", "text/plain");
        Log("POST " + request.path + ": stored " + std::to_string(request.body.size()) + " bytes as " + fileId);
    }

    void Get(const httplib::Request& request, httplib::Response& response) {
        const auto appId = Number(request.matches[1]);
        if (!appId) return Refuse(request, response, {404, "no such app"});
        if (auto refusal = CheckAuthorisation(request, *appId)) return Refuse(request, response, *refusal);
        std::ifstream in(options.root / std::to_string(*appId) / std::string(request.matches[2]), std::ios::binary);
        if (!in) return Refuse(request, response, {404, "no such message"});
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Log("GET " + request.path + ": " + std::to_string(body.size()) + " bytes");
        response.set_content(body, "audio/ogg");
    }

    std::string BaseUrl() const { return "http://" + options.host + ":" + std::to_string(port.load()); }
};

VoiceStore::VoiceStore(VoiceStoreOptions options) : _impl(std::make_unique<Impl>()) {
    Impl& impl = *_impl;
    impl.options = std::move(options);
    std::error_code ec;
    if (!fs::is_directory(impl.options.root, ec)) throw std::runtime_error("voice store: no folder " + impl.options.root.string());
    impl.server.set_keep_alive_timeout(3);
    impl.server.set_payload_max_length(impl.options.maxObjectBytes + 1);
    impl.server.Post(R"(/voice/([0-9]{1,10}))", [&impl](const httplib::Request& q, httplib::Response& r) { impl.Post(q, r); });
    impl.server.Get(R"(/voice/([0-9]{1,10})/([0-9a-f]{32}))",
                    [&impl](const httplib::Request& q, httplib::Response& r) { impl.Get(q, r); });
    impl.port = HttpListener::Start(impl.server, impl.options.host, impl.options.port, "voice store", impl.thread,
                                    impl.listenEnded);
}

VoiceStore::~VoiceStore() { Stop(); }

int VoiceStore::Port() const { return _impl->port.load(); }

std::string VoiceStore::BaseUrl() const { return _impl->BaseUrl(); }

std::size_t VoiceStore::StoredCount() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->stored;
}

std::vector<int> VoiceStore::Refusals() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->refusals;
}

std::map<std::int32_t, std::string> VoiceStore::ReadKeyFile(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("voice store: cannot read the key file " + path.string());
    std::map<std::int32_t, std::string> keys;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find(' ');
        const auto app = space == std::string::npos ? std::nullopt : Number(line.substr(0, space));
        if (!app || *app <= 0 || *app > 0x7FFFFFFF || space + 1 >= line.size())
            throw std::runtime_error("voice store: line " + std::to_string(number) + " of " + path.string() +
                                     " is not '<app id> <key>'");
        keys[static_cast<std::int32_t>(*app)] = line.substr(space + 1);
    }
    if (keys.empty()) throw std::runtime_error("voice store: no keys in " + path.string());
    return keys;
}

void VoiceStore::Stop() {
    std::call_once(_impl->stopped, [this] {
        _impl->server.stop();
        if (_impl->thread.joinable()) _impl->thread.join();
    });
}

}  // namespace devserver

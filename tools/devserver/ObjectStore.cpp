#include "tools/devserver/ObjectStore.h"
#include "tools/devserver/HttpListener.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/AsciiText.h"

namespace devserver {

namespace {

namespace fs = std::filesystem;

bool AsciiAlnum(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

struct Refusal {
    int status;
    const char* code;
    std::string message;
};

std::string Digest(const EVP_MD* md, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), out, &size, md, nullptr);
    return std::string(reinterpret_cast<const char*>(out), size);
}

std::string HmacSha1Hex(std::string_view key, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), out, &size);
    return engine::LowerHex(out, size);
}

std::string Base64(const std::string& bytes) {
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(n));
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The object API's URL encoding: only A-Z a-z 0-9 - _ . ~ stay.
std::string Encode(std::string_view text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (AsciiAlnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0xF];
        }
    }
    return out;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::string XmlEscape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// A window "start;end" of seconds since 1970.
std::optional<std::pair<std::int64_t, std::int64_t>> Window(const std::string& text) {
    const auto parts = Split(text, ';');
    if (parts.size() != 2) return std::nullopt;
    try {
        std::size_t used = 0;
        const std::int64_t start = std::stoll(parts[0], &used);
        if (used != parts[0].size()) return std::nullopt;
        const std::int64_t end = std::stoll(parts[1], &used);
        if (used != parts[1].size() || end < start) return std::nullopt;
        return std::make_pair(start, end);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

struct ObjectStore::Impl {
    ObjectStoreOptions options;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    std::once_flag stopped;
    std::atomic<bool> listenEnded{false};
    mutable std::mutex mutex;  // the counters and the refusals
    std::size_t stored = 0;
    std::vector<std::string> refusals;
    std::atomic<std::uint64_t> requestNumber{0};

    void Log(const std::string& line) const {
        if (options.log) options.log(line);
    }

    std::string RequestId() {
        return "dev-" + std::to_string(std::chrono::system_clock::now().time_since_epoch().count()) + "-" +
               std::to_string(++requestNumber);
    }

    void Refuse(const httplib::Request& request, httplib::Response& response, const Refusal& refusal,
                const std::string& resource) {
        {
            std::lock_guard lock(mutex);
            refusals.push_back(refusal.code);
        }
        const std::string id = RequestId();
        response.status = refusal.status;
        response.set_header("x-cos-request-id", id);
        response.set_content("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error>\n  <Code>" + std::string(refusal.code) +
                                 "</Code>\n  <Message>" + XmlEscape(refusal.message) + "</Message>\n  <Resource>" +
                                 XmlEscape(resource) + "</Resource>\n  <RequestId>" + id + "</RequestId>\n</Error>\n",
                             "application/xml");
        Log(request.method + " " + resource + ": refused, " + refusal.code + " (" + refusal.message + ")");
    }

    // The refusal of the request's signature, or none when it holds.
    std::optional<Refusal> CheckSignature(const httplib::Request& request) const {
        if (!request.has_header("Authorization")) return Refusal{403, "AccessDenied", "Access Denied. No Authorization."};
        std::map<std::string, std::string> fields;
        for (const auto& part : Split(request.get_header_value("Authorization"), '&')) {
            const auto equals = part.find('=');
            if (equals == std::string::npos) return Refusal{403, "AccessDenied", "Authorization is malformed."};
            fields[part.substr(0, equals)] = part.substr(equals + 1);
        }
        for (const char* name : {"q-sign-algorithm", "q-ak", "q-sign-time", "q-key-time", "q-header-list",
                                 "q-url-param-list", "q-signature"})
            if (!fields.count(name))
                return Refusal{403, "AccessDenied", std::string("Authorization lacks ") + name + "."};
        if (fields["q-sign-algorithm"] != "sha1")
            return Refusal{403, "AccessDenied", "q-sign-algorithm must be sha1."};
        const auto key = options.keys.find(fields["q-ak"]);
        if (key == options.keys.end())
            return Refusal{403, "InvalidAccessKeyId", "The access key Id format you provided is invalid."};
        const auto signTime = Window(fields["q-sign-time"]);
        const auto keyTime = Window(fields["q-key-time"]);
        if (!signTime || !keyTime) return Refusal{403, "AccessDenied", "q-sign-time or q-key-time is malformed."};
        const std::int64_t now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        for (const auto& window : {*signTime, *keyTime}) {
            if (window.first > now + options.allowedSkewSeconds)
                return Refusal{403, "RequestTimeTooSkewed", "The difference between the request time and the server's time is too large."};
            if (window.second < now) return Refusal{403, "AccessDenied", "Request has expired."};
        }
        std::vector<std::string> headerNames = Split(fields["q-header-list"], ';');
        std::vector<std::string> paramNames = Split(fields["q-url-param-list"], ';');
        if (std::find(headerNames.begin(), headerNames.end(), "host") == headerNames.end())
            return Refusal{403, "AccessDenied", "The Host header must be signed."};
        std::sort(headerNames.begin(), headerNames.end());
        std::sort(paramNames.begin(), paramNames.end());
        // The lists as this store reads them from the request: names as signed, values as received.
        std::string headers;
        for (const auto& name : headerNames) {
            if (!request.has_header(name)) return Refusal{403, "SignatureDoesNotMatch", "A signed header is missing."};
            headers += (headers.empty() ? "" : "&") + name + "=" + Encode(request.get_header_value(name));
        }
        std::string params;
        for (const auto& name : paramNames) {
            std::string value;
            for (const auto& [k, v] : request.params)
                if (Lower(Encode(k)) == name) value = v;
            params += (params.empty() ? "" : "&") + name + "=" + Encode(value);
        }
        const std::string httpString = Lower(request.method) + "\n" + request.path + "\n" + params + "\n" + headers + "\n";
        const std::string stringToSign =
            "sha1\n" + fields["q-sign-time"] + "\n" + engine::LowerHex(reinterpret_cast<const unsigned char*>(Digest(EVP_sha1(), httpString).data()), 20) + "\n";
        const std::string expected = HmacSha1Hex(HmacSha1Hex(key->second, fields["q-key-time"]), stringToSign);
        const std::string& given = fields["q-signature"];
        if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), expected.size()) != 0)
            return Refusal{403, "SignatureDoesNotMatch", "The calculated signature does not match the signature you provided."};
        return std::nullopt;
    }

    void Handle(const httplib::Request& request, httplib::Response& response) {
        const std::string host = request.get_header_value("Host");
        const std::string bucket = host.substr(0, host.find('.'));
        const std::string key = request.path.size() > 1 ? request.path.substr(1) : std::string();
        const std::string resource = host + request.path;
        if (auto refusal = CheckSignature(request)) return Refuse(request, response, *refusal, resource);
        if (!options.buckets.count(bucket))
            return Refuse(request, response, {404, "NoSuchBucket", "The specified bucket does not exist."}, resource);
        if (key.empty()) return Refuse(request, response, {400, "InvalidURI", "An object key is needed."}, resource);
        const fs::path file = ObjectPath(bucket, key);
        if (request.method == "GET") {
            std::ifstream in(file, std::ios::binary);
            if (!in) return Refuse(request, response, {404, "NoSuchKey", "The specified key does not exist."}, resource);
            std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string md5 = Digest(EVP_md5(), body);
            response.set_header("ETag", "\"" + engine::LowerHex(md5.data(), md5.size()) + "\"");
            response.set_header("x-cos-request-id", RequestId());
            response.set_content(body, "application/octet-stream");
            Log("GET " + resource + ": " + std::to_string(body.size()) + " bytes");
            return;
        }
        if (request.body.size() > options.maxObjectBytes)
            return Refuse(request, response, {400, "EntityTooLarge", "Your proposed upload exceeds the maximum allowed object size."}, resource);
        const std::string md5 = Digest(EVP_md5(), request.body);
        if (request.has_header("Content-MD5") && request.get_header_value("Content-MD5") != Base64(md5))
            return Refuse(request, response, {400, "BadDigest", "The Content-MD5 you specified did not match what was received."}, resource);
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        std::random_device random;
        const fs::path temporary = file.parent_path() / (".tmp-" + std::to_string(random()) + "-" + file.filename().string());
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(request.body.data(), static_cast<std::streamsize>(request.body.size()));
            if (!out.flush()) {
                fs::remove(temporary, ec);
                return Refuse(request, response, {500, "InternalError", "The store could not write the object."}, resource);
            }
        }
        fs::rename(temporary, file, ec);
        if (ec) {
            fs::remove(temporary, ec);
            return Refuse(request, response, {500, "InternalError", "The store could not write the object."}, resource);
        }
        {
            std::lock_guard lock(mutex);
            ++stored;
        }
        response.set_header("ETag", "\"" + engine::LowerHex(md5.data(), md5.size()) + "\"");
        response.set_header("x-cos-request-id", RequestId());
        response.status = 200;
        Log("PUT " + resource + ": stored " + std::to_string(request.body.size()) + " bytes, signature checked");
    }

    fs::path ObjectPath(const std::string& bucket, const std::string& key) const {
        return options.root / bucket / StoredName(key);
    }
};

std::string ObjectStore::StoredName(const std::string& key) {
    static const char digits[] = "0123456789ABCDEF";
    std::string name;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (AsciiAlnum(c) || c == '_' || c == '-' || (c == '.' && i > 0)) name += static_cast<char>(c);
        else {
            name += '%';
            name += digits[c >> 4];
            name += digits[c & 0xF];
        }
    }
    if (name.size() <= 200) return name;
    const std::string digest = Digest(EVP_sha256(), key);
    return "~" + engine::LowerHex(digest.data(), digest.size());
}

ObjectStore::ObjectStore(ObjectStoreOptions options) : _impl(std::make_unique<Impl>()) {
    Impl& impl = *_impl;
    impl.options = std::move(options);
    std::error_code ec;
    if (!fs::is_directory(impl.options.root, ec))
        throw std::runtime_error("object store: no folder " + impl.options.root.string());
    for (const auto& bucket : impl.options.buckets) {
        if (bucket.empty() || bucket.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos)
            throw std::runtime_error("object store: bad bucket name '" + bucket + "'");
    }
    if (!impl.options.certFile.empty() || !impl.options.keyFile.empty()) {
        auto ssl = std::make_unique<httplib::SSLServer>(impl.options.certFile.c_str(), impl.options.keyFile.c_str());
        if (!ssl->is_valid())
            throw std::runtime_error("object store: cannot load the certificate " + impl.options.certFile + " and key " +
                                     impl.options.keyFile);
        impl.server = std::move(ssl);
    } else {
        impl.server = std::make_unique<httplib::Server>();
    }
    impl.server->set_socket_options([](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    impl.server->set_keep_alive_timeout(3);
    impl.server->set_payload_max_length(impl.options.maxObjectBytes + 1);
    auto handle = [&impl](const httplib::Request& request, httplib::Response& response) { impl.Handle(request, response); };
    impl.server->Put(".*", handle);
    impl.server->Get(".*", handle);
    impl.port = HttpListener::Start(*impl.server, impl.options.host, impl.options.port, "object store", impl.thread,
                                    impl.listenEnded);
}

ObjectStore::~ObjectStore() { Stop(); }

int ObjectStore::Port() const { return _impl->port; }

std::string ObjectStore::Address() const { return _impl->options.host + ":" + std::to_string(_impl->port); }

std::optional<std::string> ObjectStore::Object(const std::string& bucket, const std::string& key) const {
    std::ifstream in(ObjectPath(bucket, key), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

fs::path ObjectStore::ObjectPath(const std::string& bucket, const std::string& key) const {
    return _impl->ObjectPath(bucket, key);
}

std::size_t ObjectStore::StoredCount() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->stored;
}

std::vector<std::string> ObjectStore::Refusals() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->refusals;
}

void ObjectStore::Stop() {
    std::call_once(_impl->stopped, [this] {
        _impl->server->stop();
        if (_impl->thread.joinable()) _impl->thread.join();
    });
}

}  // namespace devserver

#pragma once
// The development object store: the object API's PUT and GET of objects on 127.0.0.1, over HTTP or
// HTTPS, for the host's uploads. Every request must carry a valid "q-sign-algorithm=sha1" signature,
// which the store works out again over the request it received (method, path, the signed headers and
// parameters as they arrived) and compares in constant time. Refusals are the service's XML error
// documents:
//
//   AccessDenied (403)           no or malformed Authorization, an expired signature, host unsigned
//   InvalidAccessKeyId (403)     a secret id the store does not know
//   RequestTimeTooSkewed (403)   a signature that starts more than allowedSkewSeconds in the future
//   SignatureDoesNotMatch (403)  any other difference
//   NoSuchBucket (404)           a bucket (the first label of the Host) the store does not have
//   BadDigest (400)              a Content-MD5 that is not the body's
//   EntityTooLarge (400)         a body over maxObjectBytes
//   NoSuchKey (404)              a GET of an object that is not there
//
// Objects live under <root>/<bucket>/<name>, the name being the key with every byte outside
// A-Z a-z 0-9 . _ - (and a leading ".") written as %XX, or "~" and the key's SHA-256 when that is long;
// so no key reaches outside its bucket's folder. A put is written under a temporary name and renamed.
// Every member is safe from any thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devserver {

struct ObjectStoreOptions {
    std::filesystem::path root;
    std::string host = "127.0.0.1";
    int port = 0;  // 0: an ephemeral port
    // Both set: HTTPS with this PEM certificate (chain) and key.
    std::string certFile;
    std::string keyFile;
    // The secret keys by secret id.
    std::map<std::string, std::string> keys;
    // The buckets by their full names ("voices-1250000000").
    std::set<std::string> buckets;
    std::int64_t allowedSkewSeconds = 900;
    std::uint64_t maxObjectBytes = std::uint64_t{64} << 20;
    // Told one line for each request ("PUT voices-1250000000/a.amr: stored 201 bytes"); never the
    // Authorization value.
    std::function<void(const std::string&)> log;
};

class ObjectStore {
public:
    // Binds and starts serving. Throws std::runtime_error when the folder is missing, the port cannot
    // be bound or the certificate cannot be loaded.
    explicit ObjectStore(ObjectStoreOptions options);
    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    int Port() const;
    // "127.0.0.1:<port>", the address a client connects to.
    std::string Address() const;

    // The stored object, or none.
    std::optional<std::string> Object(const std::string& bucket, const std::string& key) const;
    // Where an object of `bucket` is kept (it need not exist).
    std::filesystem::path ObjectPath(const std::string& bucket, const std::string& key) const;
    // The file name a key is kept under inside its bucket's folder.
    static std::string StoredName(const std::string& key);

    std::size_t StoredCount() const;
    // The error codes of the refusals so far, in order.
    std::vector<std::string> Refusals() const;

    // Stops listening and waits for the server's threads. Idempotent.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace devserver

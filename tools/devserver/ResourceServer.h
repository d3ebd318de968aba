#pragma once
// The development resource server: serves the files of one folder over HTTP (or HTTPS with a given
// certificate) on 127.0.0.1, with faults switched per path. The devserver tool runs one from the
// command line; tests run one inside the test:
//
//   devserver::ResourceServer server({.root = dir});        // an ephemeral port, serving at once
//   server.SetFault("/hall/a.bin", devserver::Fault::CutAfter(100));
//   auto url = server.Url("/hall/a.bin");
//
// Only GET is served; a path that is not a plain relative path under the folder ("..", a backslash,
// a NUL) or names no regular file gets 404. Every member is safe from any thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tools/devserver/Fault.h"

namespace devserver {

struct ResourceServerOptions {
    std::filesystem::path root;
    std::string host = "127.0.0.1";
    int port = 0;  // 0: an ephemeral port
    // Both set: HTTPS with this PEM certificate (chain) and key.
    std::string certFile;
    std::string keyFile;
};

class ResourceServer {
public:
    // Binds and starts serving. Throws std::runtime_error when the folder is missing, the port cannot
    // be bound or the certificate cannot be loaded.
    explicit ResourceServer(ResourceServerOptions options);
    // Stops (see Stop).
    ~ResourceServer();
    ResourceServer(const ResourceServer&) = delete;
    ResourceServer& operator=(const ResourceServer&) = delete;

    int Port() const;
    // "http://127.0.0.1:<port>" (or https), without a trailing "/".
    std::string BaseUrl() const;
    // BaseUrl() + `path` (which starts with "/").
    std::string Url(const std::string& path) const;

    // Serves `path` with a body made for each request from the client's address, in place of a file
    // (faults still apply). An empty `make` removes the page.
    using PageMaker = std::function<std::string(const std::string& clientAddress)>;
    void SetPage(const std::string& path, std::string contentType, PageMaker make);

    // Faults apply to responses that begin after the call; `path` is the URL path without the query
    // ("/hall/files.txt").
    void SetFault(const std::string& path, const Fault& fault);
    void ClearFault(const std::string& path);
    void ClearFaults();
    // Lets every stalled response go on, and responses that begin later not stall.
    void ReleaseStalls();

    // The connections accepted so far (one per client address and port).
    std::size_t ConnectionCount() const;
    // The GET requests answered or being answered so far.
    std::size_t RequestCount() const;

    // Cuts stalled and slow responses, stops listening and waits for the server's threads. Idempotent.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace devserver

#include "tools/devserver/ResourceServer.h"
#include "tools/devserver/HttpListener.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

namespace devserver {

namespace {

namespace fs = std::filesystem;

// A plain relative path: non-empty "/"-separated segments, none "." or "..", no backslash or NUL.
bool IsPlainRelative(const std::string& path) {
    if (path.empty() || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (true) {
        const auto slash = path.find('/', start);
        const std::string segment = path.substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// The state that the server's threads share with the owner.
struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, Fault> faults;
    std::uint64_t releases = 0;
    bool stopping = false;
    std::set<std::string> connections;
    std::size_t requests = 0;
    std::map<std::string, std::pair<std::string, ResourceServer::PageMaker>> pages;
};

constexpr std::size_t kChunk = 64 * 1024;

// Streams one file with its fault; called by the server for each chunk, from one server thread.
class Response {
public:
    Response(std::shared_ptr<Shared> shared, fs::path file, Fault fault, std::uint64_t releases)
        : _shared(std::move(shared)), _in(file, std::ios::binary), _fault(fault), _releases(releases) {}

    bool Next(std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        std::size_t end = offset + std::min(length, kChunk);
        if (_fault.bytesPerSecond) end = std::min<std::size_t>(end, offset + std::max<std::uint64_t>(1, _fault.bytesPerSecond / 20));
        if (_fault.cutAfter) {
            if (offset >= *_fault.cutAfter) return false;  // the server closes the connection
            end = std::min<std::size_t>(end, *_fault.cutAfter);
        }
        if (_fault.stallAfter) {
            if (offset >= *_fault.stallAfter) {
                std::unique_lock lock(_shared->mutex);
                _shared->changed.wait(lock, [&] { return _shared->stopping || _shared->releases != _releases; });
                if (_shared->stopping) return false;
                _fault.stallAfter.reset();
            } else {
                end = std::min<std::size_t>(end, *_fault.stallAfter);
            }
        }
        _buffer.resize(end - offset);
        _in.seekg(static_cast<std::streamoff>(offset));
        _in.read(reinterpret_cast<char*>(_buffer.data()), static_cast<std::streamsize>(_buffer.size()));
        if (static_cast<std::size_t>(_in.gcount()) != _buffer.size()) return false;  // the file shrank
        if (_fault.alterAt && *_fault.alterAt >= offset && *_fault.alterAt < end) _buffer[*_fault.alterAt - offset] ^= 0xFF;
        if (!sink.write(reinterpret_cast<const char*>(_buffer.data()), _buffer.size())) return false;
        if (_fault.bytesPerSecond) {
            const auto pause = std::chrono::duration<double>(static_cast<double>(_buffer.size()) / static_cast<double>(_fault.bytesPerSecond));
            std::unique_lock lock(_shared->mutex);
            if (_shared->changed.wait_for(lock, pause, [&] { return _shared->stopping; })) return false;
        }
        return true;
    }

private:
    std::shared_ptr<Shared> _shared;
    std::ifstream _in;
    Fault _fault;
    std::uint64_t _releases;
    std::vector<std::uint8_t> _buffer;
};

}  // namespace

struct ResourceServer::Impl {
    ResourceServerOptions options;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    bool https = false;
    std::once_flag stopped;
    std::atomic<bool> listenEnded{false};

    void Serve(const httplib::Request& request, httplib::Response& response) {
        Fault fault;
        std::uint64_t releases = 0;
        std::string pageType;
        ResourceServer::PageMaker page;
        {
            std::lock_guard lock(shared->mutex);
            shared->connections.insert(request.remote_addr + ":" + std::to_string(request.remote_port));
            ++shared->requests;
            if (auto it = shared->faults.find(request.path); it != shared->faults.end()) fault = it->second;
            releases = shared->releases;
            if (auto it = shared->pages.find(request.path); it != shared->pages.end()) std::tie(pageType, page) = it->second;
        }
        if (fault.status) {
            response.status = fault.status;
            response.set_content(std::to_string(fault.status) + " (fault)\n", "text/plain");
            return;
        }
        if (page) {
            response.set_content(page(request.remote_addr), pageType);
            return;
        }
        const std::string relative = request.path.size() > 1 ? request.path.substr(1) : std::string();
        std::error_code ec;
        const fs::path file = options.root / relative;
        if (!IsPlainRelative(relative) || !fs::is_regular_file(file, ec)) {
            response.status = 404;
            response.set_content("404 Not Found\n", "text/plain");
            return;
        }
        const auto size = fs::file_size(file, ec);
        if (ec) {
            response.status = 500;
            response.set_content("cannot read the file\n", "text/plain");
            return;
        }
        if (size == 0) {
            response.set_content("", "application/octet-stream");
            return;
        }
        auto body = std::make_shared<Response>(shared, file, fault, releases);
        response.set_content_provider(static_cast<std::size_t>(size), "application/octet-stream",
                                      [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                          return body->Next(offset, length, sink);
                                      });
    }
};

ResourceServer::ResourceServer(ResourceServerOptions options) : _impl(std::make_unique<Impl>()) {
    Impl& impl = *_impl;
    impl.options = std::move(options);
    std::error_code ec;
    if (!fs::is_directory(impl.options.root, ec))
        throw std::runtime_error("resource server: no folder " + impl.options.root.string());
    impl.https = !impl.options.certFile.empty() || !impl.options.keyFile.empty();
    if (impl.https) {
        auto ssl = std::make_unique<httplib::SSLServer>(impl.options.certFile.c_str(), impl.options.keyFile.c_str());
        if (!ssl->is_valid())
            throw std::runtime_error("resource server: cannot load the certificate " + impl.options.certFile + " and key " +
                                     impl.options.keyFile);
        impl.server = std::move(ssl);
    } else {
        impl.server = std::make_unique<httplib::Server>();
    }
    // Clients keep connections open; enough threads that idle ones do not hold up new ones.
    impl.server->new_task_queue = [] { return new httplib::ThreadPool(64); };
    impl.server->set_tcp_nodelay(true);
    // Address reuse only: with the library's default port sharing, a second server on a given port
    // would start and share it instead of failing.
    impl.server->set_socket_options([](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    impl.server->set_keep_alive_max_count(1000);
    // An idle kept-alive connection holds up Stop for as long as this (clients that go first do not).
    impl.server->set_keep_alive_timeout(3);
    impl.server->Get(".*", [&impl](const httplib::Request& request, httplib::Response& response) {
        impl.Serve(request, response);
    });
    impl.port = HttpListener::Start(*impl.server, impl.options.host, impl.options.port, "resource server", impl.thread,
                                    impl.listenEnded);
}

ResourceServer::~ResourceServer() { Stop(); }

int ResourceServer::Port() const { return _impl->port; }

std::string ResourceServer::BaseUrl() const {
    return std::string(_impl->https ? "https" : "http") + "://" + _impl->options.host + ":" + std::to_string(_impl->port);
}

std::string ResourceServer::Url(const std::string& path) const { return BaseUrl() + path; }

void ResourceServer::SetFault(const std::string& path, const Fault& fault) {
    std::lock_guard lock(_impl->shared->mutex);
    _impl->shared->faults[path] = fault;
}

void ResourceServer::SetPage(const std::string& path, std::string contentType, PageMaker make) {
    std::lock_guard lock(_impl->shared->mutex);
    if (make) _impl->shared->pages[path] = {std::move(contentType), std::move(make)};
    else _impl->shared->pages.erase(path);
}

void ResourceServer::ClearFault(const std::string& path) {
    std::lock_guard lock(_impl->shared->mutex);
    _impl->shared->faults.erase(path);
}

void ResourceServer::ClearFaults() {
    std::lock_guard lock(_impl->shared->mutex);
    _impl->shared->faults.clear();
}

void ResourceServer::ReleaseStalls() {
    {
        std::lock_guard lock(_impl->shared->mutex);
        ++_impl->shared->releases;
        for (auto& [path, fault] : _impl->shared->faults) fault.stallAfter.reset();
    }
    _impl->shared->changed.notify_all();
}

std::size_t ResourceServer::ConnectionCount() const {
    std::lock_guard lock(_impl->shared->mutex);
    return _impl->shared->connections.size();
}

std::size_t ResourceServer::RequestCount() const {
    std::lock_guard lock(_impl->shared->mutex);
    return _impl->shared->requests;
}

void ResourceServer::Stop() {
    std::call_once(_impl->stopped, [this] {
        {
            std::lock_guard lock(_impl->shared->mutex);
            _impl->shared->stopping = true;
        }
        _impl->shared->changed.notify_all();
        _impl->server->stop();
        if (_impl->thread.joinable()) _impl->thread.join();
    });
}

}  // namespace devserver

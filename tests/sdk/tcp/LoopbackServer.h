#pragma once
// A plain-socket server for the engine's tests: listens on 127.0.0.1 or ::1 at an ephemeral port and
// runs a session function on its own thread for each accepted connection (one at a time), closing the
// connection when the session returns. Destruction stops accepting and waits for the session.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tcp::testing {

class LoopbackServer {
public:
    using Session = std::function<void(int fd)>;

    // backlog 0 and no session: a listener that never accepts (its queue fills up).
    LoopbackServer(const std::string& address, Session session, int backlog = 16) : _session(std::move(session)) {
        const bool v6 = address.find(':') != std::string::npos;
        _listener = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
        if (_listener < 0) throw std::runtime_error("socket failed");
        int one = 1;
        ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_storage storage{};
        socklen_t length = 0;
        if (v6) {
            auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
            a->sin6_family = AF_INET6;
            ::inet_pton(AF_INET6, address.c_str(), &a->sin6_addr);
            length = sizeof *a;
        } else {
            auto* a = reinterpret_cast<sockaddr_in*>(&storage);
            a->sin_family = AF_INET;
            ::inet_pton(AF_INET, address.c_str(), &a->sin_addr);
            length = sizeof *a;
        }
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&storage), length) != 0 || ::listen(_listener, backlog) != 0)
            throw std::runtime_error("cannot listen on " + address);
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&storage), &length);
        _port = ntohs(v6 ? reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port
                         : reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
        if (_session) _thread = std::thread([this] { Accept(); });
    }
    ~LoopbackServer() {
        ::shutdown(_listener, SHUT_RDWR);  // wakes accept()
        if (_thread.joinable()) _thread.join();
        ::close(_listener);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return _port; }

    // Fills the accept queue of a listener made with backlog 0 (on 127.0.0.1) with connections that are
    // never taken, so that a further connect stays pending. Close the returned sockets when done.
    std::vector<int> FillQueue(int count = 4) const {
        std::vector<int> fillers;
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<std::uint16_t>(_port));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
            fillers.push_back(fd);
        }
        return fillers;
    }

    static void WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
    // Reads exactly count bytes; fewer when the peer closes.
    static std::vector<std::uint8_t> ReadExactly(int fd, std::size_t count) {
        std::vector<std::uint8_t> bytes(count);
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n = ::recv(fd, bytes.data() + done, count - done, 0);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
        return bytes;
    }
    static void NoDelay(int fd) {
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }

private:
    void Accept() {
        for (;;) {
            const int fd = ::accept(_listener, nullptr, nullptr);
            if (fd < 0) return;
            _session(fd);
            ::close(fd);
        }
    }

    Session _session;
    int _listener = -1;
    int _port = 0;
    std::thread _thread;
};

}  // namespace tcp::testing

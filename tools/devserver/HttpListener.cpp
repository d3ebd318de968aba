#include "tools/devserver/HttpListener.h"

#include <chrono>
#include <stdexcept>

namespace devserver {

int HttpListener::Start(httplib::Server& server, const std::string& host, int port, const std::string& what,
                        std::thread& thread, std::atomic<bool>& ended) {
    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) throw std::runtime_error(what + ": cannot listen on " + host + ":" + std::to_string(port));
    thread = std::thread([&server, &ended] {
        server.listen_after_bind();
        ended = true;
    });
    // A stop that came before the server runs would be lost, and a stop would wait for ever.
    while (!server.is_running() && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!server.is_running()) {
        thread.join();
        throw std::runtime_error(what + ": cannot serve on " + host + ":" + std::to_string(bound));
    }
    return bound;
}

}  // namespace devserver

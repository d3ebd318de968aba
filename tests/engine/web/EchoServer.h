#pragma once
// An HTTP server on 127.0.0.1 for request tests: every GET or POST is answered with a text that
// describes it, one "key: value" line each ("method: POST", "body: a=1", "header X-Table: 8812"), so
// that a test reads back exactly what arrived.

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace engine::testing {

class EchoServer {
public:
    EchoServer() {
        auto echo = [](const httplib::Request& request, httplib::Response& response) {
            std::string text = "method: " + request.method + "\npath: " + request.path + "\nbody: " + request.body + "\n";
            for (const auto& [name, value] : request.headers)
                if (name.starts_with("X-") || name == "Content-Type") text += "header " + name + ": " + value + "\n";
            response.set_content(text, "text/plain");
        };
        // One request a connection: an idle kept-alive connection would hold up the stop.
        _server.set_keep_alive_max_count(1);
        _server.Get(".*", echo);
        _server.Post(".*", echo);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~EchoServer() {
        _server.stop();
        _thread.join();
    }
    EchoServer(const EchoServer&) = delete;
    EchoServer& operator=(const EchoServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

}  // namespace engine::testing

#pragma once
// Runs a dev server's httplib::Server on a thread of its own, on 127.0.0.1 or the host given.

#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace devserver {

class HttpListener {
public:
    HttpListener() = delete;

    // Binds `server` to host:port (port 0: any free one), starts it on `thread` and returns once it
    // runs, with the port it listens on; `ended` is set when its listening loop has returned. Throws
    // std::runtime_error, naming `what`, when it cannot listen or serve.
    static int Start(httplib::Server& server, const std::string& host, int port, const std::string& what,
                     std::thread& thread, std::atomic<bool>& ended);
};

}  // namespace devserver

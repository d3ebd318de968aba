#pragma once
// A real nginx serving one folder on a free port of 127.0.0.1, for tests and benchmarks that want a
// production web server rather than the dev server. Everything nginx writes (its configuration, pid,
// logs and temporary folders) lives in a temporary folder of its own, so no root is needed; nginx runs
// in the foreground as a child process ("daemon off; master_process off;") and is stopped when the
// object goes.
//
//   if (!NginxServer::Binary()) GTEST_SKIP() << NginxServer::kMissing;
//   NginxServer nginx(folder);
//   auto url = nginx.Url("/hall/files.txt");
//   nginx.RequestedPaths();                       // from its access log, in order
//
// The binary is the first of $THISTLE_NGINX, /usr/sbin/nginx and nginx on PATH that exists (Debian's
// nginx-light is enough).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/TempDir.h"

extern char** environ;

namespace thistle::testing {

class NginxServer {
public:
    static constexpr const char* kMissing =
        "nginx is not installed (Debian package nginx-light; scripts/install-deps.sh installs it)";

    // The nginx binary, or nullopt when there is none.
    static std::optional<std::string> Binary() {
        std::vector<std::string> candidates;
        if (const char* env = std::getenv("THISTLE_NGINX")) candidates.emplace_back(env);
        candidates.emplace_back("/usr/sbin/nginx");
        if (const char* path = std::getenv("PATH")) {
            std::stringstream dirs(path);
            for (std::string dir; std::getline(dirs, dir, ':');)
                if (!dir.empty()) candidates.push_back(dir + "/nginx");
        }
        for (const auto& candidate : candidates)
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        return std::nullopt;
    }

    // Starts nginx serving `root`. Throws std::runtime_error, with nginx's error log, when it does not
    // come up within a few seconds.
    explicit NginxServer(const std::filesystem::path& root) {
        const auto binary = Binary();
        if (!binary) throw std::runtime_error(kMissing);
        // A port taken meanwhile by someone else makes nginx fail to bind: try another one.
        for (int attempt = 0; attempt < 5; ++attempt) {
            _port = FreePort();
            WriteConfiguration(root);
            if (Launch(*binary)) return;
        }
        throw std::runtime_error("nginx did not start: " + ErrorLog());
    }
    ~NginxServer() { Stop(); }
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    int Port() const { return _port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::string Url(const std::string& path) const { return BaseUrl() + path; }
    const std::filesystem::path& folder() const { return _work.path(); }

    // The URL paths (query included) of the requests nginx has logged, in order.
    std::vector<std::string> RequestedPaths() const {
        std::vector<std::string> paths;
        std::ifstream in(_work.path() / "access.log");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) paths.push_back(line);
        return paths;
    }
    std::string ErrorLog() const {
        std::ifstream in(_work.path() / "error.log");
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // Stops nginx and waits for it. Idempotent.
    void Stop() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGTERM);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
    }

private:
    static int FreePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            if (fd >= 0) ::close(fd);
            throw std::runtime_error("no free port on 127.0.0.1");
        }
        ::close(fd);
        return ntohs(address.sin_port);
    }

    static bool Accepts(int port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }

    void WriteConfiguration(const std::filesystem::path& root) const {
        const std::string work = _work.path().string();
        for (const char* folder : {"body", "proxy", "fastcgi", "uwsgi", "scgi"})
            std::filesystem::create_directories(_work.path() / "temp" / folder);
        std::ofstream conf(_work.path() / "nginx.conf");
        conf << "daemon off;\n"
                "master_process off;\n"
                "worker_processes 1;\n"
                "pid "
             << work << "/nginx.pid;\n"
             << "error_log " << work << "/error.log warn;\n"
             << "events { worker_connections 64; }\n"
             << "http {\n"
             << "  log_format paths '$request_uri';\n"
             << "  access_log " << work << "/access.log paths;\n"
             << "  client_body_temp_path " << work << "/temp/body;\n"
             << "  proxy_temp_path " << work << "/temp/proxy;\n"
             << "  fastcgi_temp_path " << work << "/temp/fastcgi;\n"
             << "  uwsgi_temp_path " << work << "/temp/uwsgi;\n"
             << "  scgi_temp_path " << work << "/temp/scgi;\n"
             << "  default_type application/octet-stream;\n"
             << "  server {\n"
             << "    listen 127.0.0.1:" << _port << ";\n"
             << "    root " << std::filesystem::absolute(root).string() << ";\n"
             << "    location / { }\n"
             << "  }\n"
             << "}\n";
    }

    bool Launch(const std::string& binary) {
        const std::string work = _work.path().string();
        const std::string conf = work + "/nginx.conf";
        const std::string errorLog = work + "/error.log";
        std::vector<std::string> args = {binary, "-p", work + "/", "-c", conf, "-e", errorLog};
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        if (::posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
        _pid = pid;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;  // exited: most likely the port was taken
                return false;
            }
            if (Accepts(_port)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        Stop();
        return false;
    }

    engine::testing::TempDir _work;
    int _port = 0;
    pid_t _pid = -1;
};

}  // namespace thistle::testing

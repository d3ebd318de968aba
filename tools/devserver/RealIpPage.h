#pragma once
// The public-IP lookup page of the development resource server: an HTML page in GBK that tells the
// client its address between "您的IP地址是：[" and "]", as public lookup pages do.
//
//   devserver::RealIpPage::Install(server);          // served at RealIpPage::kPath
//
// Safe from any thread.

#include <string>

namespace devserver {

class ResourceServer;

class RealIpPage {
public:
    static constexpr const char* kPath = "/ip";

    RealIpPage() = delete;

    // The page's GBK bytes for a client at `address`.
    static std::string Body(const std::string& address);
    // Serves the page at kPath of `server`.
    static void Install(ResourceServer& server);
    // UTF-8 `text` in GBK (code page 936); throws std::runtime_error for text GBK cannot hold.
    static std::string ToGbk(const std::string& text);
};

}  // namespace devserver

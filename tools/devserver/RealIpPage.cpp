#include "tools/devserver/RealIpPage.h"

#include <iconv.h>

#include <stdexcept>
#include <vector>

#include "tools/devserver/ResourceServer.h"

namespace devserver {

std::string RealIpPage::ToGbk(const std::string& text) {
    iconv_t cd = iconv_open("CP936", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("the GBK converter is not available");
    std::vector<char> out(text.size() * 2 + 16);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("text that GBK cannot hold: " + text);
    return std::string(out.data(), outPtr);
}

std::string RealIpPage::Body(const std::string& address) {
    return ToGbk("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                 "<title>您的IP地址</title></head>\n<body><center>您的IP地址是：[" +
                 address + "] 来自：本机局域网</center></body></html>\n");
}

void RealIpPage::Install(ResourceServer& server) {
    server.SetPage(kPath, "text/html; charset=gb2312", [](const std::string& address) { return Body(address); });
}

}  // namespace devserver

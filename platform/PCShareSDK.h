#pragma once
// Sharing on a desktop: each card or picture share hands one line to the logging facade OneLog (whose
// output is switched off) and does nothing else; opening WeChat and text shares write nothing. The
// lines are built by the *Line functions.

#include <cstddef>
#include <string>

#include "platform/IShareSDK.h"

class PCShareSDK : public IShareSDK {
public:
    void OpenWeixin() override {}
    void ShareToWeixinTextMessage2Session(const std::string&) override {}
    void ShareToWeixinMessage(const std::string& title, const std::string& summary, const std::string& url) override;
    void ShareImageToWeixinMessage(const std::vector<std::uint8_t>& bytes) override;
    void ShareToWeixinPengyou(const std::string& title, const std::string& summary, const std::string& url) override;

    static std::string MessageLine(const std::string& title, const std::string& summary, const std::string& url);
    static std::string ImageLine(std::size_t byteCount);
    static std::string PengyouLine(const std::string& title, const std::string& summary, const std::string& url);
};

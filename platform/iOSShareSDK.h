#pragma once
// Sharing on iOS: every operation does nothing.

#include "platform/IShareSDK.h"

class iOSShareSDK : public IShareSDK {
public:
    void OpenWeixin() override {}
    void ShareToWeixinTextMessage2Session(const std::string&) override {}
    void ShareToWeixinMessage(const std::string&, const std::string&, const std::string&) override {}
    void ShareImageToWeixinMessage(const std::vector<std::uint8_t>&) override {}
    void ShareToWeixinPengyou(const std::string&, const std::string&, const std::string&) override {}
};

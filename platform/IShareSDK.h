#pragma once
// Sharing to WeChat: a text or a link card into a chat, a link card onto the timeline, or a picture.
// One implementation per platform family (AndroidShareSDK, iOSShareSDK, PCShareSDK), chosen by
// ShareSDKHelper::CreateShareSDK; none holds state. The outcome of a share comes back through the
// WeChat callback component as OnShareSuccess, which the user session forwards to the scripts. Main
// thread.

#include <cstdint>
#include <string>
#include <vector>

class IShareSDK {
public:
    virtual ~IShareSDK() = default;

    virtual void OpenWeixin() = 0;
    virtual void ShareToWeixinTextMessage2Session(const std::string& content) = 0;
    virtual void ShareToWeixinMessage(const std::string& title, const std::string& summary, const std::string& url) = 0;
    // `bytes`: the encoded picture file (a PNG, say); none counts as no bytes.
    virtual void ShareImageToWeixinMessage(const std::vector<std::uint8_t>& bytes) = 0;
    virtual void ShareToWeixinPengyou(const std::string& title, const std::string& summary, const std::string& url) = 0;
};

#pragma once
// Sharing through the app's Android plug-in: static calls of com.tallowgrove.app.WeixinUtil with the
// current activity fetched anew for each call. No result is read; a Java exception (AndroidJavaException;
// java.lang.ClassNotFoundException where there is no Java side) reaches the caller.

#include "platform/IShareSDK.h"

class AndroidShareSDK : public IShareSDK {
public:
    static constexpr const char* JavaClassName = "com.tallowgrove.app.WeixinUtil";

    // "openWeixin"().
    void OpenWeixin() override;
    // "sendText2SessionReq"(activity, content).
    void ShareToWeixinTextMessage2Session(const std::string& content) override;
    // "sendSessionReq"(activity, title, summary, url).
    void ShareToWeixinMessage(const std::string& title, const std::string& summary, const std::string& url) override;
    // "sendBitmapReq"(activity, bytes as a Java byte array).
    void ShareImageToWeixinMessage(const std::vector<std::uint8_t>& bytes) override;
    // "sendTimelineReq"(activity, title, summary, url).
    void ShareToWeixinPengyou(const std::string& title, const std::string& summary, const std::string& url) override;
};

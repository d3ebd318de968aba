#include "platform/AndroidShareSDK.h"

#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaPlayer.h"

namespace {
engine::AndroidJavaClass Weixin() { return engine::AndroidJavaClass(AndroidShareSDK::JavaClassName); }
}  // namespace

void AndroidShareSDK::OpenWeixin() { Weixin().CallStatic("openWeixin"); }

void AndroidShareSDK::ShareToWeixinTextMessage2Session(const std::string& content) {
    Weixin().CallStatic("sendText2SessionReq", engine::AndroidJavaPlayer::CurrentActivity(), content);
}

void AndroidShareSDK::ShareToWeixinMessage(const std::string& title, const std::string& summary, const std::string& url) {
    Weixin().CallStatic("sendSessionReq", engine::AndroidJavaPlayer::CurrentActivity(), title, summary, url);
}

void AndroidShareSDK::ShareImageToWeixinMessage(const std::vector<std::uint8_t>& bytes) {
    Weixin().CallStatic("sendBitmapReq", engine::AndroidJavaPlayer::CurrentActivity(), bytes);
}

void AndroidShareSDK::ShareToWeixinPengyou(const std::string& title, const std::string& summary, const std::string& url) {
    Weixin().CallStatic("sendTimelineReq", engine::AndroidJavaPlayer::CurrentActivity(), title, summary, url);
}

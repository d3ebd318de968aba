#include "platform/PCShareSDK.h"

#include "log/OneLog.h"

void PCShareSDK::ShareToWeixinMessage(const std::string& title, const std::string& summary, const std::string& url) {
    OneLog::Debug(MessageLine(title, summary, url));
}

void PCShareSDK::ShareImageToWeixinMessage(const std::vector<std::uint8_t>& bytes) {
    OneLog::Debug(ImageLine(bytes.size()));
}

void PCShareSDK::ShareToWeixinPengyou(const std::string& title, const std::string& summary, const std::string& url) {
    OneLog::Debug(PengyouLine(title, summary, url));
}

std::string PCShareSDK::MessageLine(const std::string& title, const std::string& summary, const std::string& url) {
    return "ShareToWeixinMessage title : " + title + " summary : " + summary + " url : " + url;
}

std::string PCShareSDK::ImageLine(std::size_t byteCount) {
    return "ShareToWeixinMessage bytes len : " + std::to_string(byteCount);
}

std::string PCShareSDK::PengyouLine(const std::string& title, const std::string& summary, const std::string& url) {
    return "ShareToWeixinPengyou title : " + title + " summary : " + summary + " url : " + url;
}

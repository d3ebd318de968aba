// The share bridge: IShareSDK with its three implementations (each constructible by scripts) and the
// factory ShareSDKHelper. A picture is a byte string; none counts as no bytes.

#include <memory>
#include <optional>
#include <string>

#include "platform/AndroidShareSDK.h"
#include "platform/IShareSDK.h"
#include "platform/PCShareSDK.h"
#include "platform/ShareSDKHelper.h"
#include "platform/iOSShareSDK.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ByteString.h"

namespace {

void ShareImage(IShareSDK& sdk, const std::optional<lua::ByteString>& bytes) {
    sdk.ShareImageToWeixinMessage(bytes ? bytes->ToVector() : std::vector<std::uint8_t>{});
}

void Bind(lua::Binder& b) {
    b.Class<IShareSDK>("IShareSDK")
        .Method("OpenWeixin", &IShareSDK::OpenWeixin)
        .Doc("Opens the WeChat app.")
        .Method("ShareToWeixinTextMessage2Session", &IShareSDK::ShareToWeixinTextMessage2Session, {"content"})
        .Doc("Shares a text into a WeChat chat.")
        .Method("ShareToWeixinMessage", &IShareSDK::ShareToWeixinMessage, {"title", "summary", "url"})
        .Doc("Shares a link card into a WeChat chat; \"UserManager\".\"OnWXShareSuccess\" tells the outcome.",
             {{"title", "card title"}, {"summary", "card summary"}, {"url", "link address"}})
        .Method("ShareImageToWeixinMessage", &ShareImage, {"bytes"})
        .Doc("Shares a picture into a WeChat chat.",
             {{"bytes", "the encoded picture file (a PNG, say); nil counts as no bytes"}})
        .Method("ShareToWeixinPengyou", &IShareSDK::ShareToWeixinPengyou, {"title", "summary", "url"})
        .Doc("Shares a link card onto the WeChat timeline.",
             {{"title", "card title"}, {"summary", "card summary"}, {"url", "link address"}});
    b.Class<AndroidShareSDK>("AndroidShareSDK").Base<IShareSDK>().Constructor<>()
        .Doc("A share bridge that calls the Android plug-in (WeixinUtil); errors of the Java side reach the script.");
    b.Class<iOSShareSDK>("iOSShareSDK").Base<IShareSDK>().Constructor<>()
        .Doc("A share bridge whose operations do nothing.");
    b.Class<PCShareSDK>("PCShareSDK").Base<IShareSDK>().Constructor<>()
        .Doc("A share bridge that only logs the requests.");
    b.Class<ShareSDKHelper>("ShareSDKHelper").StaticMethod("CreateShareSDK", &ShareSDKHelper::CreateShareSDK)
        .Doc("The share bridge of the platform the host runs on: Android's plug-in, nothing on iOS, log-only "
             "elsewhere.");
}

const lua::BindingRegistrar registrar{"ShareSDK", Bind};

}  // namespace
